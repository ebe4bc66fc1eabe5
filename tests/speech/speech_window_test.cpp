// The voice and the voice-check report window on the calculator window, with the
// real voice library beside the test program and a sound double recording each play.
#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "speechfixture.h"

using namespace vantrell;

class SpeechWindowTest : public QObject {
    Q_OBJECT

private:
    SpeechFixture f;

    QLabel* speakSwitch(const char* name) { return f.child<QLabel>(name); }
    QColor colourOf(QLabel* label) { return label->palette().color(QPalette::WindowText); }
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    QAction* menuItem(const char* name) { return f.report2().findChild<QAction*>(QString::fromLatin1(name)); }
    void useDigitReading() { click(f.child<QRadioButton>("Option2")); }

    // Two rows on the tape, 12*3 and 5-8, with nothing left playing or queued.
    void twoRows() {
        f.calculate(QStringLiteral("12*3"));
        f.calculate(QStringLiteral("5-8"));
        f.speech->DisableQueue();
        f.sound->Clear();
    }

    // The report's rows as "number|expression|result".
    QStringList reportRows() {
        QStringList rows;
        QTreeWidget* list = f.reportList();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            rows << item->text(0) + u'|' + item->text(1) + u'|' + item->text(2);
        }
        return rows;
    }
    void rebuildToEnd() {
        QTimer* rebuild = f.child<QTimer>("Timer2");
        for (int ticks = 0; rebuild->isActive() && ticks < 1000; ++ticks) f.form->Timer2_Timer();
    }

private Q_SLOTS:
    void init() {
        QVERIFY(f.open());
        QVERIFY(f.learnSamples(QCoreApplication::applicationDirPath().toStdString() + "/RESOURCE.dll"));
    }
    void cleanup() { f.close(); }

    void loadsTheVoiceLibraryWithoutAMessage() {
        QVERIFY(f.speech->voice().HasVoiceLibrary());
        QVERIFY(f.dialogs->shown().empty());
    }

    void controlsSitOnTheMainWindowAsDrawn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("lblSpeak1") << "lblSpeak1" << QPoint(17, 33) << "打开/关闭 过程发音";
        QTest::newRow("lblSpeak2") << "lblSpeak2" << QPoint(12, 58) << "打开/关闭 结果发音";
        QTest::newRow("cmdPlay_0") << "cmdPlay_0" << QPoint(365, 171) << "有声核对";
        QTest::newRow("cmdPlay_1") << "cmdPlay_1" << QPoint(383, 171) << "有声核对";
        QTest::newRow("Option1") << "Option1" << QPoint(412, 173) << "";
        QTest::newRow("Option2") << "Option2" << QPoint(478, 172) << "";
    }
    void controlsSitOnTheMainWindowAsDrawn() {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QString, toolTip);
        auto* control = f.form->findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        QCOMPARE(control->parentWidget(), f.form.get());
        QCOMPARE(control->pos(), place);
        QCOMPARE(control->toolTip(), toolTip);
        QVERIFY(!control->accessibleName().isEmpty());
        QVERIFY(control->isVisible());
    }

    void startsWithSpeechOnAndValueReading() {
        QCOMPARE(colourOf(speakSwitch("lblSpeak1")), QColor(0, 255, 0));
        QCOMPARE(colourOf(speakSwitch("lblSpeak2")), QColor(0, 255, 0));
        QVERIFY(f.speech->KeySpeechOn);
        QVERIFY(f.speech->ResultSpeechOn);
        QCOMPARE(f.child<QRadioButton>("Option1")->text(), QStringLiteral("朗读数值"));
        QCOMPARE(f.child<QRadioButton>("Option2")->text(), QStringLiteral("朗读数字"));
        QVERIFY(f.child<QRadioButton>("Option1")->isChecked());
        QVERIFY(!f.child<QRadioButton>("Option2")->isChecked());
        QVERIFY(f.speech->ValueReadingSelected());
        useDigitReading();
        QVERIFY(!f.speech->ValueReadingSelected());
        QVERIFY(!f.child<QRadioButton>("Option1")->isChecked());
    }

    void echoesEachKeyAndCutsNothingShort() {
        f.type(QStringLiteral("12+3="));
        QCOMPARE(f.plays(), Syllables("yi1 er4 jia1 san1 equal"));
        f.sound->Clear();
        // Backspace says nothing; the box still holds text, so no warning either.
        f.press(Qt::Key_Backspace);
        f.type(QStringLiteral("(^"));
        QCOMPARE(f.plays(), QStringList());
    }

    void keySwitchSilencesKeysButNotTheWarnings() {
        QLabel* key = speakSwitch("lblSpeak1");
        click(key);
        QCOMPARE(colourOf(key), QColor(255, 0, 0));
        QVERIFY(!f.speech->KeySpeechOn);
        f.type(QStringLiteral("5+*"));
        QCOMPARE(f.plays(), Syllables("error"));
        f.sound->Clear();
        f.entry()->clear();
        f.press(Qt::Key_Backspace);
        QCOMPARE(f.plays(), Syllables("error"));
        f.sound->Clear();
        click(key);
        QCOMPARE(colourOf(key), QColor(0, 255, 0));
        QVERIFY(f.speech->KeySpeechOn);
        f.type(QStringLiteral("7"));
        QCOMPARE(f.plays(), Syllables("qi1"));
    }

    void readsResults_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("digits");
        QTest::addColumn<QString>("syllables");
        QTest::newRow("36 as a value") << 36.0 << 2 << false << "san1 shi2 liu4 dian3 ling2 ling2";
        QTest::newRow("36 by digits") << 36.0 << 2 << true << "san1! liu4! dian3! ling2! ling2!";
        QTest::newRow("-12.5 as a value") << -12.5 << 2 << false << "fu4 yi1 shi2 er4 dian3 wu3 ling2";
        QTest::newRow("-12.5 by digits") << -12.5 << 2 << true << "fu4! yi1! er4! dian3! wu3! ling2!";
        QTest::newRow("100001234 as a value")
            << 100001234.0 << 0 << false << "yi1 yi4 yi1 qian1 er4 bai3 san1 shi2 si4";
        QTest::newRow("0.5 as a value") << 0.5 << 2 << false << "dian3 wu3 ling2";
        QTest::newRow("10^15 is still read") << 1e15 << 0 << false << "yi1 qian1 wan4 yi4";
        QTest::newRow("-10^15 is read") << -1e15 << 0 << false << "fu4 yi1 qian1 wan4 yi4";
    }
    void readsResults() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(bool, digits);
        QFETCH(QString, syllables);
        if (digits) useDigitReading();
        f.form->LastResult = value;
        f.format->DecimalPlaces = static_cast<std::int16_t>(decimals);
        f.sound->Clear();
        f.speech->ReadResult(f.form->LastResult, f.format->DecimalPlaces);
        QVERIFY(f.speech->queue().SingleReadOut);
        if (digits) {
            // Digit reading plays every sample to its end before the next; the queue stays idle.
            QVERIFY(!f.speech->QueueRunning());
            f.readDigitsToTheEnd();
            QVERIFY(!f.speech->IsReading());
        } else {
            QVERIFY(f.plays().isEmpty());
            QCOMPARE(f.queueTimer()->interval(), 200);
            const int ticks = f.runQueue();
            QVERIFY2(ticks > 0, "a tick played more than one sample");
            QCOMPARE(ticks, static_cast<int>(f.speech->queue().SpeechText.size()) + 1);
        }
        QCOMPARE(f.plays(), syllables.split(u' '));
        QVERIFY(f.dialogs->shown().empty());
        // A single result ends there: no check row follows.
        QCOMPARE(f.speech->CheckRow, 0);
    }

    void refusesToReadAboveTenToTheFifteenth() {
        f.form->LastResult = 1e15 + 1;
        f.speech->ReadResult(f.form->LastResult, f.format->DecimalPlaces);
        QCOMPARE(f.dialogs->shown().size(), std::size_t{1});
        const auto& shown = f.dialogs->shown().front();
        QCOMPARE(QString::fromStdString(shown.text),
                 QStringLiteral("超过百万亿的数值，太大了，我不想读...^－^"));
        QCOMPARE(QString::fromStdString(shown.title), QString());
        QCOMPARE(shown.buttons, platform::MessageButtons::Ok);
        QVERIFY(!f.speech->IsReading());
        QVERIFY(f.plays().isEmpty());
    }

    void resultSwitchOffReadsNothing() {
        QLabel* result = speakSwitch("lblSpeak2");
        click(result);
        QCOMPARE(colourOf(result), QColor(255, 0, 0));
        f.form->LastResult = 1e16;
        f.speech->ReadResult(f.form->LastResult, f.format->DecimalPlaces);
        f.form->LastResult = 36;
        f.speech->ReadResult(f.form->LastResult, f.format->DecimalPlaces);
        QVERIFY(f.dialogs->shown().empty());
        QVERIFY(!f.speech->IsReading());
        QVERIFY(f.plays().isEmpty());
    }

    // Keys, reveal ticks and the read-out of one calculation, in order.
    void oneCalculationFromKeysToReadOut() {
        f.type(QStringLiteral("12*3"));
        f.press(Qt::Key_Return);
        QTimer* reveal = f.child<QTimer>("Timer1");
        for (int ticks = 0; reveal->isActive() && ticks < 100; ++ticks) f.form->Timer1_Timer();
        QVERIFY(f.speech->QueueRunning());
        QVERIFY(f.runQueue() > 0);
        QCOMPARE(f.plays(), Syllables("yi1 er4 cheng2 san1 start start start start start "
                                      "san1 shi2 liu4 dian3 ling2 ling2"));
    }

    void stopButtonEndsAReadingAndTheNextResultStartsAfresh() {
        f.form->LastResult = 36;
        f.speech->ReadResult(f.form->LastResult, f.format->DecimalPlaces);
        f.speech->Timer1_Timer();
        f.speech->Timer1_Timer();
        click(f.child<QPushButton>("cmdPlay_1"));
        QVERIFY(!f.speech->QueueRunning());
        // The sample under way plays out: nothing is cut off.
        QCOMPARE(f.sound->stops(), 0);
        f.form->LastResult = 5;
        f.speech->ReadResult(f.form->LastResult, f.format->DecimalPlaces);
        QVERIFY(f.runQueue() > 0);
        QCOMPARE(f.plays(), Syllables("san1 shi2 wu3 dian3 ling2 ling2"));
    }

    void reportMirrorsTheTapeHidden() {
        twoRows();
        Form2& window = f.report2();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("汇总报告"));
        QTreeWidget* list = f.reportList();
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("序号"));
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("语音核对过程"));
        QCOMPARE(list->headerItem()->text(2), QStringLiteral("语音核对结果"));
        QCOMPARE(list->columnWidth(0), 40);
        QCOMPARE(list->columnWidth(1), 467);
        QCOMPARE(list->columnWidth(2), 157);
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("1"));
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("12*3"));
        QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("36.00"));
        QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("2"));
        QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("-3.00"));
        QStringList menu;
        for (QAction* action : window.menuBar()->actions())
            menu << action->objectName() + u'=' + action->text();
        QCOMPARE(menu, QStringList({"mnuClose=关闭本窗", "mnuRefresh=刷新数据", "mReadAll=语音核对",
                                    "mnuExportTape=导出纪录...", "mnuPrintTape=打印纪录..."}));
        for (QAction* action : window.menuBar()->actions().mid(3)) QVERIFY(action->isEnabled());
    }

    // The report shows the whole tape: 刷新数据 reads it again, the newest row too.
    void refreshReadsTheWholeTape() {
        twoRows();
        f.calculate(QStringLiteral("1+1"));
        QCOMPARE(f.reportList()->topLevelItemCount(), 3);
        menuItem("mnuRefresh")->trigger();
        QCOMPARE(reportRows(), QStringList({"1|12*3|36.00", "2|5-8|-3.00", "3|1+1|2.00"}));
    }

    // The report is made on first use, reads the tape then, and from then on
    // follows every change of the session: rows appended, removed, rebuilt,
    // undone, cleared.
    void reportFollowsTheTapeSession() {
        twoRows();
        // A kept tape put back at start-up does not make the window either.
        f.session->Restore(f.session->Snapshot());
        QVERIFY(f.report->loadedForm() == nullptr);
        QCOMPARE(reportRows(), QStringList({"1|12*3|36.00", "2|5-8|-3.00"}));
        f.press(Qt::Key_F10);
        f.calculate(QStringLiteral("1+1"));
        const QStringList four{"1|12*3|36.00", "2|5-8|-3.00", "3||St1=33", "4|1+1|2.00"};
        QCOMPARE(reportRows(), four);

        f.tape()->setCurrentItem(f.tape()->topLevelItem(0));
        f.dialogs->AnswerNext(platform::MessageAnswer::Yes);
        f.press(Qt::Key_F11);
        QVERIFY(f.form->replaying());
        // The rebuild shows in the report as in the main list, a row a step.
        QCOMPARE(reportRows().size(), f.tape()->topLevelItemCount());
        f.form->Timer2_Timer();
        QCOMPARE(reportRows(), QStringList({"1|5-8|-3.00"}));
        rebuildToEnd();
        QCOMPARE(reportRows(), QStringList({"1|5-8|-3.00", "2||St1=-3", "3|1+1|2.00"}));

        QVERIFY(f.session->Undo());
        QCOMPARE(reportRows(), four);

        // An accepted edit shows in its row at once, and the rebuild it makes due keeps it.
        QVERIFY(std::holds_alternative<double>(f.session->Edit(3, "2+2")));
        QCOMPARE(reportRows().last(), QStringLiteral("4|2+2|4.00"));
        f.session->BeginDueRebuild();
        rebuildToEnd();
        const QStringList edited{"1|12*3|36.00", "2|5-8|-3.00", "3||St1=33", "4|2+2|4.00"};
        QCOMPARE(reportRows(), edited);
        QVERIFY(f.session->Undo());
        QCOMPARE(reportRows(), four);

        f.dialogs->AnswerNext(platform::MessageAnswer::Cancel);
        f.press(Qt::Key_F12);
        QCOMPARE(reportRows(), four);
        f.dialogs->AnswerNext(platform::MessageAnswer::Ok);
        f.press(Qt::Key_F12);
        QCOMPARE(reportRows(), QStringList());

        // The only row deleted, and the clear it offers refused: the tape and the report are empty.
        f.calculate(QStringLiteral("8"));
        QCOMPARE(reportRows(), QStringList({"1|8|8.00"}));
        f.tape()->setCurrentItem(f.tape()->topLevelItem(0));
        f.dialogs->AnswerNext(platform::MessageAnswer::Yes);
        f.dialogs->AnswerNext(platform::MessageAnswer::Cancel);
        f.press(Qt::Key_F11);
        QCOMPARE(reportRows(), QStringList());
        f.calculate(QStringLiteral("9"));
        QCOMPARE(reportRows(), QStringList({"1|9|9.00"}));
    }

    // Each way of starting a check over the rows 12*3 = 36.00 and 5-8 = -3.00.
    void checkReadsEveryRowSelectingIt_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("digits");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        const char* wholeFirst = "yi1 shi2 er4 cheng2 san1 equal! san1 shi2 liu4 dian3 ling2 ling2";
        const char* wholeSecond = "wu3 jian3 ba1 equal! fu4 san1 dian3 ling2 ling2";
        QTest::newRow("play button") << "cmdPlay" << false << wholeFirst << wholeSecond;
        QTest::newRow("语音核对") << "mReadAll" << false << wholeFirst << wholeSecond;
        QTest::newRow("report header 序号") << "report 0" << false << wholeFirst << wholeSecond;
        QTest::newRow("report header 过程") << "report 1" << false << "yi1 shi2 er4 cheng2 san1"
                                            << "wu3 jian3 ba1";
        QTest::newRow("report header 结果") << "report 2" << false << "san1 shi2 liu4 dian3 ling2 ling2"
                                            << "fu4 san1 dian3 ling2 ling2";
        QTest::newRow("tape header 过程") << "tape 0" << false << "yi1 shi2 er4 cheng2 san1"
                                          << "wu3 jian3 ba1";
        QTest::newRow("tape header 结果") << "tape 1" << false << "san1 shi2 liu4 dian3 ling2 ling2"
                                          << "fu4 san1 dian3 ling2 ling2";
        QTest::newRow("play button, digits")
            << "cmdPlay" << true << "yi1 er4 cheng2 san1 equal! san1 liu4 dian3 ling2 ling2"
            << "wu3 jian3 ba1 equal! fu4 san1 dian3 ling2 ling2";
        QTest::newRow("tape header 结果, digits") << "tape 1" << true << "san1 liu4 dian3 ling2 ling2"
                                                  << "fu4 san1 dian3 ling2 ling2";
    }
    void checkReadsEveryRowSelectingIt() {
        QFETCH(QString, start);
        QFETCH(bool, digits);
        QFETCH(QString, first);
        QFETCH(QString, second);
        if (digits) useDigitReading();
        twoRows();
        // A result read just before does not hold the check up.
        f.form->LastResult = 36;
        f.speech->ReadResult(f.form->LastResult, f.format->DecimalPlaces);
        f.sound->Clear();
        f.report2();
        if (start == u"cmdPlay") {
            click(f.child<QPushButton>("cmdPlay_0"));
        } else if (start == u"mReadAll") {
            menuItem("mReadAll")->trigger();
        } else if (start.startsWith(u"report")) {
            f.report->ShowReport(0, 0, 700);
            SpeechFixture::clickHeader(f.reportList(), start.back().digitValue());
        } else {
            SpeechFixture::clickHeader(f.tape(), start.back().digitValue());
        }
        QVERIFY(f.speech->QueueRunning());
        QCOMPARE(SpeechFixture::selectedRow(f.reportList()), 1);
        // The tape shows the row being read; the user's selection stays where it was.
        QCOMPARE(SpeechFixture::markedRow(f.tape()), 1);
        QCOMPARE(SpeechFixture::selectedRow(f.tape()), 2);
        for (int ticks = 0; f.speech->CheckRow == 1; ++ticks) {
            QVERIFY(ticks < 100);
            // "equal" plays to its end before the next tick.
            if (!f.queueTicking()) {
                f.playOut();
                continue;
            }
            const std::size_t before = f.sound->played().size();
            f.speech->Timer1_Timer();
            QVERIFY(f.sound->played().size() <= before + 1);
            QVERIFY(f.speech->QueueRunning());
        }
        QCOMPARE(f.plays(), first.split(u' '));
        QCOMPARE(SpeechFixture::selectedRow(f.reportList()), 2);
        QCOMPARE(SpeechFixture::markedRow(f.tape()), 2);
        f.sound->Clear();
        QVERIFY(f.runQueue() > 0);
        QCOMPARE(f.plays(), second.split(u' '));
        QCOMPARE(f.speech->CheckRow, 3);
        QVERIFY(!f.speech->QueueRunning());
    }

    // The queue holds its ticks while "equal" plays, and goes on once the player says it has ended.
    void equalIsPlayedToItsEnd() {
        useDigitReading();
        twoRows();
        f.speech->ChkListWithSound(CheckMode::WholeRows);
        for (int i = 0; i < 5; ++i) f.speech->Timer1_Timer();
        QCOMPARE(f.plays(), Syllables("yi1 er4 cheng2 san1 equal"));
        QVERIFY(!f.queueTicking());
        QVERIFY(f.speech->QueueRunning());
        // A tick meanwhile plays nothing.
        f.speech->Timer1_Timer();
        QCOMPARE(f.plays().size(), 5);
        f.playOut();
        QCOMPARE(f.plays(), Syllables("yi1 er4 cheng2 san1 equal!"));
        QVERIFY(f.queueTicking());
    }

    // A stop pressed while "equal" plays is not undone when it ends.
    void stopDuringEqualHolds() {
        useDigitReading();
        twoRows();
        f.speech->ChkListWithSound(CheckMode::WholeRows);
        for (int i = 0; i < 5; ++i) f.speech->Timer1_Timer();
        click(f.child<QPushButton>("cmdPlay_1"));
        f.playOut();
        QVERIFY(!f.speech->QueueRunning());
        QVERIFY(!f.queueTicking());
    }

    // The text of a check row is made at once, without letting events run;
    // what the user does next has the last word over the reading.
    void whatTheUserDoesNextHasTheLastWord_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("syllables");
        QTest::newRow("stop") << "stop" << false << "";
        QTest::newRow("close") << "close" << false << "";
        QTest::newRow("new result") << "result" << true << "wu3 dian3 ling2 ling2";
    }
    void whatTheUserDoesNextHasTheLastWord() {
        QFETCH(QString, event);
        QFETCH(bool, running);
        QFETCH(QString, syllables);
        twoRows();
        f.report2();
        menuItem("mReadAll")->trigger();
        QVERIFY(f.speech->QueueRunning());
        if (event == u"stop") click(f.child<QPushButton>("cmdPlay_1"));
        if (event == u"close") menuItem("mnuClose")->trigger();
        if (event == u"result") {
            f.form->LastResult = 5;
            f.speech->ReadResult(f.form->LastResult, f.format->DecimalPlaces);
        }
        QCOMPARE(f.speech->QueueRunning(), running);
        f.runQueue();
        QCOMPARE(f.plays(), syllables.split(u' ', Qt::SkipEmptyParts));
    }

    // A result read out while a digit reading waits on its sample takes over:
    // its first sample cuts the one playing off, and the old reading goes no further.
    void aNewReadingEndsADigitReading() {
        useDigitReading();
        f.form->LastResult = 36;
        f.speech->ReadResult(f.form->LastResult, f.format->DecimalPlaces);
        QCOMPARE(f.plays(), Syllables("san1"));
        f.form->LastResult = 5;
        f.speech->ReadResult(f.form->LastResult, f.format->DecimalPlaces);
        f.readDigitsToTheEnd();
        QCOMPARE(f.plays(), Syllables("san1 wu3! dian3! ling2! ling2!"));
    }

    // A digit reading goes on only when the player says the sample has ended.
    void digitReadingWaitsForEachSampleToEnd() {
        useDigitReading();
        f.form->LastResult = 36;
        f.speech->ReadResult(f.form->LastResult, f.format->DecimalPlaces);
        QCOMPARE(f.plays(), Syllables("san1"));
        QCoreApplication::sendPostedEvents(f.speech.get(), QEvent::MetaCall);
        QCOMPARE(f.plays(), Syllables("san1"));
        // The end told is taken up at the next turn of the event loop, never inside the player.
        f.sound->FinishPlaying();
        QCOMPARE(f.plays(), Syllables("san1!"));
        QCoreApplication::sendPostedEvents(f.speech.get(), QEvent::MetaCall);
        QCOMPARE(f.plays(), Syllables("san1! liu4"));
        f.readDigitsToTheEnd();
        QCOMPARE(f.plays(), Syllables("san1! liu4! dian3! ling2! ling2!"));
        // Stopped, it plays nothing more.
        f.speech->ReadResult(f.form->LastResult, f.format->DecimalPlaces);
        click(f.child<QPushButton>("cmdPlay_1"));
        f.playOut();
        QVERIFY(!f.speech->IsReading());
        QCOMPARE(f.plays().mid(5), Syllables("san1!"));
    }

    // A key typed while a figure is read means the user has moved on: the
    // reading stops, the syllable playing is cut off, and the echo is heard
    // alone. Read on, the figure would have the echo inside it (the same
    // sample as its own digit) and sound like another amount. The voice check
    // of the tape stops the same way: its rows are figures too.
    void aKeyDuringAReadingStopsItAndIsEchoedAlone_data() {
        QTest::addColumn<QString>("reading");
        QTest::newRow("result read by value") << "value";
        QTest::newRow("result read digit by digit") << "digits";
        QTest::newRow("voice check of the tape") << "check";
    }
    void aKeyDuringAReadingStopsItAndIsEchoedAlone() {
        QFETCH(QString, reading);
        if (reading == u"digits") useDigitReading();
        if (reading == u"check") {
            twoRows();
            f.sound->Clear();
            f.speech->ChkListWithSound(CheckMode::WholeRows);
        } else {
            f.form->LastResult = 12345678.90;
            f.speech->ReadResult(f.form->LastResult, 2);
        }
        // Part of the figure is heard, a syllable of it still playing.
        for (int i = 0; i < 4; ++i) {
            if (reading == u"digits") {
                f.playOut();
            } else {
                f.speech->Timer1_Timer();
            }
        }
        const qsizetype heard = f.plays().size();
        QVERIFY(heard >= 4);
        QVERIFY(f.sound->IsPlaying());
        f.type(QStringLiteral("55"));
        QVERIFY(!f.speech->IsReading());
        QVERIFY(!f.sound->played()[static_cast<std::size_t>(heard - 1)].playedOut);
        // Nothing that carried the reading on before carries it on now: the
        // queue's ticks, a sample's end.
        f.playOut();
        for (int i = 0; i < 20; ++i) f.speech->Timer1_Timer();
        f.runQueue();
        f.readDigitsToTheEnd();
        QCOMPARE(f.plays().mid(heard), Syllables("wu3 wu3!"));
    }

    void subtotalRowsAreReadAsTheirSum() {
        f.calculate(QStringLiteral("1000"));
        f.calculate(QStringLiteral("2000"));
        f.press(Qt::Key_F10);
        f.calculate(QStringLiteral("5"));
        f.press(Qt::Key_F10);
        QTreeWidget* list = f.reportList();
        QCOMPARE(list->topLevelItemCount(), 5);
        QCOMPARE(list->topLevelItem(2)->text(2), QStringLiteral("St1=3000"));
        QCOMPARE(list->topLevelItem(4)->text(2), QStringLiteral("St2=5"));
        f.speech->DisableQueue();
        f.sound->Clear();
        menuItem("mReadAll")->trigger();
        QVERIFY(f.runQueue() > 0);
        QCOMPARE(f.plays(), Syllables("yi1 qian1 equal! yi1 qian1 dian3 ling2 ling2 "
                                      "er4 qian1 equal! er4 qian1 dian3 ling2 ling2 "
                                      "equal! san1 qian1 dian3 ling2 ling2 "
                                      "wu3 equal! wu3 dian3 ling2 ling2 "
                                      "equal! wu3 dian3 ling2 ling2"));
        f.sound->Clear();
        f.speech->ChkListWithSound(CheckMode::Expressions);
        QVERIFY(f.runQueue() > 0);
        QCOMPARE(f.speech->CheckRow, 6);
        QCOMPARE(f.plays(), Syllables("yi1 qian1 er4 qian1 wu3"));
    }

    void checksOfAnEmptyListDoNothing() {
        click(f.child<QPushButton>("cmdPlay_0"));
        QVERIFY(!f.speech->IsReading());
        f.report2();
        menuItem("mReadAll")->trigger();
        SpeechFixture::clickHeader(f.tape(), 1);
        SpeechFixture::clickHeader(f.reportList(), 2);
        QVERIFY(!f.speech->IsReading());
        QVERIFY(f.plays().isEmpty());
        QCOMPARE(SpeechFixture::selectedRow(f.reportList()), 0);
        f.speech->ChkListWithSound(static_cast<CheckMode>(4));
        f.speech->ChkListWithSound(static_cast<CheckMode>(0));
        QCOMPARE(f.speech->checkMode(), CheckMode::WholeRows);
    }

    void closingStopsTheCheckAndTheNextUseReloadsHidden() {
        twoRows();
        f.report->ShowReport(10, 220, 696);
        Form2& window = f.report2();
        QVERIFY(window.isVisible());
        f.speech->ChkListWithSound(CheckMode::WholeRows);
        f.speech->Timer1_Timer();
        menuItem("mnuClose")->trigger();
        QVERIFY(!window.isVisible());
        QVERIFY(!f.speech->IsReading());
        QVERIFY(f.report->loadedForm() == nullptr);
        QCOMPARE(f.sound->stops(), 0);
        QCOMPARE(f.plays(), Syllables("yi1"));
        // The play button checks the tape without the window: the check reads the tape itself.
        click(f.child<QPushButton>("cmdPlay_0"));
        QVERIFY(f.report->loadedForm() == nullptr);
        QVERIFY(f.speech->QueueRunning());
        QCOMPARE(f.speech->CheckRow, 1);
        // The next use loads it again, hidden, with the whole tape, showing the row being read and then the
        // next.
        QCOMPARE(f.reportList()->topLevelItemCount(), 2);
        QVERIFY(!window.isVisible());
        QCOMPARE(f.reportList()->topLevelItem(1)->text(1), QStringLiteral("5-8"));
        QCOMPARE(SpeechFixture::selectedRow(f.reportList()), 1);
        QVERIFY(f.runQueue() > 0);
        QCOMPARE(SpeechFixture::selectedRow(f.reportList()), 2);
    }

    void showsBelowTheMainWindowAndFitsTheListToIt() {
        f.report->ShowReport(40, 260, 696);
        Form2& window = f.report2();
        QVERIFY(window.isVisible());
        QCOMPARE(window.frameGeometry().topLeft(), QPoint(40, 260));
        QCOMPARE(window.frameGeometry().width(), 696);
        window.resize(500, 300);
        QTRY_COMPARE(window.width(), 500);
        const QSize client = window.centralWidget()->size();
        QVERIFY(client.height() < 300);
        QTRY_COMPARE(f.reportList()->geometry(), QRect(0, 0, client.width() - 3, client.height() - 7));
        // Shown again, it is placed again.
        f.report->ShowReport(60, 280, 600);
        QTRY_COMPARE(window.frameGeometry().topLeft(), QPoint(60, 280));
        QTRY_COMPARE(window.frameGeometry().width(), 600);
    }

    void closingTheMainWindowUnloadsTheReport() {
        twoRows();
        f.report->ShowReport(0, 0, 696);
        f.speech->ChkListWithSound(CheckMode::WholeRows);
        f.form->close();
        QVERIFY(!f.speech->IsReading());
        QVERIFY(f.report->loadedForm() == nullptr);
        QVERIFY(!f.speech->voice().HasVoiceLibrary());
    }
};

QTEST_MAIN(SpeechWindowTest)
#include "speech_window_test.moc"
