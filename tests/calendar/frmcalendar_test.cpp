// The calendar window: opening at today, browsing, selecting, the lunar
// panel, pointer feedback, placement and closing.
#include "calendar/frmcalendar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace vantrell;

// A Qt Test fixture. Each test slot gets a fresh calendar window from init, whose clock is pinned
// to today_ by the date lambda passed in open, and cleanup deletes it. The helpers find the 42 day
// cells and the named labels inside the window by object name.
class CalendarWindowTest : public QObject {
    Q_OBJECT

    QDate today_{2002, 12, 5};  // a Thursday; December 2002 starts on a Sunday
    // This is a guarded pointer, so it becomes null once the window deletes itself on close. The
    // delete in cleanup is then a no-op rather than a second free.
    QPointer<frmCalendar> window;

    QLabel* label(const QString& name) { return window->findChild<QLabel*>(name); }
    // Day cells are named lblDay_0 to lblDay_41 in Sunday-first rows. When a month starts on a
    // Sunday, day d sits in cell d-1, so 5 December 2002 is cell 4.
    QLabel* cell(int index) { return label(QStringLiteral("lblDay_%1").arg(index)); }
    QString text(const char* name) { return label(QString::fromLatin1(name))->text(); }
    // A cell counts as selected only when it fills its own background and that fill equals the
    // window palette's Highlight colour. A palette holding the colour without autoFillBackground
    // does not count.
    bool highlighted(int index) {
        return cell(index)->autoFillBackground() &&
               cell(index)->palette().color(QPalette::Window) == window->palette().color(QPalette::Highlight);
    }
    QList<int> highlightedCells() {
        QList<int> cells;
        for (int i = 0; i < 42; ++i) {
            if (highlighted(i)) cells << i;
        }
        return cells;
    }
    // Only visible cells are checked for bold, so a leftover hidden cell cannot be counted.
    QList<int> boldCells() {
        QList<int> cells;
        for (int i = 0; i < 42; ++i) {
            if (cell(i)->isVisible() && cell(i)->font().bold()) cells << i;
        }
        return cells;
    }
    // Hidden cells are included here, so a frame left on any cell is caught, whether the cell is
    // shown or not.
    QList<int> framedCells() {
        QList<int> cells;
        for (int i = 0; i < 42; ++i) {
            if (cell(i)->frameShape() == QFrame::Box) cells << i;
        }
        return cells;
    }
    // Press and release are sent separately, not as one click. browsingLeavesTheSelectionAlone
    // relies on the arrows acting on the press, whatever the button.
    void press(const char* name, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(label(QString::fromLatin1(name)), button);
        QTest::mouseRelease(label(QString::fromLatin1(name)), button);
    }
    void clickCell(int index) { QTest::mouseClick(cell(index), Qt::LeftButton); }
    // A pointer move with no button held, as the window receives it.
    void hover(QWidget* widget) {
        const QPointF at(2, 2);
        // Both button arguments are NoButton, so the window sees a plain hover and not a drag.
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    QColor shapeFill() {
        const QWidget* shape = window->findChild<QWidget*>(QStringLiteral("ShpBtnToday"));
        // The fill of ShpBtnToday is only seen in what is painted. So this reads the grabbed
        // window image three pixels in from the shape's left edge, halfway down its height.
        return window->grab().toImage().pixelColor(shape->x() + 3, shape->y() + shape->height() / 2);
    }
    void open(QDate today) {
        // The lambda hands back the same date each time the window asks for today. The zh_CN
        // locale gives the Chinese headings compared below.
        window = new frmCalendar(
            nullptr, [today] { return today; }, QLocale(QLocale::Chinese, QLocale::China));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

private Q_SLOTS:
    void init() { open(today_); }
    void cleanup() { delete window; }

    void opensAtToday() {
        QCOMPARE(text("lblMonthYear"), QStringLiteral("2002年12月"));
        // MonthYearText keeps the month and year as "MM YYYY", apart from the Chinese heading.
        QCOMPARE(window->MonthYearText, QStringLiteral("12 2002"));
        QCOMPARE(text("Label1"), QStringLiteral("2002年12月5日 星期四"));
        // The panel has three lines. The first gives the sexagenary year, and the second the lunar
        // date in numbers (lunar 2002, month 11, day 2 for 5 December 2002). The third gives the
        // zodiac animal with the month and day names.
        QCOMPARE(text("lblLunar"), QStringLiteral(" 农历  (壬午)年\n2002年11月02日\n马年 冬月 初二"));
        QCOMPARE(window->SelDate, today_);
        for (int i = 0; i < 42; ++i) {
            // December has 31 days starting at cell 0, so cells 0..30 show 1..31 and cells 31..41
            // are hidden.
            QCOMPARE(cell(i)->isVisible(), i < 31);
            if (i < 31) QCOMPARE(cell(i)->text(), QString::number(i + 1));
        }
        QCOMPARE(highlightedCells(), QList<int>{4});
        // Today's cell is both highlighted (selected) and bold (today). The later tests pull these
        // two marks apart.
        QCOMPARE(boldCells(), QList<int>{4});
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    }

    void monthHeadingKeepsTwoDigits_data() {
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("monthYear");
        QTest::addColumn<QList<int>>("visible");  // first and last visible cell
        // One step from December 2002 gives January 2003, which starts on a Wednesday: cells 3
        // through 3+31-1 = 33.
        QTest::newRow("next year") << 1 << "2003年01月"
                                   << "01 2003" << QList<int>{3, 33};
        // 22 steps give 12+22 = 34 months, which is October 2004. Its 1st falls in cell 5, so its
        // 31 days end at cell 35, in the sixth row.
        QTest::newRow("31-day month from a Saturday") << 22 << "2004年10月"
                                                      << "10 2004" << QList<int>{5, 35};
        // 14 steps reach February 2004, which starts on a Sunday, so its 29 days fill cells 0..28.
        QTest::newRow("leap February") << 14 << "2004年02月"
                                       << "02 2004" << QList<int>{0, 28};
        // November 2002 starts in cell 5, and its 30 days end at cell 34.
        QTest::newRow("back a month") << -1 << "2002年11月"
                                      << "11 2002" << QList<int>{5, 34};
    }
    void monthHeadingKeepsTwoDigits() {
        QFETCH(int, steps);
        QFETCH(QString, heading);
        QFETCH(QString, monthYear);
        QFETCH(QList<int>, visible);
        // The sign of steps picks the arrow, and its size gives the number of presses.
        for (int i = 0; i < std::abs(steps); ++i) press(steps > 0 ? "lblMonthNext" : "lblMonthPrev");
        QCOMPARE(text("lblMonthYear"), heading);
        QCOMPARE(window->MonthYearText, monthYear);
        for (int i = 0; i < 42; ++i) QCOMPARE(cell(i)->isVisible(), i >= visible[0] && i <= visible[1]);
    }

    void browsingLeavesTheSelectionAlone() {
        const QString dateLine = text("Label1");
        const QString lunar = text("lblLunar");
        press("lblMonthNext", Qt::RightButton);  // any button, on pressing
        QCOMPARE(text("lblMonthYear"), QStringLiteral("2003年01月"));
        QCOMPARE(window->SelDate, today_);
        QCOMPARE(text("Label1"), dateLine);
        QCOMPARE(text("lblLunar"), lunar);
        // The highlight and the bold mark belong to 5 December only. On the January sheet no cell
        // carries either, yet SelDate and both text labels stay as they were.
        QVERIFY(highlightedCells().isEmpty());
        QVERIFY(boldCells().isEmpty());
        // Coming back to December draws both marks on cell 4 again.
        press("lblMonthPrev");
        QCOMPARE(highlightedCells(), QList<int>{4});
        QCOMPARE(boldCells(), QList<int>{4});
    }

    void clickingADaySelectsIt() {
        press("lblMonthNext");
        clickCell(7);  // 5 January 2003, a Sunday
        QCOMPARE(window->SelDate, QDate(2003, 1, 5));
        QCOMPARE(text("Label1"), QStringLiteral("2003年1月5日 星期日"));
        // 5 January 2003 is still in lunar year 2002 (壬午), month 12, day 3.
        QCOMPARE(text("lblLunar"), QStringLiteral(" 农历  (壬午)年\n2002年12月03日\n马年 腊月 初三"));
        QCOMPARE(highlightedCells(), QList<int>{7});
        clickCell(9);  // the highlight moves, the earlier cell gets its colours back
        QCOMPARE(highlightedCells(), QList<int>{9});
        // The old cell goes back to the palette's Base colour, not to just any colour other than
        // the highlight.
        QCOMPARE(cell(7)->palette().color(QPalette::Window), window->palette().color(QPalette::Base));
        press("lblMonthNext");  // the arrows step from the selected month
        QCOMPARE(text("lblMonthYear"), QStringLiteral("2003年02月"));
        // February 2003 starts on a Saturday and fills cells 6..33, so cell 40 is empty. SelDate
        // stays at 7 January, from the click on cell 9.
        clickCell(40);  // a blank cell selects nothing
        QCOMPARE(window->SelDate, QDate(2003, 1, 7));
    }

    void todayReturnsFromAnotherYear() {
        for (int i = 0; i < 14; ++i) press("lblMonthPrev");
        // 14 presses back from December 2002 give October 2001. Its 1st is in cell 1, so cell 12
        // holds day 12.
        clickCell(12);  // October 2001 starts on a Monday
        QCOMPARE(window->SelDate, QDate(2001, 10, 12));
        // lblToday restores both the sheet and the selection of the injected today, not just the
        // month shown.
        QTest::mouseClick(label(QStringLiteral("lblToday")), Qt::LeftButton);
        QCOMPARE(text("lblMonthYear"), QStringLiteral("2002年12月"));
        QCOMPARE(window->SelDate, today_);
        QCOMPARE(text("Label1"), QStringLiteral("2002年12月5日 星期四"));
        QCOMPARE(highlightedCells(), QList<int>{4});
        QCOMPARE(boldCells(), QList<int>{4});
    }

    // Three kinds of hover feedback are checked. The arrows turn red while pointed at and white
    // again once the pointer is elsewhere. ShpBtnToday fills orange over lblToday and teal
    // otherwise. A box frame follows the pointer across the day cells.
    void pointerFeedback() {
        QLabel* previous = label(QStringLiteral("lblMonthPrev"));
        QLabel* next = label(QStringLiteral("lblMonthNext"));
        const QColor red(255, 0, 0), white(255, 255, 255), teal(0, 128, 128), orange(255, 128, 0);
        hover(previous);
        QCOMPARE(previous->palette().color(QPalette::WindowText), red);
        hover(next);
        QCOMPARE(next->palette().color(QPalette::WindowText), red);
        hover(label(QStringLiteral("lblMonthYear")));
        // Hovering the heading resets both arrows, including the one that was not hovered last.
        QCOMPARE(previous->palette().color(QPalette::WindowText), white);
        QCOMPARE(next->palette().color(QPalette::WindowText), white);

        QCOMPARE(shapeFill(), teal);
        hover(label(QStringLiteral("lblToday")));
        QCOMPARE(shapeFill(), orange);
        hover(next);
        // Hovering the window itself clears the shape and the arrow colour, even straight after an
        // arrow was hovered.
        hover(window);
        QCOMPARE(shapeFill(), teal);
        QCOMPARE(next->palette().color(QPalette::WindowText), white);

        hover(cell(3));
        QCOMPARE(framedCells(), QList<int>{3});
        // The frame moves: cell 3 loses it when cell 10 takes it.
        hover(cell(10));
        QCOMPARE(framedCells(), QList<int>{10});
        press("lblMonthNext");  // a redraw takes the frame away
        QVERIFY(framedCells().isEmpty());
    }

    void lunarPanelOutsideItsRange_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("panel");
        // A day on either side of 1901..2049 gives the fixed range message instead of the three
        // lines.
        QTest::newRow("before") << QDate(1900, 12, 31) << "农历转换超限.(1901-2049)";
        QTest::newRow("after") << QDate(2050, 1, 1) << "农历转换超限.(1901-2049)";
        QTest::newRow("first day") << QDate(1901, 1, 1) << " 农历  (庚子)年\n1900年11月11日\n鼠年 冬月 十一";
        QTest::newRow("last day") << QDate(2049, 12, 31) << " 农历  (己巳)年\n2049年12月07日\n蛇年 腊月 初七";
    }
    void lunarPanelOutsideItsRange() {
        QFETCH(QDate, today);
        QFETCH(QString, panel);
        delete window;
        // init opened a window for today_. It is replaced here by one whose today is the row's
        // date, which is the date the panel then shows.
        open(today);
        QCOMPARE(text("lblLunar"), panel);
        QCOMPARE(text("Label1").isEmpty(),
                 false);  // the rest of the window is unaffected
    }

    // The festival and the solar term get a fourth line; every line is drawn
    // whole inside the panel, and the panel inside the window.
    void festivalAndTermAreShown_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("third");
        QTest::addColumn<QString>("fourth");
        QTest::newRow("冬至") << QDate(2026, 12, 22) << "马年 冬月 十四"
                              << "冬至";
        QTest::newRow("春节 and 雨水") << QDate(1901, 2, 19) << "牛年 正月 初一"
                                       << "春节 雨水";
        QTest::newRow("中秋") << QDate(2025, 10, 6) << "蛇年 八月 十五"
                              << "中秋";
    }
    void festivalAndTermAreShown() {
        QFETCH(QDate, day);
        QFETCH(QString, third);
        QFETCH(QString, fourth);
        delete window;
        open(day);
        QLabel* lunar = label(QStringLiteral("lblLunar"));
        const QStringList lines = lunar->text().split(QLatin1Char('\n'));
        // Festival and solar-term days add a fourth line, so the lunar text must hold exactly four
        // lines.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[2], third);
        QCOMPARE(lines[3], fourth);
        for (const QString& line : lines) {
            // Each line must fit the label's width in the label's own font, and the four line
            // spacings must fit its height.
            QVERIFY2(lunar->fontMetrics().horizontalAdvance(line) <= lunar->width(), qPrintable(line));
        }
        QVERIFY(lines.size() * lunar->fontMetrics().lineSpacing() <= lunar->height());
        // The label's geometry is in window coordinates and must lie within the window's rect.
        QVERIFY(window->rect().contains(lunar->geometry()));
        QVERIFY(!lunar->text().contains(QChar(0x2026)));  // nothing elided
    }

    // Each press moves a month, however quickly the next follows: the second
    // of two quick presses arrives as a double-click.
    void quickPressesOnTheArrowsEachMoveAMonth_data() {
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<QString>("heading");
        QTest::newRow("next") << "lblMonthNext"
                              << "2003年02月";
        QTest::newRow("previous") << "lblMonthPrev"
                                  << "2002年10月";
    }
    void quickPressesOnTheArrowsEachMoveAMonth() {
        QFETCH(QString, arrow);
        QFETCH(QString, heading);
        QLabel* target = label(arrow);
        // Together, the click and the double-click sequence must step exactly twice: December 2002
        // becomes February 2003, or October 2002.
        QTest::mouseClick(target, Qt::LeftButton);
        QTest::mouseDClick(target, Qt::LeftButton);
        QTest::mouseRelease(target, Qt::LeftButton);
        QCOMPARE(text("lblMonthYear"), heading);
    }

    // The hover border's bottom edge lies on the next row's top pixel.
    void theHoverBorderIsDrawnWhole() {
        // Cells 3, 10 and 17 are the same column in rows 0, 1 and 2, so each has a cell below it.
        for (const int index : {3, 10, 17}) {
            hover(cell(index));
            const QRect place = cell(index)->geometry();
            for (const QPoint corner : {place.bottomLeft(), place.bottomRight(), place.topLeft()}) {
                // childAt returns the topmost child at a point. Finding the hovered cell at its
                // bottom corners means it is drawn above the next row's cell, which shares that
                // pixel row.
                QCOMPARE(window->childAt(corner), cell(index));
            }
        }
    }

    // A stand-in main window at `mainFrame`; the calendar opens beside it.
    void placement_data() {
        QTest::addColumn<QRect>("mainFrame");
        QTest::addColumn<QString>("where");
        // The rows are built from the primary screen's available area, so each case lands the same
        // way whatever the screen size.
        const QRect s = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::newRow("room below") << QRect(s.left() + 40, s.top() + 30, 696, 200) << "below";
        QTest::newRow("near the bottom") << QRect(s.left() + 40, s.bottom() - 220, 696, 200) << "above";
        // Here frame.left()+175 would run past the screen. The expected left edge is therefore
        // clamped to screen.right()+1 minus the calendar's width.
        QTest::newRow("at the right edge") << QRect(s.right() - 100, s.top() + 30, 696, 200) << "below";
        // This frame is only 30 pixels high and sits at the top of the screen. The expected
        // calendar top is frame.top()+146 rather than just below the frame.
        QTest::newRow("mini window at the top") << QRect(s.left() + 40, s.top(), 400, 30) << "designed";
    }
    void placement() {
        QFETCH(QRect, mainFrame);
        QFETCH(QString, where);
        QWidget main;
        main.setGeometry(mainFrame);
        const QRect screen = main.screen()->availableGeometry();
        const QRect frame = main.frameGeometry();
        window->PlaceBeside(main);
        const QRect calendar = window->frameGeometry();
        QVERIFY2(screen.contains(calendar),
                 qPrintable(QStringLiteral("%1,%2").arg(calendar.x()).arg(calendar.y())));
        // The calendar must never overlap the main window's frame.
        QVERIFY(!calendar.intersects(frame));
        // The left edge sits 175 pixels right of the frame's left edge, pulled back only as far as
        // needed to keep the right edge on screen.
        const int left = std::min(frame.left() + 175, screen.right() + 1 - calendar.width());
        QCOMPARE(calendar.left(), left);
        if (where == QLatin1String("below")) QCOMPARE(calendar.top(), frame.bottom() + 1);
        if (where == QLatin1String("above")) QCOMPARE(calendar.bottom(), frame.top() - 1);
        if (where == QLatin1String("designed")) QCOMPARE(calendar.top(), frame.top() + 146);
    }

    // The calendar moves with the main window as it moves, and a click
    // (its activation) leaves it where it is.
    void followsTheMainWindowAsItMovesAndStaysPutWhenClicked() {
        QWidget main;
        main.setGeometry(200, 30, 500, 200);
        main.show();
        window->show();
        window->PlaceBeside(main);
        // Beside the main window's frame, whatever frame this platform gives it.
        const auto beside = [&main] { return main.frameGeometry().bottomLeft() + QPoint(175, 1); };
        // PlaceBeside puts the calendar's top-left 175 pixels right of, and one pixel below, the
        // frame's bottom-left corner.
        QCOMPARE(window->pos(), beside());
        main.move(20, 60);
        // Moves done by the window system arrive asynchronously, so positions are polled with
        // QTRY_ until they settle.
        QTRY_COMPARE(main.pos(), QPoint(20, 60));
        QTRY_COMPARE(window->pos(), beside());
        main.move(40, 70);
        QTRY_COMPARE(main.pos(), QPoint(40, 70));
        QTRY_COMPARE(window->pos(), beside());
        // Moved aside by hand, it stays there when clicked.
        window->move(500, 20);
        // Form_Activate is called directly, as a click would activate the window. It must not pull
        // the calendar back beside the main window.
        window->Form_Activate();
        QCOMPARE(window->pos(), QPoint(500, 20));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Run far off, it stays on the screen.
        main.move(5000, 70);
        QTRY_COMPARE(main.pos(), QPoint(5000, 70));
        // At x 5000 the beside position would fall off the screen, so the calendar must stay
        // wholly within the available area instead.
        QTRY_VERIFY(main.screen()->availableGeometry().contains(window->frameGeometry()));
    }

    void closingDeletesTheWindow() {
        QPushButton* close = window->findChild<QPushButton*>(QStringLiteral("Command1"));
        QCOMPARE(close->text(), QStringLiteral("关闭"));
        QTest::mouseClick(close, Qt::LeftButton);
        // Closing a WA_DeleteOnClose window only schedules its deletion. Delivering the
        // deferred-delete events carries it out, which clears the QPointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
    }

    void dateLineNamesTheWeekdayOnce_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("line");
        QTest::newRow("zh_CN") << QLocale(QLocale::Chinese, QLocale::China) << "2002年12月5日 星期四";
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates)
                               << "December 5, 2002 Thursday";
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "5. Dezember 2002 Donnerstag";
    }
    void dateLineNamesTheWeekdayOnce() {
        QFETCH(QLocale, locale);
        QFETCH(QString, line);
        // In all three locales the weekday name comes last, after the locale's long date, and
        // appears exactly once.
        QCOMPARE(CalendarDateLine(QDate(2002, 12, 5), locale), line);
    }
};

QTEST_MAIN(CalendarWindowTest)
#include "frmcalendar_test.moc"
