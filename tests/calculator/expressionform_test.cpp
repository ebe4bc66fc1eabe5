// The calculator window driven as a user would: keys, answers to its boxes,
// timer ticks; voice and report calls are recorded.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

#include "calculator/messages.h"
#include "formfixture.h"

using namespace vantrell;
using platform::MessageAnswer;

// QtTest runs init before each slot and cleanup after it, so every scenario starts on a window
// just opened through the fixture. form, speech, report, dialogs, clipboard, parser and format,
// and the helpers such as calculate, type and press, come from FormFixture.
class ExpressionFormTest : public QObject, private FormFixture {
    Q_OBJECT

private Q_SLOTS:
    void init() { open(); }
    void cleanup() { close(); }

    // Besides the pixel layout, the recorded calls must be exactly one "load" of the voice
    // library. Opening the window therefore speaks nothing, and the library path is joined without
    // a doubled slash.
    void startsWithTheDesignedLayout() {
        QCOMPARE(form->size(), QSize(696, 200));
        QCOMPARE(entry()->geometry(), QRect(27, 33, 289, 20));
        QCOMPARE(tape()->geometry(), QRect(362, 13, 322, 155));
        QCOMPARE(tape()->headerItem()->text(0), QStringLiteral("   过程"));
        QCOMPARE(tape()->headerItem()->text(1), QStringLiteral("  结果"));
        QCOMPARE(tape()->columnWidth(0), 200);
        QCOMPARE(label("Label5")->text(), QStringLiteral("0"));
        QCOMPARE(format->DecimalPlaces, 2);
        QVERIFY(form->voiceLibraryPath().endsWith(QStringLiteral("/RESOURCE.dll")));
        QVERIFY(!form->voiceLibraryPath().contains(QStringLiteral("//")));
        QCOMPARE(speech->calls, std::vector<std::string>{"load " + form->voiceLibraryPath().toStdString()});
    }

    // Label5 takes the running total at once, while lblResult stays blank until Timer1 shows the
    // figure. "36.00" has five characters, so five ticks reveal it one prefix at a time and the
    // fifth tick stops the timer. Calls are cleared first, so only the ticks' own calls are
    // compared: one "sound start" per tick, then "read" after the last.
    void revealsTheResultOneCharacterPerTick() {
        calculate(QStringLiteral("12*3"));
        QCOMPARE(rows(), QStringList{QStringLiteral("12*3|36.00")});
        QCOMPARE(entry()->text(), QString());
        QCOMPARE(label("Label5")->text(), QStringLiteral("36.00"));
        QCOMPARE(label("lblResult")->text(), QString());
        QVERIFY(timer("Timer1")->isActive());
        QCOMPARE(timer("Timer1")->interval(), 50);

        speech->calls.clear();
        QStringList shown;
        for (int tick = 0; tick < 5; ++tick) {
            // Calling the slot directly steps the reveal without waiting the 50 ms interval.
            form->Timer1_Timer();
            shown << label("lblResult")->text();
        }
        QCOMPARE(shown, (QStringList{"3", "36", "36.", "36.0", "36.00"}));
        QVERIFY(!timer("Timer1")->isActive());
        const std::vector<std::string> expected{"sound start", "sound start", "sound start",
                                                "sound start", "sound start", "read"};
        QCOMPARE(speech->calls, expected);
        // The report follows the tape session itself: the window hands it nothing.
        QVERIFY(report->calls.empty());
    }

    void revealRunsOnItsTimer() {
        calculate(QStringLiteral("7"));
        // "7.00" needs four real ticks, about 200 ms at 50 ms each, well inside the 2000 ms
        // allowed; "read" must still come only once.
        QTRY_COMPARE_WITH_TIMEOUT(label("lblResult")->text(), QStringLiteral("7.00"), 2000);
        QCOMPARE(countOf(speech->calls, "read"), 1);
    }

    // Two ticks of "1234.00" are followed by a new calculation. Four ticks are exactly enough for
    // the four characters of "5.00", so the second reveal must start from nothing rather than
    // carry on from the first.
    void aNewCalculationRestartsTheReveal() {
        calculate(QStringLiteral("1234"));
        form->Timer1_Timer();
        form->Timer1_Timer();
        calculate(QStringLiteral("5"));
        for (int tick = 0; tick < 4; ++tick) form->Timer1_Timer();
        QCOMPARE(label("lblResult")->text(), QStringLiteral("5.00"));
    }

    // The warning count is the number of "check" calls. A second operator warns, except a minus
    // (read as a sign) or a point. A lone operator has nothing before it, and "=" is not treated
    // as an operator.
    void keysAreEchoedAndDoubleOperatorsWarned_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("warnings");
        QTest::newRow("plus then times") << "5+*" << 1;
        QTest::newRow("minus after an operator is a sign") << "5*-3" << 0;
        QTest::newRow("point after an operator") << "5+.5" << 0;
        QTest::newRow("slash after minus") << "5-/" << 1;
        QTest::newRow("plus plus") << "1++" << 1;
        QTest::newRow("single operator") << "*" << 0;
        QTest::newRow("equals is ordinary") << "12*3=" << 0;
    }
    // Comparing the entry text with the keys shows that a warned key is still inserted. Every key
    // yields exactly one "key " echo, found by its prefix, and the last echo must be the last key
    // typed.
    void keysAreEchoedAndDoubleOperatorsWarned() {
        QFETCH(QString, keys);
        QFETCH(int, warnings);
        type(keys);
        QCOMPARE(entry()->text(), keys);
        QCOMPARE(countOf(speech->calls, "check"), warnings);
        std::vector<std::string> echoed;
        for (const std::string& call : speech->calls) {
            if (call.rfind("key ", 0) == 0) echoed.push_back(call.substr(4));
        }
        QCOMPARE(static_cast<int>(echoed.size()), keys.size());
        QCOMPARE(QString::fromStdString(echoed.back()), keys.right(1));
    }

    // The calls from "5+" are cleared, so only the "*" key's calls remain: its echo first, then
    // the warning.
    void theWarningComesBetweenEchoAndInsertion() {
        type(QStringLiteral("5+"));
        speech->calls.clear();
        type(QStringLiteral("*"));
        const std::vector<std::string> expected{"key *", "check"};
        QCOMPARE(speech->calls, expected);
    }

    // With an empty entry, Return adds no row and shows no box. It also makes no voice call at
    // all, not even the error sound a release over an empty box gives.
    void enterOnAnEmptyBoxDoesNothing() {
        speech->calls.clear();
        press(Qt::Key_Return);
        QCOMPARE(tape()->topLevelItemCount(), 0);
        QVERIFY(dialogs->shown().empty());
        QVERIFY(speech->calls.empty());
    }

    // Each kind of refusal is told in the same box, in the engine's words, and
    // nothing reaches the tape.
    void everyRefusalIsToldInTheErrorBox_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("told");
        // The engine's refusals differ by wording: MOD by zero and a division by zero each have
        // their own message.
        QTest::newRow("division by zero") << QStringLiteral("5 MOD 0") << QStringLiteral("除数为零。");
        QTest::newRow("zero denominator") << QStringLiteral("1/0") << QStringLiteral("分母为零!");
        // 10^400 is beyond the largest double, about 1.8e308.
        QTest::newRow("overflow") << QStringLiteral("10^400") << QStringLiteral("数值溢出。");
        QTest::newRow("invalid argument") << QStringLiteral("sqr(-1)") << QStringLiteral("参数无效。");
        QTest::newRow("unknown name") << QStringLiteral("2*Rate") << QStringLiteral("常量名 Rate 不存在！");
        // 300 opening parentheses, 1, then 300 closing ones: a valid expression that is refused
        // only for its depth.
        QTest::newRow("too deep") << QString(300, QLatin1Char('(')) + QStringLiteral("1") +
                                         QString(300, QLatin1Char(')'))
                                  << QStringLiteral("算式嵌套太深。");
    }
    // setText skips the key echo. Each refusal must give exactly one critical box under the error
    // title and leave the tape empty.
    void everyRefusalIsToldInTheErrorBox() {
        QFETCH(QString, expression);
        QFETCH(QString, told);
        entry()->setText(expression);
        press(Qt::Key_Return);
        QCOMPARE(dialogs->shown().size(), size_t{1});
        QCOMPARE(QString::fromStdString(dialogs->shown()[0].text), told);
        QCOMPARE(dialogs->shown()[0].title, std::string(messages::kErrorTitle));
        QVERIFY(dialogs->shown()[0].icon == platform::MessageIcon::Critical);
        QCOMPARE(tape()->topLevelItemCount(), 0);
    }

    void aBadExpressionStaysForCorrection() {
        calculate(QStringLiteral("2+"));
        QCOMPARE(dialogs->shown().size(), size_t{1});
        QCOMPARE(dialogs->shown()[0].text, std::string("算式错误。"));
        QCOMPARE(dialogs->shown()[0].title, std::string(messages::kErrorTitle));
        QVERIFY(dialogs->shown()[0].icon == platform::MessageIcon::Critical);
        QCOMPARE(entry()->text(), QStringLiteral("2+"));
        QCOMPARE(tape()->topLevelItemCount(), 0);
        QCOMPARE(label("lblResult")->text(), QString());
        // A failed calculation does not touch LastResult, which keeps its starting 0.0.
        QCOMPARE(form->LastResult, 0.0);
        // The failed text is set aside selected, so a new figure replaces it; End
        // puts the caret after it for a correction, which is then recorded.
        QCOMPARE(entry()->selectedText(), QStringLiteral("2+"));
        // End drops the selection and moves the caret to the end, so "3" is appended instead of
        // replacing the text: "2+3" gives 5.00.
        press(Qt::Key_End);
        type(QStringLiteral("3"));
        press(Qt::Key_Return);
        QCOMPARE(rows(), QStringList{QStringLiteral("2+3|5.00")});
    }

    // Deleting "7" with Backspace leaves the box empty when the key is released: one error sound.
    // Backspace is echoed as the "\b" character. Left on the still-empty box sounds the error a
    // second time.
    void releasingAKeyOverAnEmptyBoxSoundsError() {
        type(QStringLiteral("7"));
        QCOMPARE(countOf(speech->calls, "sound error"), 0);
        press(Qt::Key_Backspace);
        QCOMPARE(countOf(speech->calls, "sound error"), 1);
        QCOMPARE(countOf(speech->calls, "key \b"), 1);
        press(Qt::Key_Left);
        QCOMPARE(countOf(speech->calls, "sound error"), 2);
        // Enter's release never does, though the calculation just emptied the box.
        speech->calls.clear();
        // calculate also empties the box, yet no error sound may follow.
        calculate(QStringLiteral("1"));
        QCOMPARE(countOf(speech->calls, "sound error"), 0);
    }

    // Escape must hide the window, send "close" to the report and end the voice calls with
    // "release".
    void escapeClosesTheWindow() {
        type(QStringLiteral("12"));
        press(Qt::Key_Escape);
        QVERIFY(!form->isVisible());
        QCOMPARE(report->calls, std::vector<std::string>{"close"});
        QCOMPARE(speech->calls.back(), std::string("release"));
    }

    // A subtotal row has a blank expression and sums only the figures since the previous subtotal.
    // 1000 + 2000 gives "St1=3000", written without grouping or decimals. After 5, the total is
    // 3005 while St2 is only 5. St3 has nothing under it, so it reads 0. Subtotals never add to
    // Label5, which stays 3005.00, and the new subtotal row becomes current.
    void subtotalsAreNumberedAndSumTheirRange() {
        calculate(QStringLiteral("1000"));
        calculate(QStringLiteral("2000"));
        press(Qt::Key_F10);
        QCOMPARE(form->TapeResults().last(), QStringLiteral("St1=3000"));
        QCOMPARE(form->TapeExpressions().last(), QString());
        QCOMPARE(label("Label5")->text(), QStringLiteral("3000.00"));
        QCOMPARE(form->GrandTotal, 3000.0);

        calculate(QStringLiteral("5"));
        QCOMPARE(label("Label5")->text(), QStringLiteral("3005.00"));
        press(Qt::Key_F10);
        QCOMPARE(form->TapeResults().last(), QStringLiteral("St2=5"));
        press(Qt::Key_F10);
        QCOMPARE(form->TapeResults().last(), QStringLiteral("St3=0"));
        QCOMPARE(tape()->currentItem(), tape()->topLevelItem(tape()->topLevelItemCount() - 1));
        QCOMPARE(label("Label5")->text(), QStringLiteral("3005.00"));
    }

    // F10 on an empty tape adds no row and leaves Label5 at its starting "0".
    void aSubtotalOnAnEmptyTapeDoesNothing() {
        press(Qt::Key_F10);
        QCOMPARE(tape()->topLevelItemCount(), 0);
        QCOMPARE(label("Label5")->text(), QStringLiteral("0"));
        // Released over the empty box.
        QCOMPARE(countOf(speech->calls, "sound error"), 1);
    }

    // Each 1/3 shows as 0.33, and the total is 0.99, not 1.00, because it adds the shown figures.
    // 2.675 is held as a double just under 2.675, yet it shows "2.68". Figures of a thousand or
    // more are grouped, as in "1,234.50".
    void theTotalAddsWhatTheTapeShows() {
        for (int i = 0; i < 3; ++i) calculate(QStringLiteral("1/3"));
        QCOMPARE(label("Label5")->text(), QStringLiteral("0.99"));
        calculate(QStringLiteral("2.675"));
        QCOMPARE(form->TapeResults().last(), QStringLiteral("2.68"));
        calculate(QStringLiteral("1234.5"));
        QCOMPARE(form->TapeResults().last(), QStringLiteral("1,234.50"));
    }

    // ClearQuestion carries the row count (2 here) and offers OK and Cancel. Cancel keeps both
    // rows. OK empties the tape and blanks both labels (not "0"), and subtotal numbering starts
    // again at St1.
    void clearAllAsksFirst() {
        calculate(QStringLiteral("1"));
        calculate(QStringLiteral("2"));
        dialogs->AnswerNext(MessageAnswer::Cancel);
        press(Qt::Key_F12);
        QCOMPARE(dialogs->shown().back().text, messages::ClearQuestion(2));
        QCOMPARE(dialogs->shown().back().text, std::string("清空纪录（共 2 行），全部数据将丢失，继续吗?"));
        QCOMPARE(dialogs->shown().back().title, std::string("提示"));
        QVERIFY(dialogs->shown().back().buttons == platform::MessageButtons::OkCancel);
        QCOMPARE(tape()->topLevelItemCount(), 2);

        dialogs->AnswerNext(MessageAnswer::Ok);
        press(Qt::Key_F12);
        QCOMPARE(tape()->topLevelItemCount(), 0);
        QCOMPARE(label("Label5")->text(), QString());
        QCOMPARE(label("lblResult")->text(), QString());
        // Numbering starts again after a clear.
        calculate(QStringLiteral("4"));
        press(Qt::Key_F10);
        QCOMPARE(form->TapeResults().last(), QStringLiteral("St1=4"));
    }

    // The tape is 1, 2, St1=3, 3, St2=3, and row index 1 ("2") is selected. The question numbers
    // it from one: row 2. On Yes the tape is emptied and Timer2 rebuilds it one row per 50 ms
    // tick. The rebuild recomputes St1 as 1 and the total as 1 + 3 = 4.00.
    void deletingAMiddleRowRebuildsTheTape() {
        calculate(QStringLiteral("1"));
        calculate(QStringLiteral("2"));
        press(Qt::Key_F10);
        calculate(QStringLiteral("3"));
        press(Qt::Key_F10);
        while (timer("Timer1")->isActive()) form->Timer1_Timer();
        tape()->setCurrentItem(tape()->topLevelItem(1));

        dialogs->AnswerNext(MessageAnswer::Yes);
        press(Qt::Key_F11);
        QCOMPARE(dialogs->shown().back().text,
                 std::string("删除第 2 行（2 = 2.00），总计结果将更新，确定吗？"));
        QVERIFY(form->replaying());
        QCOMPARE(tape()->topLevelItemCount(), 0);
        QVERIFY(timer("Timer2")->isActive());
        QCOMPARE(timer("Timer2")->interval(), 50);

        // One row comes back per tick.
        for (int tick = 1; tick <= 4; ++tick) {
            form->Timer2_Timer();
            QCOMPARE(tape()->topLevelItemCount(), tick);
        }
        replayToEnd();
        QVERIFY(!form->replaying());
        QCOMPARE(rows(), (QStringList{"1|1.00", "|St1=1", "3|3.00", "|St2=3"}));
        QCOMPARE(label("Label5")->text(), QStringLiteral("4.00"));
        QCOMPARE(entry()->text(), QString());
        QVERIFY(!timer("Timer1")->isActive());
    }

    // No on the delete question leaves the tape as it was and starts no rebuild.
    void deletingIsRefusedByNo() {
        calculate(QStringLiteral("1"));
        dialogs->AnswerNext(MessageAnswer::No);
        press(Qt::Key_F11);
        QCOMPARE(rows(), QStringList{QStringLiteral("1|1.00")});
        QVERIFY(!form->replaying());
    }

    // Whatever the answer to clearing, an empty tape shows no total and no result.
    void deletingTheOnlyRowAsksToClear() {
        // Yes deletes the only row, and a clear question follows (ClearQuestion(0)). Even when it
        // is cancelled the tape is empty and both labels blank; the next figure, 9, still sets the
        // total.
        calculate(QStringLiteral("702.34"));
        revealToEnd();
        dialogs->AnswerNext(MessageAnswer::Yes);
        dialogs->AnswerNext(MessageAnswer::Cancel);
        press(Qt::Key_F11);
        QCOMPARE(dialogs->shown().back().text, messages::ClearQuestion(0));
        QCOMPARE(tape()->topLevelItemCount(), 0);
        QCOMPARE(label("Label5")->text(), QString());
        QCOMPARE(label("lblResult")->text(), QString());
        // Later results still show.
        calculate(QStringLiteral("9"));
        QCOMPARE(label("Label5")->text(), QStringLiteral("9.00"));
    }

    // Deleting "1" owes 2, 3 and 4. Two ticks bring back 2 and 3. Deleting "2" while 4 is still
    // owed must lose neither "4" nor "3".
    void aDeleteDuringARebuildKeepsThePendingRows() {
        for (const char* figure : {"1", "2", "3", "4"}) calculate(QString::fromLatin1(figure));
        tape()->setCurrentItem(tape()->topLevelItem(0));
        dialogs->AnswerNext(MessageAnswer::Yes);
        press(Qt::Key_F11);
        form->Timer2_Timer();
        form->Timer2_Timer();  // "2" and "3" are back, "4" still pending
        tape()->setCurrentItem(tape()->topLevelItem(0));
        dialogs->AnswerNext(MessageAnswer::Yes);
        press(Qt::Key_F11);
        replayToEnd();
        QCOMPARE(rows(), (QStringList{"3|3.00", "4|4.00"}));
    }

    // Only one row is on screen, but "3" is still owed. So deleting "2" asks no clear question:
    // exactly two boxes (the two deletes) are shown, and the queued Ok goes unused.
    void deletingTheOnlyRowBackDuringARebuildKeepsTheRowsStillOwed() {
        for (const char* figure : {"1", "2", "3"}) calculate(QString::fromLatin1(figure));
        tape()->setCurrentItem(tape()->topLevelItem(0));
        dialogs->AnswerNext(MessageAnswer::Yes);
        press(Qt::Key_F11);
        form->Timer2_Timer();  // "2" is back, "3" still owed
        tape()->setCurrentItem(tape()->topLevelItem(0));
        dialogs->AnswerNext(MessageAnswer::Yes);
        // Were the tape offered for clearing, this user would agree.
        dialogs->AnswerNext(MessageAnswer::Ok);
        press(Qt::Key_F11);
        QCOMPARE(dialogs->shown().size(), size_t{2});
        QCOMPARE(dialogs->shown().back().text, messages::DeleteQuestion(1, "2", "2.00"));
        replayToEnd();
        QCOMPARE(rows(), QStringList{QStringLiteral("3|3.00")});
        QCOMPARE(label("Label5")->text(), QStringLiteral("3.00"));
    }

    // Here the rebuild owes nothing, so deleting its one row does ask to clear. The rebuild ends
    // and the tape stays empty.
    void deletingTheLastRowOfARebuildStillAsksToClear() {
        calculate(QStringLiteral("1"));
        calculate(QStringLiteral("2"));
        tape()->setCurrentItem(tape()->topLevelItem(0));
        dialogs->AnswerNext(MessageAnswer::Yes);
        press(Qt::Key_F11);
        form->Timer2_Timer();  // "2" is back and nothing is owed
        tape()->setCurrentItem(tape()->topLevelItem(0));
        dialogs->AnswerNext(MessageAnswer::Yes);
        dialogs->AnswerNext(MessageAnswer::Ok);
        press(Qt::Key_F11);
        QCOMPARE(dialogs->shown().back().text, messages::ClearQuestion(0));
        QVERIFY(!form->replaying());
        QCOMPARE(tape()->topLevelItemCount(), 0);
        QCOMPARE(label("Label5")->text(), QString());
    }

    // The one figure goes and only its subtotal is left: the rebuild leaves
    // that out, and the total must not go on showing the deleted figure.
    void deletingTheOnlyFigureUnderASubtotalEmptiesTheTotal() {
        // The tape is 5 and St1=5. Clicking DeleteOne in lblListGroup deletes row 0 just as F11
        // does, the rebuild drops the subtotal left alone, and GrandTotal falls to 0.
        calculate(QStringLiteral("5"));
        press(Qt::Key_F10);
        QCOMPARE(label("Label5")->text(), QStringLiteral("5.00"));
        tape()->setCurrentItem(tape()->topLevelItem(0));
        dialogs->AnswerNext(MessageAnswer::Yes);
        form->lblListGroup_Click(static_cast<int>(TapeButton::DeleteOne));
        replayToEnd();
        QCOMPARE(tape()->topLevelItemCount(), 0);
        QCOMPARE(label("Label5")->text(), QString());
        QCOMPARE(form->GrandTotal, 0.0);
        // The next figure starts a new total.
        calculate(QStringLiteral("2"));
        QCOMPARE(label("Label5")->text(), QStringLiteral("2.00"));
    }

    // A rebuild re-evaluates every row; one whose constant was deleted since
    // is told about once and keeps the figure it had, and so does its subtotal.
    void aRowThatNoLongerEvaluatesKeepsItsFigureThroughARebuild() {
        // AddConstant and RemoveConstant are both expected to return false in this scenario.
        QVERIFY(!parser->AddConstant("A", 13.8));
        calculate(QStringLiteral("A*2"));
        calculate(QStringLiteral("5"));
        press(Qt::Key_F10);
        calculate(QStringLiteral("7"));
        QVERIFY(!parser->RemoveConstant("A"));
        const std::size_t before = dialogs->shown().size();

        // The tape is A*2=27.60, 5, St1=32.6 and 7, and row 3 ("7") is deleted. Re-evaluating A*2
        // fails, so it keeps 27.60, and St1 stays 27.6 + 5 = 32.6.
        tape()->setCurrentItem(tape()->topLevelItem(3));
        dialogs->AnswerNext(MessageAnswer::Yes);
        form->lblListGroup_Click(static_cast<int>(TapeButton::DeleteOne));
        replayToEnd();
        QCOMPARE(rows(), (QStringList{"A*2|27.60", "5|5.00", "|St1=32.6"}));
        QCOMPARE(label("Label5")->text(), QStringLiteral("32.60"));
        QCOMPARE(dialogs->shown().size(), before + 2);  // the delete's question, then the missing constant
        QVERIFY(dialogs->shown().back().text.find('A') != std::string::npos);
    }

    // The edit slot returns false when it accepts the edit. The rebuild starts later from the
    // event loop, which is why QTRY waits for it. The result is 10*2 = 20 and St1 = 20 + 2 = 22.
    void editingARowRecalculatesTheTape() {
        calculate(QStringLiteral("1"));
        calculate(QStringLiteral("2"));
        press(Qt::Key_F10);
        dialogs->AnswerNext(MessageAnswer::Yes);
        tape()->setCurrentItem(tape()->topLevelItem(0));
        QVERIFY(!form->ListView1_AfterLabelEdit(tape()->topLevelItem(0), QStringLiteral("10*2")));
        QTRY_VERIFY(form->replaying());
        replayToEnd();
        QCOMPARE(rows(), (QStringList{"10*2|20.00", "2|2.00", "|St1=22"}));
        QCOMPARE(label("Label5")->text(), QStringLiteral("22.00"));
    }

    // After an edit or a delete the row acted on (or the one now in its place) stays selected.
    void theRowActedOnStaysSelected() {
        // Edit row 1 to 20, then delete it with F11, leaving 1, 3, 4 with "3" current in its
        // place. Then delete the last row, "4": the current row becomes the new last row, "3"
        // again.
        for (const char* figure : {"1", "2", "3", "4"}) calculate(QString::fromLatin1(figure));
        const auto current = [this] {
            return tape()->currentItem() ? tape()->currentItem()->text(0) : QString();
        };
        dialogs->AnswerNext(MessageAnswer::Yes);
        tape()->setCurrentItem(tape()->topLevelItem(1));
        QVERIFY(!form->ListView1_AfterLabelEdit(tape()->topLevelItem(1), QStringLiteral("20")));
        QTRY_VERIFY(form->replaying());
        replayToEnd();
        QCOMPARE(current(), QStringLiteral("20"));
        dialogs->AnswerNext(MessageAnswer::Yes);
        press(Qt::Key_F11);
        replayToEnd();
        QCOMPARE(form->TapeExpressions(), (QStringList{"1", "3", "4"}));
        QCOMPARE(current(), QStringLiteral("3"));
        tape()->setCurrentItem(tape()->topLevelItem(2));
        dialogs->AnswerNext(MessageAnswer::Yes);
        press(Qt::Key_F11);
        replayToEnd();
        QCOMPARE(current(), QStringLiteral("3"));
    }

    // A calculator's keys reach its entry from the tape; Ctrl+C there copies
    // the row; the right-click menu has 复制 highlighted, so Enter copies.
    void keysOnTheTape() {
        // Keys typed on the tape reach the entry. Ctrl+C copies the current row as
        // "expression=result". The copy menu, MMcopy, opens on a right-click with mCopy already
        // active, so Return copies the row a second time.
        calculate(QStringLiteral("5"));
        QTest::keyClicks(tape(), QStringLiteral("12+3"));
        QCOMPARE(entry()->text(), QStringLiteral("12+3"));
        tape()->setCurrentItem(tape()->topLevelItem(0));
        QTest::keyClick(tape(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->texts, std::vector<std::string>{"5=5.00"});
        const QRect row = tape()->visualItemRect(tape()->topLevelItem(0));
        QTest::mouseClick(tape()->viewport(), Qt::RightButton, {}, row.center());
        auto* menu = form->findChild<QMenu*>(QStringLiteral("MMcopy"));
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(menu->activeAction() != nullptr);
        QCOMPARE(menu->activeAction()->objectName(), QStringLiteral("mCopy"));
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(clipboard->texts.size(), size_t{2});
        QCOMPARE(clipboard->texts.back(), std::string("5=5.00"));
    }

    // A pasted column becomes a row a line; a line that fails stops it with its
    // error and stays in the entry with the lines after it; tabs read as blanks.
    void aPastedColumnBecomesRows() {
        // Empty and whitespace-only lines are skipped and "100" becomes a row. "2+" fails with one
        // box and, with the lines after it, stays in the entry; the trailing tab after 45.60 is
        // gone. Entering them adds three rows: 100 + 2 + 45.60 + 12 = 159.60.
        QGuiApplication::clipboard()->setText(QStringLiteral("100\r\n\n  \n2+\n45.60\t\n12\n"));
        entry()->paste();
        QTRY_COMPARE(form->TapeExpressions(), QStringList{QStringLiteral("100")});
        QCOMPARE(dialogs->shown().size(), size_t{1});
        QCOMPARE(entry()->text(), QStringLiteral("2+\n45.60\n12"));
        entry()->setText(QStringLiteral("2\n45.60\n12"));
        press(Qt::Key_Return);
        QCOMPARE(form->TapeExpressions(), (QStringList{"100", "2", "45.60", "12"}));
        QCOMPARE(entry()->text(), QString());
        QCOMPARE(label("Label5")->text(), QStringLiteral("159.60"));

        // A single line is not evaluated. Its tabs become spaces and the row count stays 4. QTRY
        // is used because the paste is handled later from the event loop.
        QGuiApplication::clipboard()->setText(QStringLiteral("3\t+\t4"));
        entry()->paste();
        QTRY_COMPARE(entry()->text(), QStringLiteral("3 + 4"));
        QCOMPARE(form->TapeExpressions().size(), 4);
    }

    // The slot returns true when it refuses an edit: once on No, once on Yes with a failing "2+".
    // processEvents lets any deferred rebuild start; none may.
    void rejectedEditsKeepTheOldText() {
        calculate(QStringLiteral("1"));
        QTreeWidgetItem* row = tape()->topLevelItem(0);
        dialogs->AnswerNext(MessageAnswer::No);
        QVERIFY(form->ListView1_AfterLabelEdit(row, QStringLiteral("5")));
        dialogs->AnswerNext(MessageAnswer::Yes);
        QVERIFY(form->ListView1_AfterLabelEdit(row, QStringLiteral("2+")));
        QCOMPARE(dialogs->shown().back().text, std::string("算式错误。"));
        QCoreApplication::processEvents();
        QVERIFY(!form->replaying());
        QCOMPARE(rows(), QStringList{QStringLiteral("1|1.00")});
    }

    // The real in-place editor is used. Return commits it through the same question, and exactly
    // one box is shown.
    void editingInPlaceGoesThroughTheQuestion() {
        calculate(QStringLiteral("6"));
        QTreeWidgetItem* row = tape()->topLevelItem(0);
        tape()->setFocus();
        tape()->editItem(row, 0);
        auto* editor = tape()->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        editor->setText(QStringLiteral("6*7"));
        dialogs->AnswerNext(MessageAnswer::Yes);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(form->replaying());
        replayToEnd();
        QCOMPARE(rows(), QStringList{QStringLiteral("6*7|42.00")});
        QCOMPARE(dialogs->shown().size(), size_t{1});
    }

    // ---- What hurried hands do ----

    void aTapeCommandFinishesAnOpenEditFirst() {
        // A delete clicked while the middle row's edit is open first commits the edit. Its
        // question comes first, then the delete's, which names row 2 with the edited "20" and
        // "20.00". The result is 1 + 3 = 4.00.
        calculate(QStringLiteral("1"));
        calculate(QStringLiteral("2"));
        calculate(QStringLiteral("3"));
        revealToEnd();
        QTreeWidgetItem* middle = tape()->topLevelItem(1);
        tape()->setCurrentItem(middle);
        tape()->setFocus();
        tape()->editItem(middle, 0);
        auto* editor = tape()->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        editor->setText(QStringLiteral("20"));
        // The edit is answered first, then the delete, one question at a time.
        dialogs->AnswerNext(MessageAnswer::Yes);
        dialogs->AnswerNext(MessageAnswer::Yes);
        form->lblListGroup_Click(static_cast<int>(TapeButton::DeleteOne));
        QCOMPARE(dialogs->shown().size(), size_t{2});
        QCOMPARE(dialogs->shown()[0].text, std::string(messages::kEditQuestion));
        QCOMPARE(dialogs->shown()[1].text, messages::DeleteQuestion(2, "20", "20.00"));
        QCoreApplication::processEvents();
        replayToEnd();
        QCOMPARE(rows(), (QStringList{"1|1.00", "3|3.00"}));
        QCOMPARE(label("Label5")->text(), QStringLiteral("4.00"));
    }

    void aLongPastedExpressionIsEvaluatedWhole() {
        // The text is "1" and 49,999 "+1" pairs, 99,999 characters. That is beyond QLineEdit's
        // default maximum length of 32767, so the entry must keep every character, and the sum
        // shows grouped as 50,000.00.
        QString ones = QStringLiteral("1");
        for (int i = 1; i < 50000; ++i) ones += QStringLiteral("+1");
        entry()->setText(ones);
        QCOMPARE(entry()->text().size(), ones.size());
        press(Qt::Key_Return);
        QCOMPARE(form->TapeResults(), QStringList{QStringLiteral("50,000.00")});
    }

    void aFailedCalculationStopsThePreviousReveal() {
        // After one tick of a reveal, a failing calculation must stop Timer1 and blank the partly
        // shown result.
        calculate(QStringLiteral("123456*789"));
        form->Timer1_Timer();
        QVERIFY(!label("lblResult")->text().isEmpty());
        dialogs->AnswerNext(MessageAnswer::Ok);
        calculate(QStringLiteral("1/0"));
        QCOMPARE(dialogs->shown().back().text, std::string("分母为零!"));
        QVERIFY(!timer("Timer1")->isActive());
        QCOMPARE(label("lblResult")->text(), QString());
    }

    void typingDuringARebuildStaysTheUsers() {
        // Rows 1 to 60 are shown, then "1" is deleted. Five times, "1234" is typed in two halves
        // with a rebuild tick between them and entered, and it must arrive whole. That gives 59 +
        // 5 = 64 rows, and 60 * 61 / 2 - 1 = 1829 for the old figures.
        for (int i = 1; i <= 60; ++i) calculate(QString::number(i));
        revealToEnd();
        tape()->setCurrentItem(tape()->topLevelItem(0));
        dialogs->AnswerNext(MessageAnswer::Yes);
        press(Qt::Key_F11);
        for (int entered = 0; entered < 5; ++entered) {
            form->Timer2_Timer();
            type(QStringLiteral("12"));
            form->Timer2_Timer();
            type(QStringLiteral("34"));
            press(Qt::Key_Return);
        }
        replayToEnd();
        const QStringList results = form->TapeResults();
        QCOMPARE(results.size(), 64);
        QCOMPARE(results.count(QStringLiteral("1,234.00")), 5);
        // 2 + 3 + ... + 60, and five times 1234.
        QCOMPARE(form->GrandTotal, 1829.0 + 5 * 1234.0);
    }

    void theRowTheUserChoseDuringARebuildIsTheOneDeleted() {
        // "5" (row 4) is selected and deleted. After two ticks the user picks row 0 ("1"), and the
        // next tick's arriving row must not move that choice. The second delete then removes "1",
        // leaving 2, 3 and 4.
        for (const char* figure : {"1", "2", "3", "4", "5"}) calculate(QString::fromLatin1(figure));
        tape()->setCurrentItem(tape()->topLevelItem(4));
        dialogs->AnswerNext(MessageAnswer::Yes);
        press(Qt::Key_F11);
        form->Timer2_Timer();
        form->Timer2_Timer();
        tape()->setCurrentItem(tape()->topLevelItem(0));
        form->Timer2_Timer();  // a row comes back, the choice stays
        QCOMPARE(tape()->currentItem(), tape()->topLevelItem(0));
        dialogs->AnswerNext(MessageAnswer::Yes);
        press(Qt::Key_F11);
        replayToEnd();
        QCOMPARE(rows(), (QStringList{"2|2.00", "3|3.00", "4|4.00"}));
    }

    void aTotalBeyondTheRangeShowsTheOverflowMessage() {
        // Each 10^308 fits in a double, but their sum, 2e308, does not. The total and its subtotal
        // therefore show the overflow message, mnuConvertE puts "#Error#" in Label2, and
        // mnuConvertC refuses with its message.
        calculate(QStringLiteral("10^308"));
        calculate(QStringLiteral("10^308"));
        QCOMPARE(label("Label5")->text(), QStringLiteral("数值溢出。"));
        press(Qt::Key_F10);
        QCOMPARE(form->TapeResults().last(), QStringLiteral("St1=数值溢出。"));
        form->mnuConvertE_Click();
        QCOMPARE(label("Label2")->text(), QStringLiteral("#Error#"));
        form->mnuConvertC_Click();
        QCOMPARE(dialogs->shown().back().text, std::string("只能转换16位以下的数值。"));
    }

    void figuresAreNeverHiddenOrOverlapped() {
        // Thirty large products and a 16-digit figure make the tape scroll. The result column must
        // still end inside the viewport, be wider than the grouped 16-digit figure, and the total
        // must fit Label5's contents.
        for (int i = 0; i < 30; ++i) calculate(QStringLiteral("123456789012.34*%1").arg(i + 1));
        calculate(QStringLiteral("1000000000000001"));
        revealToEnd();
        QVERIFY(tape()->verticalScrollBar()->isVisible());
        const int resultRight = tape()->header()->sectionViewportPosition(1) + tape()->columnWidth(1);
        QVERIFY2(resultRight <= tape()->viewport()->width(), qPrintable(QString::number(resultRight)));
        const QString widest = QStringLiteral("1,000,000,000,000,001.00");
        QVERIFY(tape()->columnWidth(1) > tape()->fontMetrics().horizontalAdvance(widest));
        QLabel* total = label("Label5");
        QVERIFY(total->fontMetrics().horizontalAdvance(total->text()) <= total->contentsRect().width());
    }

    void keepingAndPrintingWaitForAFirstRow() {
        // Both actions use the standard Save and Print shortcuts. They stay disabled until the
        // first row and are disabled again after clearing.
        auto* keep = form->findChild<QAction*>(QStringLiteral("mnuExportTape"));
        auto* print = form->findChild<QAction*>(QStringLiteral("mnuPrintTape"));
        QVERIFY(keep != nullptr && print != nullptr);
        QCOMPARE(keep->shortcut(), QKeySequence(QKeySequence::Save));
        QCOMPARE(print->shortcut(), QKeySequence(QKeySequence::Print));
        QVERIFY(!keep->isEnabled() && !print->isEnabled());
        calculate(QStringLiteral("7"));
        QVERIFY(keep->isEnabled() && print->isEnabled());
        dialogs->AnswerNext(MessageAnswer::Ok);
        press(Qt::Key_F12);
        QVERIFY(!keep->isEnabled() && !print->isEnabled());
    }

    void theVoiceControlsTellTheVoice() {
        // The filter keeps only the switch, read, check and play calls. Two clicks on lblSpeak1
        // turn key speech off and back on, lblSpeak2 turns result speech off, and Option2 makes
        // "read digits". cmdPlay_0 on an empty tape makes no call. With a row, cmdPlay_0 and then
        // cmdPlay_1 give "check start" and "check stop".
        auto* keySwitch = form->findChild<QLabel*>(QStringLiteral("lblSpeak1"));
        auto* resultSwitch = form->findChild<QLabel*>(QStringLiteral("lblSpeak2"));
        QTest::mouseClick(keySwitch, Qt::LeftButton);
        QTest::mouseClick(keySwitch, Qt::LeftButton);
        QTest::mouseClick(resultSwitch, Qt::LeftButton);
        form->findChild<QRadioButton*>(QStringLiteral("Option2"))->click();
        form->findChild<QPushButton*>(QStringLiteral("cmdPlay_0"))->click();  // an empty tape: nothing
        calculate(QStringLiteral("1"));
        form->findChild<QPushButton*>(QStringLiteral("cmdPlay_0"))->click();
        form->findChild<QPushButton*>(QStringLiteral("cmdPlay_1"))->click();
        std::vector<std::string> told;
        for (const std::string& call : speech->calls) {
            if (call.find("speech") != std::string::npos || call.starts_with("read ") ||
                call.starts_with("check"))
                told.push_back(call);
        }
        const std::vector<std::string> expected{"key speech off", "key speech on", "result speech off",
                                                "read digits",    "check start",   "check stop"};
        QCOMPARE(told, expected);
    }

    void columnClicksStartTheVoiceCheck() {
        // A header click on an empty tape reports nothing. With one row, each click reports its
        // own "check" call and sends "single off" to the voice.
        tape()->header()->sectionClicked(0);
        QVERIFY(report->calls.empty());
        calculate(QStringLiteral("1"));
        tape()->header()->sectionClicked(0);
        tape()->header()->sectionClicked(1);
        const std::vector<std::string> expected{"check 2", "check 3"};
        QCOMPARE(report->calls, expected);
        QCOMPARE(countOf(speech->calls, "single off"), 2);
    }

    void aParkedWindowMirrorsTheEntryInItsCaption() {
        // The window is moved almost off the right edge of the screen. Where the platform pulls it
        // back, the test is skipped; otherwise the caption follows the entry, then
        // "expression=result", then the subtotal.
        const int screenWidth = form->screen()->geometry().width();
        form->move(screenWidth - 2, 0);
        QCoreApplication::processEvents();
        if (form->frameGeometry().x() <= screenWidth - 4) QSKIP("this platform keeps windows on screen");
        type(QStringLiteral("12*3"));
        QCOMPARE(form->windowTitle(), QStringLiteral("12*3"));
        press(Qt::Key_Return);
        QCOMPARE(form->windowTitle(), QStringLiteral("12*3=36.00"));
        press(Qt::Key_F10);
        QCOMPARE(form->windowTitle(), QStringLiteral("小计1=36"));
    }
};

// QTEST_MAIN provides the full application object the widgets need, unlike the GUI-less main used
// for the instance test.
QTEST_MAIN(ExpressionFormTest)
#include "expressionform_test.moc"
