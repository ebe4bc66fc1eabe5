// Sound played through the PulseAudio client library: each WAVE image becomes
// a short playback stream on the default sink. The connection to the server is
// made once, on the library's own thread, and kept, so that a key's echo pays
// only for its stream. The device check asks the server on a connection of its
// own (see pulse_devices.h).
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/sound.h"

struct pa_context;
struct pa_threaded_mainloop;

namespace vantrell::platform {

class PulseSound : public QObject, public Sound {
    Q_OBJECT

public:
    explicit PulseSound(QObject* parent = nullptr);
    ~PulseSound() override;

    PulseSound(const PulseSound&) = delete;
    PulseSound& operator=(const PulseSound&) = delete;

    // Starts connecting to the sound server and returns at once, so that the
    // first sound finds the connection made. Playing connects by itself too.
    void Prepare();

    bool PlayAsync(std::span<const std::uint8_t> wave) override;
    bool PlaySync(std::span<const std::uint8_t> wave) override;
    void Stop() override;
    int OutputDeviceCount() const override;
    bool IsPlaying() const override { return playing_; }

Q_SIGNALS:
    // The sound playing has ended: played out, cut off or failed.
    void finished();

private:
    struct Playback;

    bool StartLoop();
    void StartConnecting();
    bool WaitForConnection();
    void DropContext();
    bool Start(std::span<const std::uint8_t> wave);
    void DropPlayback();
    void OnEnded(std::uint64_t generation);
    void CheckEnd();
    void Finish();

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;  // guarded by the loop's lock, as everything of the library's
    std::unique_ptr<Playback> playback_;
    QTimer end_check_;               // while playing, asks the stream's timing whether the sound is over
    QTimer end_guard_;               // ends a sound the server never reports played
    std::uint64_t duration_us_ = 0;  // of the sound playing
    bool playing_ = false;
    std::uint64_t generation_ = 0;  // counts starts, so late news of a replaced sound is ignored
};

}  // namespace vantrell::platform
