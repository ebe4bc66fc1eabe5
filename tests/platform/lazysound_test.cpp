// The program's sound output, whose player comes from the module beside the
// program: with a module that is missing or damaged it is silent and counts no
// device (the start-up check then shows its sound-card warning); with the real
// one it plays into a private PulseAudio server whose only device is a null
// sink. This test lives beside the module, as the program does.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLibrary>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <future>
#include <optional>

#include "no_server.h"
#include "platform/lazy_sound.h"
#include "tone.h"

namespace vantrell::platform {

namespace {

enum class Module { Real, Missing, Damaged };

QString PathOf(Module module) {
    switch (module) {
        case Module::Real:
            return SoundModuleBesideProgram();
        case Module::Missing:
            return QStringLiteral("/nonexistent/vantrell-test/libvantrell-sound.so");
        case Module::Damaged:
            return QStringLiteral(DAMAGED_SOUND_MODULE);
    }
    return {};
}

// Counts the ends a reader is told, and on which thread the last came.
struct Ends {
    int told = 0;
    QThread* thread = nullptr;

    void Follow(Sound& sound) {
        sound.OnFinished([this] {
            ++told;
            thread = QThread::currentThread();
        });
    }
};

}  // namespace

class LazySoundTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What the start-up device check hears: the server's one sink through the
    // module, and nothing where the module or the server is missing.
    void countsTheServersDevices_data() {
        QTest::addColumn<Module>("module");
        QTest::addColumn<bool>("server");
        QTest::addColumn<bool>("prepared");
        QTest::addColumn<int>("devices");
        QTest::newRow("real module, prepared") << Module::Real << true << true << 1;
        QTest::newRow("real module, counted first") << Module::Real << true << false << 1;
        QTest::newRow("real module, no server") << Module::Real << false << false << 0;
        QTest::newRow("missing module, prepared") << Module::Missing << true << true << 0;
        QTest::newRow("missing module, counted first") << Module::Missing << true << false << 0;
        QTest::newRow("damaged module, prepared") << Module::Damaged << true << true << 0;
    }

    void countsTheServersDevices() {
        QFETCH(Module, module);
        QFETCH(bool, server);
        QFETCH(bool, prepared);
        QFETCH(int, devices);
        std::optional<NoServer> none;
        if (!server) none.emplace();
        LazySound sound(PathOf(module));
        if (prepared) sound.Prepare();
        QCOMPARE(sound.OutputDeviceCount(), devices);
    }

    // A module that does not load leaves the program silent, never broken:
    // every play says it did not start, and no end is told.
    void staysSilentWithoutAModuleThatLoads_data() {
        QTest::addColumn<Module>("module");
        QTest::addColumn<bool>("prepared");
        QTest::newRow("missing, prepared") << Module::Missing << true;
        QTest::newRow("missing, played first") << Module::Missing << false;
        QTest::newRow("damaged, prepared") << Module::Damaged << true;
        QTest::newRow("damaged, played first") << Module::Damaged << false;
    }

    void staysSilentWithoutAModuleThatLoads() {
        QFETCH(Module, module);
        QFETCH(bool, prepared);
        LazySound sound(PathOf(module));
        Ends ends;
        ends.Follow(sound);
        QSignalSpy finished(&sound, &LazySound::finished);
        if (prepared) sound.Prepare();
        QVERIFY(!sound.PlayAsync(Tone(100)));
        QVERIFY(!sound.IsPlaying());
        QVERIFY(!sound.PlaySync(Tone(100)));
        sound.Stop();
        QVERIFY(!sound.IsPlaying());
        // The load's news, when Prepare started it, comes and changes nothing.
        QCoreApplication::processEvents();
        QVERIFY(!sound.PlayAsync(Tone(100)));
        QCOMPARE(ends.told, 0);
        QCOMPARE(finished.count(), 0);
    }

    // Through the real module: a sound plays to its end, and the end is told
    // on the window thread, to the reader and as the signal; a synchronous
    // play and a stop go through as well.
    void playsThroughTheModuleToTheEnd() {
        LazySound sound(SoundModuleBesideProgram());
        Ends ends;
        ends.Follow(sound);
        QSignalSpy finished(&sound, &LazySound::finished);
        sound.Prepare();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(sound.PlayAsync(Tone(400)));
        QVERIFY(sound.IsPlaying());
        QVERIFY(finished.wait(3000));
        // Ended by the server having played it, not at once.
        QVERIFY2(clock.elapsed() >= 350, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!sound.IsPlaying());
        QCOMPARE(ends.told, 1);
        QCOMPARE(ends.thread, QCoreApplication::instance()->thread());

        QVERIFY(sound.PlaySync(Tone(100)));
        QVERIFY(!sound.IsPlaying());
        QCOMPARE(ends.told, 2);
        QVERIFY(sound.PlayAsync(Tone(2000)));
        sound.Stop();
        QVERIFY(!sound.IsPlaying());
        QCOMPARE(ends.told, 3);
        QCOMPARE(finished.count(), 3);
    }

    // The first key comes while Prepare's load is still running: it waits for
    // that load rather than loading again, and the player the load made goes
    // on playing when the load's own news arrives later.
    void aPlayDuringPreparesLoadWaitsForIt() {
        QLibrary module(SoundModuleBesideProgram());
        std::promise<void> playAsked;
        std::shared_future<void> asked = playAsked.get_future().share();
        std::atomic<int> loads{0};
        std::atomic<bool> heldUntilThePlay{false};
        LazySound sound([&]() -> CreateSoundFunction {
            ++loads;
            heldUntilThePlay = asked.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
            return reinterpret_cast<CreateSoundFunction>(module.resolve(kCreateSoundSymbol));
        });
        Ends ends;
        ends.Follow(sound);
        QSignalSpy finished(&sound, &LazySound::finished);
        // Returns while its load is held: the window thread does not wait for it.
        sound.Prepare();
        playAsked.set_value();
        QVERIFY(sound.PlayAsync(Tone(300)));
        QVERIFY(heldUntilThePlay);
        QVERIFY(sound.IsPlaying());
        QCoreApplication::processEvents();
        QVERIFY(sound.IsPlaying());
        QVERIFY(finished.wait(3000));
        QCOMPARE(ends.told, 1);
        QCOMPARE(sound.OutputDeviceCount(), 1);
        QCOMPARE(loads.load(), 1);
    }
};

}  // namespace vantrell::platform

QTEST_MAIN(vantrell::platform::LazySoundTest)
#include "lazysound_test.moc"
