// Number formats, the total in words, copying, and the window's face: hover,
// layouts, background, clock label and closing.
#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>

#include "formfixture.h"

using namespace vantrell;

class FormatsFrameTest : public QObject, private FormFixture {
    Q_OBJECT

    QAction* action(const char* name) {
        // Menus are built lazily, so `findChild` would find no action until `ensureMenus` has run;
        // `menusAreBuiltWhenFirstWanted` checks that no menu exists at start-up.
        form->ensureMenus();
        return form->findChild<QAction*>(QString::fromLatin1(name));
    }
    // Same lazy build as `action`, so a menu can be looked up by name before anything has opened
    // it.
    QMenu* menu(const char* name) {
        form->ensureMenus();
        return form->findChild<QMenu*>(QString::fromLatin1(name));
    }
    // Strips are looked up by object name, so index 8 looks for "lblGroup_8"; `tapeStrip` does the
    // same with the "lblListGroup_" prefix.
    QLabel* strip(int index) { return form->findChild<QLabel*>(QStringLiteral("lblGroup_%1").arg(index)); }
    QLabel* tapeStrip(int index) {
        return form->findChild<QLabel*>(QStringLiteral("lblListGroup_%1").arg(index));
    }
    QWidget* shape(const char* name) { return form->findChild<QWidget*>(QString::fromLatin1(name)); }
    // Only a press is sent, with no release: the tests expect the copy menu to open on the press
    // itself.
    void rightClick(QWidget* widget, QPoint at = QPoint(5, 5)) {
        QTest::mousePress(widget, Qt::RightButton, Qt::NoModifier, at);
    }
    // True only when the words panel has hidden both the label and the result it covers; `Label2`
    // carries the words themselves.
    bool wordsShown() { return !label("Label1")->isVisible() && !label("lblResult")->isVisible(); }
    // Press, go `by` with the left button held, release: a drag, or a trembling
    // click. The pointer's screen position does not follow the window.
    void pressMoveRelease(QWidget* widget, QPoint from, QPoint by) {
        // The screen origin is taken once, before the press, and each step is mapped back through
        // the widget's current position. If the window has already moved under the pointer, the
        // local coordinates sent shrink by the same amount.
        const QPoint origin = widget->mapToGlobal(from);
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
        // Two moves are sent, half way and then the full way: by = (40, 30) gives (20, 15) and
        // then (40, 30), so a threshold check sees both a short step and the full one.
        for (const QPoint step : {by / 2, by}) {
            const QPoint global = origin + step;
            // The event's own button is NoButton while its buttons state holds LeftButton, which
            // is how a move with the left button held is reported.
            QMouseEvent move(QEvent::MouseMove, QPointF(widget->mapFromGlobal(global)), QPointF(global),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &move);
        }
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, widget->mapFromGlobal(origin + by));
    }
    // The one-line window: the entry and the result side by side at the screen's top.
    void checkMiniWindow() {
        // The entry is 289 wide and the result starts at x = 289, so the two sit flush with no gap
        // between them.
        QCOMPARE(form->size(), QSize(566, 20));
        QCOMPARE(form->pos(), QPoint(20, 0));
        QCOMPARE(entry()->geometry(), QRect(0, 0, 289, 20));
        QVERIFY(entry()->isVisible());
        QCOMPARE(label("lblResult")->pos(), QPoint(289, 0));
        QVERIFY(label("lblResult")->isVisible());
        QVERIFY(!tape()->isVisible());
    }

private Q_SLOTS:
    // Runs around every test function and every data row, so each case starts from a freshly
    // opened form with an empty tape.
    void init() { open(); }
    void cleanup() { close(); }

    // Each row gives the menu action to trigger (empty keeps the start-up format), the sum typed,
    // and the expected result label, last tape row and total. At start-up the result shows 2
    // decimals without separators, while the tape row adds thousands separators.
    void formatsDecideEachText_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("tapeText");
        QTest::addColumn<QString>("total");
        QTest::newRow("start-up") << ""
                                  << "1234.5"
                                  << "1234.50"
                                  << "1,234.50"
                                  << "1234.50";
        QTest::newRow("8 decimals") << "mDeci8"
                                    << "1/3"
                                    << "0.33333333"
                                    << "0.33333333"
                                    << "0.33333333";
        // With 0 decimals, 2.5 is shown as 3 in all three places.
        QTest::newRow("0 decimals") << "mDeci0"
                                    << "2.5"
                                    << "3"
                                    << "3"
                                    << "3";
        // Scientific affects only the result label. The tape row keeps the general form with
        // separators, and the total shows 123456789 with no decimals at all.
        QTest::newRow("scientific") << "mnuScience"
                                    << "123456789"
                                    << "1.234568E+08"
                                    << "123,456,789.00"
                                    << "123456789";
        QTest::newRow("thousands") << "mnuThousand"
                                   << "1234.5"
                                   << "1,234.50"
                                   << "1,234.50"
                                   << "1,234.50";
    }
    void formatsDecideEachText() {
        QFETCH(QString, choice);
        QFETCH(QString, expression);
        QFETCH(QString, result);
        QFETCH(QString, tapeText);
        QFETCH(QString, total);
        // The `constData` pointer lives only until the end of this statement, which is long enough
        // for `action` to build its QString from it.
        if (!choice.isEmpty()) action(choice.toLatin1().constData())->trigger();
        calculate(expression);
        revealToEnd();
        QCOMPARE(label("lblResult")->text(), result);
        // `TapeResults` gives the second column of the tape, one string per row; the last entry is
        // the row just added.
        QCOMPARE(form->TapeResults().last(), tapeText);
        QCOMPARE(label("Label5")->text(), total);
    }

    void decimalsAreShownOnTheirLabel() {
        // `Label3` shows the decimal count, which is 2 at start-up.
        QCOMPARE(label("Label3")->text(), QStringLiteral("小数位:2"));
        action("mDeci8")->trigger();
        QCOMPARE(label("Label3")->text(), QStringLiteral("小数位:8"));
        // Besides the label, the shared `format` object holds the new count.
        QCOMPARE(format->DecimalPlaces, 8);
    }

    void choosingDecimalsReturnsToTheGeneralFormat() {
        // Scientific is chosen first so that the later check can prove that the click on `Label3`
        // switched back to General.
        action("mnuScience")->trigger();
        QCOMPARE(format->mode, FormatMode::Scientific);
        QTest::mouseClick(label("Label3"), Qt::LeftButton);
        // Polled with QTRY rather than checked at once, so the popup is given time to appear.
        QTRY_VERIFY(menu("mnuNormal")->isVisible());
        QCOMPARE(format->mode, FormatMode::General);
        // The popup offers exactly four choices, in the order 0, 2, 4 and 8 decimals.
        const QStringList captions{"保留 0 位", "保留 2 位", "保留 4 位", "保留 8 位"};
        QStringList shown;
        for (QAction* item : menu("mnuNormal")->actions()) shown << item->text();
        QCOMPARE(shown, captions);
        // The popup is hidden so that no open menu is left behind for `cleanup`.
        menu("mnuNormal")->hide();
    }

    // Rows, subtotals, the total and the result follow the decimals chosen,
    // also after an undo; the format changes the total and the result.
    void whatIsShownFollowsTheChosenDecimalsAndFormat() {
        // Rows added: 1/3, 2, then the F10 subtotal St1 = 2.3333 and 18776.48. The total is 1/3 +
        // 2 + 18776.48 = 18778.81333…, which shows as 18778.8133 at 4 decimals and 18778.81 at 2.
        calculate(QStringLiteral("1/3"));
        calculate(QStringLiteral("2"));
        QTest::keyClick(entry(), Qt::Key_F10);
        calculate(QStringLiteral("18776.48"));
        revealToEnd();
        form->ensureMenus();
        action("mDeci4")->trigger();
        // Changing the decimals rewrites rows that are already on the tape, the subtotal row
        // included. Only the tape rows carry thousands separators here.
        QCOMPARE(form->TapeResults(), (QStringList{"0.3333", "2.0000", "St1=2.3333", "18,776.4800"}));
        QCOMPARE(label("Label5")->text(), QStringLiteral("18778.8133"));
        QCOMPARE(label("lblResult")->text(), QStringLiteral("18776.4800"));
        action("mDeci2")->trigger();
        QCOMPARE(form->TapeResults(), (QStringList{"0.33", "2.00", "St1=2.33", "18,776.48"}));
        QCOMPARE(label("Label5")->text(), QStringLiteral("18778.81"));
        // Ctrl+Z removes the last row, leaving 1/3 + 2 as the total.
        QTest::keyClick(entry(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->TapeResults(), (QStringList{"0.33", "2.00", "St1=2.33"}));
        action("mnuThousand")->trigger();
        // The total now follows the thousands format, shown at 2 decimals as 2.33.
        QCOMPARE(label("Label5")->text(), QStringLiteral("2.33"));
        QTest::keyClick(entry(), Qt::Key_Y, Qt::ControlModifier);
        // Ctrl+Y brings back the 18776.48 row, and the total is shown in the format chosen after
        // the undo: 18,778.81.
        QCOMPARE(label("Label5")->text(), QStringLiteral("18,778.81"));
    }

    // A rebuild while the mini window hides the tape leaves every figure whole once it is back.
    void figuresRebuiltUnderTheMiniWindowShowWhole() {
        // The F10 subtotal of these four is 1 − 164.33 + 15162.75 + 123456789.25 = 123471788.67.
        for (const char* figure : {"1", "-164.33", "15162.75", "123456789.25"})
            calculate(QString::fromLatin1(figure));
        QTest::keyClick(entry(), Qt::Key_F10);
        // Strip 8 switches to the mini window, which hides the tape before the rebuild happens.
        QTest::mouseClick(strip(8), Qt::LeftButton);
        QVERIFY(!tape()->isVisible());
        // The first row, holding 1, is made current for the delete strip.
        tape()->setCurrentItem(tape()->topLevelItem(0));
        // Queued in advance so that the confirmation raised by deleting a row is answered Yes.
        dialogs->AnswerNext(platform::MessageAnswer::Yes);
        // Deleting the row holding 1 lowers the subtotal by 1, to 123471787.67, which is what the
        // check below expects.
        form->lblListGroup_Click(2);
        replayToEnd();
        QTest::mouseDClick(label("lblResult"), Qt::LeftButton);
        QVERIFY(tape()->isVisible());
        QCOMPARE(form->TapeResults().last(), QStringLiteral("St1=123471787.67"));
        const QFontMetrics metrics = tape()->fontMetrics();
        for (int i = 0; i < tape()->topLevelItemCount(); ++i) {
            const QString figure = tape()->topLevelItem(i)->text(1);
            // Every figure, measured in the tape's own font, must fit in column 1 with 8 pixels to
            // spare; the figure is printed when the check fails.
            QVERIFY2(metrics.horizontalAdvance(figure) + 8 <= tape()->columnWidth(1), qPrintable(figure));
        }
    }

    // A long tape brings the scroll bar: the two columns still fit beside it,
    // typed row by row or put back whole at start-up.
    void theColumnsMakeRoomForTheScrollBar() {
        // Thirty rows are enough to bring up the vertical scroll bar.
        for (int i = 0; i < 30; ++i) calculate(QStringLiteral("15162.75"));
        // The snapshot is reopened on the second pass, so the same checks cover rows typed one by
        // one and rows restored whole at start-up.
        const TapeSnapshot kept = session->Snapshot();
        for (int restart = 0; restart < 2; ++restart) {
            // Polled with QTRY, so the scroll bar and column widths are given time to settle after
            // the rows arrive or are restored.
            QTRY_VERIFY(tape()->verticalScrollBar()->isVisible());
            QTRY_COMPARE(tape()->topLevelItemCount(), 30);
            // Both columns together must fit inside the viewport, which is narrowed by the scroll
            // bar.
            QTRY_VERIFY(tape()->columnWidth(0) + tape()->columnWidth(1) <= tape()->viewport()->width());
            const QString figure = tape()->topLevelItem(0)->text(1);
            QVERIFY(tape()->fontMetrics().horizontalAdvance(figure) < tape()->columnWidth(1));
            close();
            // On the last pass this reopens a form that is never checked again; `cleanup` closes
            // it.
            open(&kept);
        }
    }

    void theTotalIsConvertedIntoWords() {
        calculate(QStringLiteral("1234.56"));
        action("mnuConvertE")->trigger();
        // The figure converted is named, with its digits, above its words.
        QCOMPARE(label("Label2")->text(),
                 QStringLiteral("总计：1234.56\nOne thousand, two hundred thirty-four and 56/100"));
        QVERIFY(wordsShown());

        // The total becomes 1234.56 − 1222.06 = 12.50. A new calculation clears the words and
        // uncovers the result, so `mnuConvertC` below converts 12.50.
        calculate(QStringLiteral("-1222.06"));
        QCOMPARE(label("Label2")->text(), QString());
        QVERIFY(!wordsShown());
        action("mnuConvertC")->trigger();
        QCOMPARE(label("Label2")->text(), QStringLiteral("总计：12.50\n壹拾贰元伍角零分"));
    }

    void aSubtotalsSumIsWhatTheChineseConversionReads() {
        // Rows: 100, 23, St1 = 123, then 1 and St2 = 1. The grand total is 124, but the Chinese
        // words read the latest subtotal, St2.
        calculate(QStringLiteral("100"));
        calculate(QStringLiteral("23"));
        QTest::keyClick(entry(), Qt::Key_F10);
        calculate(QStringLiteral("1"));
        QTest::keyClick(entry(), Qt::Key_F10);
        action("mnuConvertC")->trigger();
        // The heading names the subtotal that was converted, St2, in front of its figure.
        QCOMPARE(label("Label2")->text(), QStringLiteral("小计 St2：1.00\n壹元零分"));
        QCOMPARE(label("Label5")->text(), QStringLiteral("124.00"));
        // The English words are of the grand total, and say so.
        action("mnuConvertE")->trigger();
        QCOMPARE(label("Label2")->text(), QStringLiteral("总计：124.00\nOne hundred twenty-four and 00/100"));
        // After an undo of the subtotal the Chinese words are of the grand total again.
        QTest::keyClick(entry(), Qt::Key_Z, Qt::ControlModifier);
        action("mnuConvertC")->trigger();
        QCOMPARE(label("Label2")->text(), QStringLiteral("总计：124.00\n壹佰贰拾肆元零分"));
    }

    void conversionsAtTheEdges() {
        // At start-up the total is 0: no words, yet the result is covered.
        action("mnuConvertC")->trigger();
        QCOMPARE(label("Label2")->text(), QString());
        // The text is empty, yet the words panel still covers the result.
        QVERIFY(wordsShown());
        calculate(QStringLiteral("1"));
        QVERIFY(!wordsShown());

        // 10^16 has 17 digits, past the conversion's limit, so a message box is shown instead of
        // words.
        calculate(QStringLiteral("10^16"));
        action("mnuConvertC")->trigger();
        QCOMPARE(dialogs->shown().back().text, std::string("只能转换16位以下的数值。"));
        QVERIFY(!wordsShown());

        // Queued before F12 so that the box raised by clearing the tape is answered.
        dialogs->AnswerNext(platform::MessageAnswer::Ok);
        QTest::keyClick(entry(), Qt::Key_F12);
        // The number of boxes is kept so the check below can prove that neither conversion after
        // the clear raised a new one.
        const size_t boxes = dialogs->shown().size();
        action("mnuConvertC")->trigger();
        action("mnuConvertE")->trigger();
        QCOMPARE(dialogs->shown().size(), boxes);
        QVERIFY(!wordsShown());
    }

    void rightClicksCopyTheShownTexts() {
        // The entry is cleared afterwards so that the right-click finds nothing left to act on.
        calculate(QStringLiteral("2+"));  // fails and leaves the result label empty
        entry()->clear();
        rightClick(label("lblResult"));
        // With the result label empty, a right-click opens no copy menu.
        QVERIFY(!menu("MMcopy")->isVisible());

        calculate(QStringLiteral("12*3"));
        revealToEnd();
        rightClick(label("lblResult"));
        QTRY_VERIFY(menu("MMcopy")->isVisible());
        // Nothing is copied while the menu is still open; the copy happens when the menu closes.
        QVERIFY(clipboard->texts.empty());
        menu("MMcopy")->hide();  // dismissed: copied all the same
        QCOMPARE(clipboard->texts, std::vector<std::string>{"36.00"});

        rightClick(label("Label5"));
        QTRY_VERIFY(menu("MMcopy")->isVisible());
        // Triggering `mCopy` and then hiding the menu copies once in all: the count of three at
        // the end allows only one entry per right-click.
        action("mCopy")->trigger();
        menu("MMcopy")->hide();
        QCOMPARE(clipboard->texts.back(), std::string("36.00"));

        const QRect row = tape()->visualItemRect(tape()->topLevelItem(0));
        // A tape row copies its expression and its result joined by "=".
        rightClick(tape()->viewport(), row.center());
        QTRY_VERIFY(menu("MMcopy")->isVisible());
        menu("MMcopy")->hide();
        QCOMPARE(clipboard->texts.back(), std::string("12*3=36.00"));

        // A left press on the total copies nothing, so the clipboard still holds three entries.
        QTest::mousePress(label("Label5"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(clipboard->texts.size(), size_t{3});
    }

    void rightClickCopiesTheRowUnderTheMouse() {
        calculate(QStringLiteral("7"));
        calculate(QStringLiteral("1/3"));
        // Row 0 is made current so the test can tell whether the copy follows the current row or
        // the row under the mouse.
        tape()->setCurrentItem(tape()->topLevelItem(0));
        const QRect second = tape()->visualItemRect(tape()->topLevelItem(1));
        rightClick(tape()->viewport(), second.center());
        QTRY_VERIFY(menu("MMcopy")->isVisible());
        menu("MMcopy")->hide();
        QCOMPARE(clipboard->texts.back(), std::string("1/3=0.33"));
        // The right-click also moves the selection to the row it copied.
        QCOMPARE(tape()->selectedItems(), QList<QTreeWidgetItem*>{tape()->topLevelItem(1)});
    }

    void hoveringLightsTheButtons() {
        QWidget* frame = shape("Shape2");
        QVERIFY(!frame->isVisible());
        // Hovering a strip shows the `Shape2` frame over it, with the strip's x and width, and
        // turns its text #00ff00.
        form->lblGroup_MouseMove(8);
        QVERIFY(frame->isVisible());
        QCOMPARE(frame->x(), strip(8)->x());
        QCOMPARE(frame->width(), strip(8)->width());
        QCOMPARE(strip(8)->property("foreground").toString(), QStringLiteral("#00ff00"));
        form->lblGroup_MouseMove(9);
        // Moving to another strip sets the previous one back to #000000, and the frame follows the
        // new strip.
        QCOMPARE(strip(8)->property("foreground").toString(), QStringLiteral("#000000"));
        QCOMPARE(frame->x(), strip(9)->x());

        form->lblListGroup_MouseMove(2);
        QCOMPARE(tapeStrip(2)->property("foreground").toString(), QStringLiteral("#00ff00"));
        // Tape strips that are not under the mouse stay at #00c000, not the black used by the top
        // strips.
        QCOMPARE(tapeStrip(0)->property("foreground").toString(), QStringLiteral("#00c000"));

        // Moving over the bare form clears every highlight and hides the frame.
        form->Form_MouseMove();
        QVERIFY(!frame->isVisible());
        QCOMPARE(strip(9)->property("foreground").toString(), QStringLiteral("#000000"));
        QCOMPARE(tapeStrip(2)->property("foreground").toString(), QStringLiteral("#00c000"));
    }

    void stripsCarryTheirToolTips() {
        // There are 13 tips, one for each strip from 0 to 12. Strip 3 has none; it is the clock
        // label that `theClockLabelTicks` fills in.
        const QStringList tips{"正玄",     "余玄",       "正切",           "",           "校准时间",
                               "查看日历", "退出",       "帮助",           "改换小窗口", "工具",
                               "改变背景", "窗口最小化", "打开/关闭纪录窗"};
        for (int i = 0; i < tips.size(); ++i) QCOMPARE(strip(i)->toolTip(), tips[i]);
        QCOMPARE(tapeStrip(0)->toolTip(), QStringLiteral("小计 (F10键等效)"));
        QCOMPARE(tapeStrip(1)->toolTip(), QStringLiteral("清空全部纪录(F12键等效)"));
        QCOMPARE(tapeStrip(2)->toolTip(), QStringLiteral("删除一条纪录(F11键等效)"));
        QCOMPARE(tapeStrip(4)->toolTip(), QStringLiteral("列表"));
        // Strips 4 and 5 keep the pointing-hand cursor even though they are disabled.
        for (int i : {0, 1, 2, 4, 5}) QCOMPARE(strip(i)->cursor().shape(), Qt::PointingHandCursor);
        // Windows that do not exist yet cannot be opened.
        QVERIFY(!strip(4)->isEnabled());
        QVERIFY(!strip(5)->isEnabled());
        for (const char* item :
             {"mnuFormula", "mnuCaiWu", "mnuEquation", "mnuUnit", "mnuHelpForm", "mnuAbout"}) {
            QVERIFY2(!action(item)->isEnabled(), item);
        }
    }

    void menusAreBuiltWhenFirstWanted() {
        // `findChildren` is called directly, not through `menu()`, because `menu()` would build
        // the menus first.
        QVERIFY(form->findChildren<QMenu*>().isEmpty());
        // Strip 9 is the tools strip, and its first click builds the menus.
        QTest::mouseClick(strip(9), Qt::LeftButton);
        QMenu* tools = form->findChild<QMenu*>(QStringLiteral("mnuTool"));
        QVERIFY(tools);
        QTRY_VERIFY(tools->isVisible());
        tools->hide();
        // Built once: a second click shows the same menu.
        QTest::mouseClick(strip(7), Qt::LeftButton);
        // Opening the help menu from strip 7 does not create a second `mnuTool`.
        QCOMPARE(form->findChildren<QMenu*>(QStringLiteral("mnuTool")).size(), 1);
        QTRY_VERIFY(menu("mnuHelp")->isVisible());
        menu("mnuHelp")->hide();
    }

    void stripButtonsWork() {
        calculate(QStringLiteral("5"));
        QTest::mouseClick(tapeStrip(0), Qt::LeftButton);
        // Tape strip 0 does what F10 does and adds a subtotal row.
        QCOMPARE(form->TapeResults().last(), QStringLiteral("St1=5"));
        QTest::mouseClick(tapeStrip(4), Qt::LeftButton);
        // Tape strip 4 asks the report to show at the form's x, 200 below its top, with a width of
        // 696, which is the full window's height and width.
        QCOMPARE(report->calls.back(),
                 QStringLiteral("show %1,%2,696").arg(form->x()).arg(form->y() + 200).toStdString());
        // Strips 0 to 3 leave the window's size and visibility as they were.
        for (int i : {0, 1, 2, 3}) QTest::mouseClick(strip(i), Qt::LeftButton);
        QCOMPARE(form->size(), QSize(696, 200));
        QVERIFY(form->isVisible());
        // Strip 6 quits, which hides the form.
        QTest::mouseClick(strip(6), Qt::LeftButton);
        QVERIFY(!form->isVisible());
    }

    void theRecordWindowToggles() {
        // Strip 12's caption changes between "3" and "4" to show which way the next click will go.
        QCOMPARE(form->stripCaption(12), QStringLiteral("3"));
        QTest::mouseClick(strip(12), Qt::LeftButton);
        // Hiding the record window narrows the form from 696 to 347; a second click restores 696.
        QCOMPARE(form->width(), 347);
        QCOMPARE(form->stripCaption(12), QStringLiteral("4"));
        QTest::mouseClick(strip(12), Qt::LeftButton);
        QCOMPARE(form->width(), 696);
        QCOMPARE(form->stripCaption(12), QStringLiteral("3"));
    }

    void theMiniWindowAndBack() {
        // Called directly to show that a double-click on the result does nothing while the full
        // window is up.
        form->lblResult_DblClick();  // nothing in the normal window
        QCOMPARE(form->size(), QSize(696, 200));

        calculate(QStringLiteral("1234"));
        // Words are shown before the trip so the test can check that the return clears them.
        action("mnuConvertC")->trigger();
        const QPoint before = form->pos();
        QTest::mouseClick(strip(8), Qt::LeftButton);
        QCOMPARE(form->size(), QSize(566, 20));
        QCOMPARE(form->pos(), QPoint(20, 0));
        QCOMPARE(entry()->pos(), QPoint(0, 0));
        QCOMPARE(label("lblResult")->pos(), QPoint(289, 0));
        QVERIFY(!tape()->isVisible());
        QVERIFY(label("lblResult")->isVisible());
        form->lblResult_MouseMove();
        // The mini result's tooltip tells the user to drag with the left button held and to
        // double-click to return; it is set when the mouse moves over the result.
        QCOMPARE(label("lblResult")->toolTip(), QStringLiteral("按下左键拖动，双击返回"));

        QTest::mouseDClick(label("lblResult"), Qt::LeftButton);
        QCOMPARE(form->size(), QSize(696, 200));
        QCOMPARE(form->pos(), before);
        QCOMPARE(entry()->pos(), QPoint(27, 33));
        QCOMPARE(label("lblResult")->pos(), QPoint(41, 54));
        QVERIFY(tape()->isVisible());
        // Coming back clears the words: `Label2` is emptied and the result is uncovered.
        QVERIFY(!wordsShown());
        QCOMPARE(label("Label2")->text(), QString());
        form->lblResult_MouseMove();
        // In the full window the same mouse move clears the tooltip.
        QCOMPARE(label("lblResult")->toolTip(), QString());
    }

    // Every trip gives the one-line window of the first, and every return puts
    // the full face back where it stood before, also after the mini window was dragged.
    void theMiniWindowAfterThreeRoundTrips() {
        calculate(QStringLiteral("5*5"));
        revealToEnd();
        // A known home position is set so that every return can be checked against it.
        const QPoint home(200, 150);
        form->move(home);
        for (int trip = 1; trip <= 3; ++trip) {
            QTest::mouseClick(strip(8), Qt::LeftButton);
            checkMiniWindow();
            QCOMPARE(label("lblResult")->text(), QStringLiteral("25.00"));
            if (trip == 2) {
                // From the mini window's spot at (20, 0), a drag by (40, 30) moves it to (60, 30).
                pressMoveRelease(label("lblResult"), QPoint(50, 10), QPoint(40, 30));
                QCOMPARE(form->pos(), QPoint(60, 30));
            }
            // The double-click lands on the same point the drag started from.
            QTest::mouseDClick(label("lblResult"), Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
            QCOMPARE(form->size(), QSize(696, 200));
            // Even after the drag on trip 2, the return goes back to home and not to a spot
            // shifted by the drag.
            QCOMPARE(form->pos(), home);
            QCOMPARE(entry()->pos(), QPoint(27, 33));
            QCOMPARE(label("lblResult")->pos(), QPoint(41, 54));
            QVERIFY(tape()->isVisible());
        }
    }

    // A press only becomes a move once the pointer has gone the desktop's drag
    // distance with the button held: the clicks of a double-click, even from a
    // trembling hand, reach the result, and a drag still moves the window.
    void aPressMovesTheWindowOnlyWhenDragged_data() {
        QTest::addColumn<bool>("mini");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<bool>("moves");
        // Half the platform's drag distance, so this move stays below the threshold: with a
        // distance of 10 it is 5.
        const int near = QApplication::startDragDistance() / 2;
        QTest::newRow("mini, a trembling click") << true << QPoint(near, 0) << false;
        QTest::newRow("mini, a drag") << true << QPoint(30, 12) << true;
        QTest::newRow("face, a trembling click") << false << QPoint(0, near) << false;
        QTest::newRow("face, a drag") << false << QPoint(-25, 40) << true;
    }
    void aPressMovesTheWindowOnlyWhenDragged() {
        QFETCH(bool, mini);
        QFETCH(QPoint, by);
        QFETCH(bool, moves);
        calculate(QStringLiteral("5*5"));
        form->move(300, 200);
        if (mini) QTest::mouseClick(strip(8), Qt::LeftButton);
        // The cast gives both branches of the conditional a common `QWidget*` type.
        QWidget* held = mini ? static_cast<QWidget*>(label("lblResult")) : form.get();
        const QPoint at = mini ? QPoint(60, 10) : QPoint(3, 100);  // the result, or the bare face
        const QPoint start = form->pos();
        pressMoveRelease(held, at, by);
        // A drag moves the window by exactly the pointer's travel, and a trembling click leaves it
        // where it was.
        QCOMPARE(form->pos(), moves ? start + by : start);
        if (!mini) return;
        // A double-click whose first click trembled still returns.
        pressMoveRelease(held, at, QPoint(1, 1));
        QTest::mouseDClick(held, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(form->size(), QSize(696, 200));
        // The return goes to the position the window had before the mini trip, not to where the
        // earlier drag left it.
        QCOMPARE(form->pos(), QPoint(300, 200));
    }

    // The brand shows whole: no letter lies under the maker's name or off the face.
    void theBrandIsNotCoveredByTheMakersName() {
        QLabel* brand = label("lblVantrell_0");
        QCOMPARE(brand->text(), QStringLiteral("Vantrell"));
        // The brand label must be at least as wide as its text and lie wholly inside the form.
        QVERIFY(brand->width() >= brand->fontMetrics().horizontalAdvance(brand->text()));
        QVERIFY(form->rect().contains(brand->geometry()));
        for (const char* name : {"lblQuorvel_0", "lblQuorvel_1"}) {
            QLabel* maker = label(name);
            // The measured area is the maker text's actual advance, not the label's full width, so
            // empty label space may overlap the brand.
            const QRect glyphs(maker->pos(),
                               QSize(maker->fontMetrics().horizontalAdvance(maker->text()), maker->height()));
            QVERIFY2(!brand->geometry().intersects(glyphs), name);
        }
    }

    void theBackgroundSwitches() {
        QWidget* panel = shape("Shape1_0");
        QVERIFY(!panel->isVisible());
        // Strip 10 toggles the `Shape1_0` panel. With the panel shown the entry text is cyan, and
        // with it hidden the text goes back to green.
        QTest::mouseClick(strip(10), Qt::LeftButton);
        QVERIFY(panel->isVisible());
        QCOMPARE(entry()->palette().color(QPalette::Text), QColor(Qt::cyan));
        QTest::mouseClick(strip(10), Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        QCOMPARE(entry()->palette().color(QPalette::Text), QColor(Qt::green));
        QCOMPARE(label("lblResult")->palette().color(QPalette::WindowText), QColor(Qt::black));
    }

    void theClockLabelTicks() {
        QVERIFY(timer("Timer3")->isActive());
        // The clock ticks once a second.
        QCOMPARE(timer("Timer3")->interval(), 1000);
        // The strip is cleared and the tick slot called directly, so the check does not have to
        // wait for the timer to fire.
        strip(3)->clear();
        form->Timer3_Timer();
        // A loose match: some digit, then a time of the form h:mm:ss or hh:mm:ss. No particular
        // date format is required.
        const QRegularExpression dateTime(QStringLiteral("\\d.*\\d{1,2}:\\d{2}:\\d{2}"));
        QVERIFY2(dateTime.match(strip(3)->text()).hasMatch(), qPrintable(strip(3)->text()));
    }

    void closingClosesEveryOtherWindowFirst() {
        // Two windows are registered with factories that return bare widgets, so only their
        // opening and closing is exercised.
        router->Add(WindowId::Converter, {"converter", [] { return new QWidget; }, {}});
        router->Add(WindowId::Calendar, {"calendar", [] { return new QWidget; }, {}});
        router->Open(WindowId::Converter);
        router->Open(WindowId::Calendar);
        // `QPointer` becomes null if a window is deleted, so the checks below accept either a
        // deleted window or a hidden one.
        QPointer<QWidget> converter = router->openWindow("converter");
        QPointer<QWidget> calendar = router->openWindow("calendar");
        QVERIFY(converter->isVisible() && calendar->isVisible());
        // Escape closes the calculator, which first closes every window the router opened.
        QTest::keyClick(entry(), Qt::Key_Escape);
        QVERIFY(converter == nullptr || !converter->isVisible());
        QVERIFY(calendar == nullptr || !calendar->isVisible());
        QVERIFY(!form->isVisible());
        // The last call recorded on the report is its close.
        QCOMPARE(report->calls.back(), std::string("close"));
    }
};

QTEST_MAIN(FormatsFrameTest)
#include "formatsframe_test.moc"
