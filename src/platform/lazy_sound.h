// The program's sound output. The player and libpulse (with libsndfile and its
// codecs) live in a module beside the program, so that none of them is loaded
// before the window shows. Prepare() loads the module on a thread of its own
// right after start; the first sound or device check that comes before the
// load is done waits for it, and one that comes first loads it itself. Without
// a module that loads, the program is silent and counts no sound device.
#pragma once

#include <QLibrary>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <thread>

#include "platform/sound.h"
#include "platform/sound_module.h"

namespace vantrell::platform {

// The module's file beside the program.
QString SoundModuleBesideProgram();

class LazySound : public QObject, public Sound {
    Q_OBJECT

public:
    // Finds the module's factory; nullptr when there is none. It may run on
    // the loading thread.
    using Loader = std::function<CreateSoundFunction()>;

    // Loads the module at `modulePath`.
    explicit LazySound(const QString& modulePath, QObject* parent = nullptr);
    // For tests: the factory found some other way.
    explicit LazySound(Loader loader, QObject* parent = nullptr);
    ~LazySound() override;

    LazySound(const LazySound&) = delete;
    LazySound& operator=(const LazySound&) = delete;

    // Starts loading the module on a thread and returns at once; the player is
    // made, and starts connecting to the sound server, on this thread when the
    // load is done.
    void Prepare();

    bool PlayAsync(std::span<const std::uint8_t> wave) override;
    bool PlaySync(std::span<const std::uint8_t> wave) override;
    // Stopping and asking never load the module: nothing plays before it is there.
    void Stop() override;
    // Loads the module like a sound does: the count is the player's.
    int OutputDeviceCount() const override;
    bool IsPlaying() const override;

Q_SIGNALS:
    // The sound playing has ended, as the player tells it (see PulseSound).
    void finished();

private:
    enum class Load { NotStarted, Running, Done };

    CreateSoundFunction loadFromFile(const QString& path);
    // The player, made on first call: after the load under way, or after a
    // load of its own when none was started. nullptr when the module failed.
    Sound* player();

    QLibrary library_;
    Loader loader_;
    Load load_ = Load::NotStarted;
    std::thread loading_;
    CreateSoundFunction create_ = nullptr;  // set by the loading thread, read after it is joined
    // Declared after library_: the player's code is the module's.
    std::unique_ptr<Sound> player_;
};

}  // namespace vantrell::platform
