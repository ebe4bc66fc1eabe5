// Start-up without a usable voice library beside the program: the message, and
// then a calculator that works in silence. Built once beside no library and once
// beside a damaged one; LOAD_ERROR is the error number each gives.
#include <QPushButton>

#include "speechfixture.h"

using namespace vantrell;

class VoiceStartupTest : public QObject {
    Q_OBJECT

private:
    SpeechFixture f;

private Q_SLOTS:
    void init() { QVERIFY(f.open()); }
    void cleanup() { f.close(); }

    void startsWithTheMessageAndRunsSilently() {
        QCOMPARE(f.dialogs->shown().size(), std::size_t{1});
        const auto& shown = f.dialogs->shown().front();
        QCOMPARE(QString::fromStdString(shown.text),
                 QStringLiteral("Failed to load the specified library with error code %1").arg(LOAD_ERROR));
        QCOMPARE(QString::fromStdString(shown.title), QString());
        QCOMPARE(shown.buttons, platform::MessageButtons::Ok);
        QCOMPARE(shown.icon, platform::MessageIcon::None);
        QVERIFY(!f.speech->voice().HasVoiceLibrary());

        f.type(QStringLiteral("5+*"));
        f.entry()->clear();
        f.calculate(QStringLiteral("12*3"));
        QCOMPARE(f.form->TapeResults(), QStringList{QStringLiteral("36.00")});
        QVERIFY(f.runQueue() > 0);
        QTest::mouseClick(f.child<QPushButton>("cmdPlay_0"), Qt::LeftButton);
        QVERIFY(f.runQueue() > 0);
        QCOMPARE(f.speech->CheckRow, 2);
        QVERIFY(f.sound->played().empty());
        QCOMPARE(f.dialogs->shown().size(), std::size_t{1});
    }

    // With the library in place but no sound device, the other start-up message.
    void warnsOfAMissingSoundDevice() {
        platform::RecordingSound silent;
        silent.SetOutputDeviceCount(0);
        Speech speech(*f.dialogs, silent, f.session->tape(), *f.format, f.locale);
        QSignalSpy checked(&speech, &Speech::voiceLibraryChecked);
        f.dialogs->Clear();
        speech.LoadVoiceLibrary(VOICE_DLL);
        QVERIFY(checked.wait(5000));
        QCOMPARE(f.dialogs->shown().size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(f.dialogs->shown().front().text),
                 QStringLiteral("声卡设置有问题..."));
        QVERIFY(speech.voice().HasVoiceLibrary());
    }
};

QTEST_MAIN(VoiceStartupTest)
#include "voice_startup_test.moc"
