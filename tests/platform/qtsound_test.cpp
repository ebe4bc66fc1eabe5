// QtSound against a real sound server: the tests run with a private PulseAudio
// server whose only device is a null sink, so they make no noise.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <vector>

#include "platform/qt_sound.h"
#include "platform/wave.h"
#include "tone.h"

namespace vantrell::platform {

class QtSoundTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        if (sound_.OutputDeviceCount() < 1)
            QFAIL("no audio output device: is the test's PulseAudio server running?");
    }

    void refusesWhatIsNotAWave() {
        const std::vector<std::uint8_t> broken = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
        QVERIFY(!sound_.PlayAsync(broken));
        QVERIFY(!sound_.PlaySync(broken));
        QVERIFY(!sound_.IsPlaying());
    }

    void asyncReturnsAtOnceAndEndsByItself() {
        QSignalSpy finished(&sound_, &QtSound::finished);
        QVERIFY(sound_.PlayAsync(Tone(150)));
        QVERIFY(sound_.IsPlaying());
        QCOMPARE(finished.count(), 0);
        QVERIFY(finished.wait(3000));
        QVERIFY(!sound_.IsPlaying());
    }

    void newSoundCutsOffTheOnePlaying() {
        QSignalSpy finished(&sound_, &QtSound::finished);
        QVERIFY(sound_.PlayAsync(Tone(2000)));
        QVERIFY(sound_.PlayAsync(Tone(100, 880.0)));
        QCOMPARE(finished.count(), 1);
        QVERIFY(sound_.IsPlaying());
        QVERIFY(finished.wait(1500));
        QCOMPARE(finished.count(), 2);
    }

    void stopEndsTheSound() {
        QSignalSpy finished(&sound_, &QtSound::finished);
        QVERIFY(sound_.PlayAsync(Tone(2000)));
        sound_.Stop();
        QVERIFY(!sound_.IsPlaying());
        QCOMPARE(finished.count(), 1);
    }

    // Returns once the sink has played the sample out, and window events run meanwhile.
    void syncPlaysToTheEndLettingEventsRun() {
        QSignalSpy finished(&sound_, &QtSound::finished);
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
        QVERIFY(sound_.PlaySync(Tone(3000)));
        QVERIFY(sound_.IsPlaying());
        sound_.Stop();
    }

    void formatsChangeBetweenPlays() {
        const std::vector<std::uint8_t> stereo8 = {
            'R', 'I', 'F', 'F', 44, 0, 0,    0,    'W',  'A',  'V',  'E',  'f',  'm',  't',  ' ', 16, 0,
            0,   0,   1,   0,   2,  0, 0x40, 0x1F, 0,    0,    0x80, 0x3E, 0,    0,    2,    0,   8,  0,
            'd', 'a', 't', 'a', 8,  0, 0,    0,    0x80, 0x80, 0xA0, 0x60, 0x80, 0x80, 0x60, 0xA0};
        QVERIFY(sound_.PlaySync(stereo8));
        QVERIFY(sound_.PlaySync(Tone(50)));
        QVERIFY(!sound_.IsPlaying());
    }

private:
    QtSound sound_;
};

}  // namespace vantrell::platform

QTEST_MAIN(vantrell::platform::QtSoundTest)
#include "qtsound_test.moc"
