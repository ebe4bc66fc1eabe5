// The sound module: the PulseAudio player, with libpulse and what it links,
// loaded by LazySound when the program first wants a sound.
#include "platform/sound_module.h"

#include <QtGlobal>
#include <type_traits>

#include "platform/pulse_sound.h"

extern "C" Q_DECL_EXPORT vantrell::platform::Sound* vantrell_create_sound() {
    auto* sound = new vantrell::platform::PulseSound;
    sound->Prepare();
    return sound;
}

static_assert(std::is_same_v<decltype(&vantrell_create_sound), vantrell::platform::CreateSoundFunction>,
              "the export must match what LazySound resolves");
