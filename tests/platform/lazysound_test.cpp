// The program's sound output: the device count asked of the sound server
// directly, and the player module loaded only with the first sound. Runs with
// a private PulseAudio server whose only device is a null sink.
#include <QSignalSpy>
#include <QTest>

#include "platform/lazy_sound.h"
#include "platform/pulse_devices.h"
#include "tone.h"

namespace vantrell::platform {

namespace {

constexpr std::chrono::milliseconds kTimeout{3000};

}  // namespace

class LazySoundTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void countsTheServersOneSink() { QCOMPARE(CountOutputDevices(kTimeout), 1); }

    void countsNoDeviceWhereNoServerAnswers() {
        const QByteArray server = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", "unix:/nonexistent/vantrell-test/native");
        const int count = CountOutputDevices(kTimeout);
        qputenv("PULSE_SERVER", server);
        QCOMPARE(count, 0);
    }

    void loadsThePlayerOnlyWithTheFirstSound() {
        LazySound sound(QStringLiteral(SOUND_MODULE));
        QCOMPARE(sound.OutputDeviceCount(), 1);
        sound.Stop();
        QVERIFY(!sound.IsLoaded());
        QVERIFY(!sound.IsPlaying());

        QSignalSpy finished(&sound, &LazySound::finished);
        QVERIFY(sound.PlayAsync(Tone(150)));
        QVERIFY(sound.IsLoaded());
        QVERIFY(sound.IsPlaying());
        QVERIFY(finished.wait(3000));
        QVERIFY(!sound.IsPlaying());

        QVERIFY(sound.PlaySync(Tone(100)));
        QVERIFY(!sound.IsPlaying());
        QCOMPARE(finished.count(), 2);
    }

    void staysSilentWithoutItsModule() {
        LazySound sound(QStringLiteral("/nonexistent/vantrell-test/libvantrell-sound.so"));
        QVERIFY(!sound.PlayAsync(Tone(100)));
        QVERIFY(!sound.PlaySync(Tone(100)));
        sound.Stop();
        QVERIFY(!sound.IsLoaded());
        QVERIFY(!sound.IsPlaying());
        // The device check does not need the module.
        QCOMPARE(sound.OutputDeviceCount(), 1);
    }
};

}  // namespace vantrell::platform

QTEST_MAIN(vantrell::platform::LazySoundTest)
#include "lazysound_test.moc"
