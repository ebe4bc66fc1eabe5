// Sound played through Qt Multimedia: the PCM of a WAVE image is fed from
// memory to an audio sink on the default output device.
#pragma once

#include <QAudio>
#include <QBuffer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <memory>

#include "platform/sound.h"
#include "platform/wave.h"

class QAudioSink;

namespace vantrell::platform {

class QtSound : public QObject, public Sound {
    Q_OBJECT

public:
    explicit QtSound(QObject* parent = nullptr);
    ~QtSound() override;

    bool PlayAsync(std::span<const std::uint8_t> wave) override;
    bool PlaySync(std::span<const std::uint8_t> wave) override;
    void Stop() override;
    int OutputDeviceCount() const override;

    bool IsPlaying() const override { return playing_; }

Q_SIGNALS:
    // The sound playing has ended: played out, cut off or failed.
    void finished();

private:
    bool Start(std::span<const std::uint8_t> wave);
    void NewSink(const WaveFormat& format);
    void DropSink();
    void OnStateChanged(QAudio::State state);
    void CheckEnd();
    void Finish();

    QBuffer buffer_;
    // Made for each play, so that starting the program never waits for the sound server.
    std::unique_ptr<QAudioSink> sink_;
    QTimer end_check_;
    std::uint64_t duration_us_ = 0;  // of the sound playing
    bool playing_ = false;
    std::uint64_t generation_ = 0;  // counts starts, so a waiting play knows whether it was replaced
};

}  // namespace vantrell::platform
