// The sound output module: the Qt Multimedia player, made on request by
// LazySound once the program has its first sound to play.
#include <QtGlobal>
#include <type_traits>

#include "platform/lazy_sound.h"
#include "platform/qt_sound.h"

extern "C" Q_DECL_EXPORT QObject* vantrell_create_sound(vantrell::platform::Sound** sound) {
    auto* player = new vantrell::platform::QtSound;
    *sound = player;
    return player;
}

static_assert(std::is_same_v<decltype(&vantrell_create_sound), vantrell::platform::CreateSoundFunction>,
              "the export must match what LazySound resolves");
