// What the sound output makes heard, not only what it reports: the test's
// private PulseAudio server plays into a null sink, and parec records that
// sink's monitor while the player plays, so each sound can be found in the
// recording sample for sample. Skipped, with a message, where there is no
// server or no parec.
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/pulse_devices.h"
#include "platform/pulse_sound.h"
#include "tone.h"

namespace vantrell::platform {

namespace {

constexpr int kRate = 22050;  // the null sink's, so the monitor holds the samples as played
// The first samples of a sound, the part lost when a stream starts short.
constexpr std::size_t kHeadSamples = kRate * 3 / 1000;

std::vector<std::int16_t> SamplesOf(const std::vector<std::uint8_t>& wave) {
    constexpr std::size_t kHeader = 44;
    std::vector<std::int16_t> samples((wave.size() - kHeader) / 2);
    std::memcpy(samples.data(), wave.data() + kHeader, samples.size() * 2);
    return samples;
}

// How often `head` occurs in `recording`, each sample within a step of
// rounding, at places that do not overlap.
int Occurrences(const std::vector<std::int16_t>& recording, const std::vector<std::int16_t>& head) {
    int found = 0;
    for (std::size_t at = 0; at + head.size() <= recording.size();) {
        bool same = true;
        for (std::size_t i = 0; i < head.size() && same; ++i)
            same = std::abs(recording[at + i] - head[i]) <= 2;
        if (same) {
            ++found;
            at += head.size();
        } else {
            ++at;
        }
    }
    return found;
}

// parec on the null sink's monitor, from the moment it delivers until Stop.
class MonitorRecorder {
public:
    bool Start() {
        parec_.start(QStringLiteral("parec"),
                     {QStringLiteral("-d"), QStringLiteral("silent.monitor"), QStringLiteral("--raw"),
                      QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(kRate),
                      QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10")});
        if (!parec_.waitForStarted(5000)) return false;
        // A fresh server's monitor delivers nothing for a while: wait for a
        // quarter second of silence, so the sounds are not missed.
        QByteArray first;
        for (int i = 0; i < 100 && first.size() < kRate / 2; ++i) {
            parec_.waitForReadyRead(100);
            first += parec_.readAllStandardOutput();
        }
        return first.size() >= kRate / 2;
    }

    std::vector<std::int16_t> Stop() {
        // What the monitor still holds arrives within its latency; then parec ends.
        QTest::qWait(300);
        parec_.terminate();
        parec_.waitForFinished(5000);
        const QByteArray bytes = parec_.readAllStandardOutput();
        std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes.size()) / 2);
        std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
        return samples;
    }

private:
    QProcess parec_;
};

}  // namespace

class PulseSoundHeardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
            QSKIP("parec is not installed (scripts/setup.sh installs it): nothing can record what is heard");
        if (CountOutputDevices(std::chrono::milliseconds(3000)) != 1)
            QSKIP("no sound server with the test's null sink answers: nothing can be heard");
    }

    // The reveal plays a 12 ms tick every 50 ms: each one is heard, whole.
    void everyTickOfARevealIsHeardWhole() {
        const auto tick = Tone(12, 1000.0);
        constexpr int kTicks = 10;
        MonitorRecorder recorder;
        QVERIFY2(recorder.Start(), "parec recorded nothing from the null sink's monitor");
        PulseSound sound;
        QSignalSpy finished(&sound, &PulseSound::finished);
        int played = 0;
        QTimer reveal;
        reveal.setInterval(50);
        connect(&reveal, &QTimer::timeout, this, [&] {
            QVERIFY(sound.PlayAsync(tick));
            if (++played == kTicks) reveal.stop();
        });
        reveal.start();
        QTRY_COMPARE_WITH_TIMEOUT(played, kTicks, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(sound.IsPlaying(), false, 5000);
        const std::vector<std::int16_t> heard = recorder.Stop();
        const std::vector<std::int16_t> samples = SamplesOf(tick);
        const std::vector<std::int16_t> head(samples.begin() + 1, samples.begin() + 1 + kHeadSamples);
        QCOMPARE(Occurrences(heard, head), kTicks);
    }

    // A key's echo that cuts off the sound playing (another echo, a syllable
    // of a read-out) starts with its first samples; so does one on a quiet sink.
    void anEchoStartsWithItsFirstSamples_data() {
        QTest::addColumn<int>("cutAfterMs");
        QTest::newRow("on a quiet sink") << 0;
        QTest::newRow("cutting off a sound 80 ms in") << 80;
        QTest::newRow("cutting off a sound 130 ms in") << 130;
    }
    void anEchoStartsWithItsFirstSamples() {
        QFETCH(int, cutAfterMs);
        const auto before = Tone(400, 440.0, 3000.0);
        const auto echo = Tone(150, 661.0, 12000.0);
        MonitorRecorder recorder;
        QVERIFY2(recorder.Start(), "parec recorded nothing from the null sink's monitor");
        PulseSound sound;
        if (cutAfterMs > 0) {
            QVERIFY(sound.PlayAsync(before));
            QTest::qWait(cutAfterMs);
        }
        QVERIFY(sound.PlayAsync(echo));
        QTRY_COMPARE_WITH_TIMEOUT(sound.IsPlaying(), false, 5000);
        const std::vector<std::int16_t> heard = recorder.Stop();
        const std::vector<std::int16_t> samples = SamplesOf(echo);
        const std::vector<std::int16_t> head(samples.begin() + 1, samples.begin() + 1 + kHeadSamples);
        QCOMPARE(Occurrences(heard, head), 1);
        // And it plays to its end: its last samples are heard too.
        const std::vector<std::int16_t> tail(samples.end() - static_cast<std::ptrdiff_t>(kHeadSamples),
                                             samples.end());
        QCOMPARE(Occurrences(heard, tail), 1);
    }
};

}  // namespace vantrell::platform

QTEST_MAIN(vantrell::platform::PulseSoundHeardTest)
#include "pulsesound_heard_test.moc"
