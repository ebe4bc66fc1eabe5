#include "platform/qt_sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>

namespace vantrell::platform {

namespace {

// A synchronous play gives up this long after the sample should have ended,
// in case the device never reports that it has.
constexpr int kSyncGraceMs = 2000;
constexpr int kEndCheckMs = 20;
// Up to a frame of rounding between our length and the sink's count.
constexpr std::uint64_t kEndToleranceUs = 1000;

QAudioFormat ToQt(const WaveFormat& format) {
    QAudioFormat qt;
    qt.setSampleRate(static_cast<int>(format.sample_rate));
    qt.setChannelCount(format.channels);
    qt.setSampleFormat(format.bits_per_sample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return qt;
}

}  // namespace

QtSound::QtSound(QObject* parent) : QObject(parent) {
    end_check_.setInterval(kEndCheckMs);
    connect(&end_check_, &QTimer::timeout, this, &QtSound::CheckEnd);
}

QtSound::~QtSound() {
    if (!sink_) return;
    sink_->disconnect(this);
    sink_->stop();
}

// The old sink may be the one whose signal is running right now (a new sound
// started when the last one finished), so it is deleted later, and cut off
// first so that its last state changes reach nobody.
void QtSound::DropSink() {
    if (!sink_) return;
    sink_->disconnect(this);
    sink_->stop();
    sink_.release()->deleteLater();
}

int QtSound::OutputDeviceCount() const { return static_cast<int>(QMediaDevices::audioOutputs().size()); }

// A fresh sink for every sound: Qt 6.4's PulseAudio sink, stopped in the middle
// of a sound and started again, never reports the next sound's end.
void QtSound::NewSink(const WaveFormat& format) {
    DropSink();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    sink_ = std::make_unique<QAudioSink>(device, ToQt(format));
    connect(sink_.get(), &QAudioSink::stateChanged, this, &QtSound::OnStateChanged);
}

bool QtSound::Start(std::span<const std::uint8_t> wave) {
    const auto image = ParseWave(wave);
    if (!image) return false;
    Stop();
    ++generation_;
    NewSink(image->format);
    if (!sink_) return false;
    duration_us_ = image->DurationUs();
    if (image->samples.empty()) return true;

    buffer_.close();
    buffer_.setData(reinterpret_cast<const char*>(image->samples.data()),
                    static_cast<qsizetype>(image->samples.size()));
    buffer_.open(QIODevice::ReadOnly);
    playing_ = true;
    sink_->start(&buffer_);
    end_check_.start();
    if (sink_->error() != QAudio::NoError) {
        Finish();
        return false;
    }
    return true;
}

bool QtSound::PlayAsync(std::span<const std::uint8_t> wave) { return Start(wave); }

bool QtSound::PlaySync(std::span<const std::uint8_t> wave) {
    if (!Start(wave)) return false;
    if (!playing_) return true;
    const std::uint64_t mine = generation_;

    QEventLoop loop;
    connect(this, &QtSound::finished, &loop, &QEventLoop::quit);
    QTimer give_up;
    give_up.setSingleShot(true);
    connect(&give_up, &QTimer::timeout, &loop, &QEventLoop::quit);
    give_up.start(static_cast<int>(duration_us_ / 1000) + kSyncGraceMs);
    loop.exec();
    if (generation_ == mine && playing_) Stop();
    return true;
}

void QtSound::Stop() {
    if (!playing_) return;
    playing_ = false;
    end_check_.stop();
    sink_->stop();
    Q_EMIT finished();
}

void QtSound::Finish() {
    if (!playing_) return;
    playing_ = false;
    end_check_.stop();
    Q_EMIT finished();
}

// Qt's PulseAudio sink reports Idle as soon as the server runs dry, also in the
// middle of a sound, and it has read our whole buffer long before the server
// has played it: stopping it there cut sounds short. Only Idle once the sink
// counts the whole length as processed means the sound is over, and that need
// not come with a state change, hence the check on a timer as well.
void QtSound::CheckEnd() {
    if (!playing_ || !sink_ || sink_->state() != QAudio::IdleState) return;
    if (static_cast<std::uint64_t>(sink_->processedUSecs()) + kEndToleranceUs < duration_us_) return;
    // The sink is left to drain the last few milliseconds the server still holds.
    Finish();
}

void QtSound::OnStateChanged(QAudio::State state) {
    switch (state) {
        case QAudio::IdleState:
            CheckEnd();
            break;
        case QAudio::StoppedState:
            // Stopped by the device (lost, or an error) rather than by us.
            Finish();
            break;
        case QAudio::ActiveState:
        case QAudio::SuspendedState:
            break;
    }
}

}  // namespace vantrell::platform
