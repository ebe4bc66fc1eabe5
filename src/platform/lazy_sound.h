// The program's sound output. The player lives in a module of its own, loaded
// with the first sound: Qt Multimedia and what it links (networking, Kerberos,
// proxy lookup) are megabytes that a start-up without a sound yet need not carry.
// The start-up device check asks the sound server directly.
#pragma once

#include <QLibrary>
#include <QObject>
#include <QString>
#include <memory>

#include "platform/sound.h"

namespace vantrell::platform {

// The module's one export: makes the player, returning it both as the QObject
// that signals finished() and as the Sound that plays.
using CreateSoundFunction = QObject* (*)(Sound** sound);
inline constexpr char kCreateSoundSymbol[] = "vantrell_create_sound";
// Built beside the program.
inline constexpr char kSoundModuleFile[] = "libvantrell-sound.so";

class LazySound : public QObject, public Sound {
    Q_OBJECT

public:
    explicit LazySound(const QString& modulePath, QObject* parent = nullptr);
    ~LazySound() override;

    bool PlayAsync(std::span<const std::uint8_t> wave) override;
    bool PlaySync(std::span<const std::uint8_t> wave) override;
    void Stop() override;
    int OutputDeviceCount() const override;
    bool IsPlaying() const override;

    // Whether the player has been loaded; it stays unloaded when loading failed.
    bool IsLoaded() const { return player_ != nullptr; }

Q_SIGNALS:
    // The sound playing has ended: played out, cut off or failed.
    void finished();

private:
    Sound* Player();

    QLibrary module_;
    bool tried_ = false;
    std::unique_ptr<QObject> object_;
    Sound* player_ = nullptr;
};

}  // namespace vantrell::platform
