// The sound output against a real sound server: the tests run with a private
// PulseAudio server whose only device is a null sink, so they make no noise.
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <vector>

#include "no_server.h"
#include "platform/pulse_devices.h"
#include "platform/pulse_sound.h"
#include "tone.h"

namespace vantrell::platform {

namespace {

constexpr std::chrono::milliseconds kTimeout{3000};

// The streams the server holds for its clients right now, as pactl lists them.
int ServerStreams() {
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"),
                {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0) return -1;
    return static_cast<int>(pactl.readAllStandardOutput().count('\n'));
}

}  // namespace

class PulseSoundTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        if (sound_.OutputDeviceCount() != 1)
            QFAIL("the test's PulseAudio server should have exactly one sink: is it running?");
    }

    void countsNoDeviceAndStaysSilentWhereNoServerAnswers() {
        const NoServer none;
        QCOMPARE(CountOutputDevices(kTimeout), 0);
        PulseSound sound;
        QSignalSpy finished(&sound, &PulseSound::finished);
        QVERIFY(!sound.PlayAsync(Tone(100)));
        QVERIFY(!sound.PlaySync(Tone(100)));
        sound.Stop();
        QVERIFY(!sound.IsPlaying());
        QCOMPARE(finished.count(), 0);
    }

    void refusesWhatIsNotAWave() {
        const std::vector<std::uint8_t> broken = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
        QVERIFY(!sound_.PlayAsync(broken));
        QVERIFY(!sound_.PlaySync(broken));
        QVERIFY(!sound_.IsPlaying());
    }

    void asyncReturnsAtOnceAndEndsByItself() {
        QSignalSpy finished(&sound_, &PulseSound::finished);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(sound_.PlayAsync(Tone(400)));
        QVERIFY(sound_.IsPlaying());
        QCOMPARE(finished.count(), 0);
        QVERIFY(finished.wait(3000));
        QVERIFY(!sound_.IsPlaying());
        // Ended by the server having played it, not at once.
        QVERIFY2(clock.elapsed() >= 350, qPrintable(QString::number(clock.elapsed())));
        QTRY_COMPARE(ServerStreams(), 0);
    }

    void newSoundCutsOffTheOnePlaying() {
        QSignalSpy finished(&sound_, &PulseSound::finished);
        // The reader told through the Sound interface hears the same ends as the signal.
        int told = 0;
        sound_.OnFinished([&told] { ++told; });
        QVERIFY(sound_.PlayAsync(Tone(2000)));
        QVERIFY(sound_.PlayAsync(Tone(100, 880.0)));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(told, 1);
        QVERIFY(sound_.IsPlaying());
        // Ended only once heard: the null sink, with nobody recording its
        // monitor, runs up to two seconds ahead of the new sound.
        QVERIFY(finished.wait(3000));
        QCOMPARE(finished.count(), 2);
        QCOMPARE(told, 2);
        sound_.OnFinished({});
        QTRY_COMPARE(ServerStreams(), 0);
    }

    void stopEndsTheSound() {
        QSignalSpy finished(&sound_, &PulseSound::finished);
        QVERIFY(sound_.PlayAsync(Tone(2000)));
        QTRY_COMPARE(ServerStreams(), 1);
        sound_.Stop();
        QVERIFY(!sound_.IsPlaying());
        QCOMPARE(finished.count(), 1);
        QTRY_COMPARE(ServerStreams(), 0);
        // Nothing late from the stopped sound.
        QTest::qWait(100);
        QCOMPARE(finished.count(), 1);
    }

    // Keys typed faster than the server answers: each sound cut off while its
    // stream is still being made must not stay behind on the server.
    void soundsCutOffAtOnceLeaveNothingOnTheServer() {
        QSignalSpy finished(&sound_, &PulseSound::finished);
        for (int i = 0; i < 20; ++i) QVERIFY(sound_.PlayAsync(Tone(500)));
        sound_.Stop();
        QCOMPARE(finished.count(), 20);
        QTRY_COMPARE(ServerStreams(), 0);
    }

    // Returns once the server has played the sample out, and window events run meanwhile.
    void syncPlaysToTheEndLettingEventsRun() {
        QSignalSpy finished(&sound_, &PulseSound::finished);
        bool event_ran = false;
        QTimer::singleShot(0, this, [&] { event_ran = true; });
        QElapsedTimer clock;
        clock.start();
        QVERIFY(sound_.PlaySync(Tone(300)));
        const qint64 elapsed = clock.elapsed();
        QVERIFY(event_ran);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!sound_.IsPlaying());
        // The sample cannot have been played out in less than its own length.
        QVERIFY2(elapsed >= 250, qPrintable(QString::number(elapsed)));
    }

    // An event that starts a new sound ends the synchronous wait for the old one.
    void syncReturnsWhenAnEventCutsItOff() {
        QTimer::singleShot(50, this, [this] { sound_.PlayAsync(Tone(100, 880.0)); });
        QElapsedTimer clock;
        clock.start();
        QVERIFY(sound_.PlaySync(Tone(3000)));
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(sound_.IsPlaying());
        sound_.Stop();
    }

    void formatsChangeBetweenPlays() {
        const std::vector<std::uint8_t> stereo8 = {
            'R', 'I', 'F', 'F', 44, 0, 0,    0,    'W',  'A',  'V',  'E',  'f',  'm',  't',  ' ', 16, 0,
            0,   0,   1,   0,   2,  0, 0x40, 0x1F, 0,    0,    0x80, 0x3E, 0,    0,    2,    0,   8,  0,
            'd', 'a', 't', 'a', 8,  0, 0,    0,    0x80, 0x80, 0xA0, 0x60, 0x80, 0x80, 0x60, 0xA0};
        QSignalSpy finished(&sound_, &PulseSound::finished);
        QVERIFY(sound_.PlaySync(stereo8));
        QVERIFY(sound_.PlaySync(Tone(50)));
        QVERIFY(!sound_.IsPlaying());
        QCOMPARE(finished.count(), 2);
    }

    // A player that was never used, or only prepared, goes away cleanly.
    void preparedButUnusedPlayerEndsCleanly() {
        auto sound = std::make_unique<PulseSound>();
        sound->Prepare();
        sound.reset();
        PulseSound unused;
        QVERIFY(!unused.IsPlaying());
    }

private:
    PulseSound sound_;
};

}  // namespace vantrell::platform

QTEST_MAIN(vantrell::platform::PulseSoundTest)
#include "pulsesound_test.moc"
