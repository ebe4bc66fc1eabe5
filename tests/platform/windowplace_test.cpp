// Placing windows wholly on the main window's screen, and moving a window in
// and out of the topmost band without making its native window anew.
#include "platform/windowplace.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <QtTest>

using vantrell::platform::ClearOf;
using vantrell::platform::KeepOnTop;
using vantrell::platform::LeaveTopBand;
using vantrell::platform::PlaceWhollyOnScreen;
using vantrell::platform::WhollyOnScreen;

class HideCounter : public QObject {
public:
    explicit HideCounter(int& count) : count_(count) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) ++count_;
        return false;
    }

private:
    int& count_;
};

class WindowPlaceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsTheDesignedPlaceWhereItFits_data() {
        QTest::addColumn<QPoint>("designed");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<int>("standsUnder");  // -1: none
        QTest::addColumn<QPoint>("placed");
        // A 1366 x 768 screen with a 30-pixel panel at the bottom.
        QTest::newRow("fits below") << QPoint(100, 300) << QSize(400, 200) << 100 << QPoint(100, 300);
        QTest::newRow("runs off the bottom: above the main window")
            << QPoint(100, 600) << QSize(400, 200) << 400 << QPoint(100, 200);
        QTest::newRow("no room above either: as low as fits")
            << QPoint(100, 600) << QSize(400, 500) << 300 << QPoint(100, 238);
        QTest::newRow("nothing to stand under: as low as fits")
            << QPoint(100, 600) << QSize(400, 200) << -1 << QPoint(100, 538);
        QTest::newRow("off the right edge") << QPoint(1200, 100) << QSize(400, 200) << -1 << QPoint(966, 100);
        QTest::newRow("off the left and top") << QPoint(-50, -20) << QSize(400, 200) << -1 << QPoint(0, 0);
        QTest::newRow("taller than the screen: top edge shown")
            << QPoint(0, 100) << QSize(400, 900) << -1 << QPoint(0, 0);
    }

    void keepsTheDesignedPlaceWhereItFits() {
        QFETCH(QPoint, designed);
        QFETCH(QSize, frame);
        QFETCH(int, standsUnder);
        QFETCH(QPoint, placed);
        const QRect available(0, 0, 1366, 738);
        const std::optional<int> under = standsUnder < 0 ? std::nullopt : std::optional<int>(standsUnder);
        QCOMPARE(WhollyOnScreen(designed, frame, available, under), placed);
    }

    // A window opens over none of ours: beside them where the screen has room.
    void opensClearOfOurWindows_data() {
        QTest::addColumn<QPoint>("first");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QList<QRect>>("ours");
        QTest::addColumn<QPoint>("placed");
        QTest::newRow("already clear") << QPoint(100, 300) << QSize(400, 200)
                                       << QList<QRect>{QRect(100, 100, 500, 200)} << QPoint(100, 300);
        // The report under a main window in the bottom corner, moved up onto the screen.
        QTest::newRow("main window in the bottom corner: above it")
            << QPoint(0, 438) << QSize(700, 300) << QList<QRect>{QRect(0, 500, 700, 238)} << QPoint(0, 200);
        QTest::newRow("the calendar below the main window: to the main window's right")
            << QPoint(100, 300) << QSize(400, 200)
            << QList<QRect>{QRect(100, 100, 500, 200), QRect(275, 300, 300, 250)} << QPoint(600, 100);
        QTest::newRow("the main window right of the middle: to its left")
            << QPoint(700, 238) << QSize(600, 500) << QList<QRect>{QRect(700, 100, 600, 300)}
            << QPoint(100, 100);
        // No room anywhere: whichever place covers least.
        QTest::newRow("no room: least covered")
            << QPoint(300, 238) << QSize(900, 500) << QList<QRect>{QRect(300, 150, 700, 400)}
            << QPoint(466, 150);
    }

    void opensClearOfOurWindows() {
        QFETCH(QPoint, first);
        QFETCH(QSize, frame);
        QFETCH(QList<QRect>, ours);
        QFETCH(QPoint, placed);
        const QRect available(0, 0, 1366, 738);
        const std::vector<QRect> frames(ours.begin(), ours.end());
        QCOMPARE(ClearOf(first, frame, available, frames), placed);
    }

    void placesAWindowOnTheMainWindowsScreen() {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget window;
        window.resize(300, 200);
        // The main window at the bottom of the screen: the window goes above it.
        const QRect main(10, screen.bottom() - 150, 500, 150);
        PlaceWhollyOnScreen(&window, QPoint(main.left(), main.bottom() + 1), main, main.top());
        QVERIFY(window.pos().y() + window.height() < main.top());
        QVERIFY(screen.contains(window.pos()));
    }

    // Leaving the band must not make the native window anew: that would
    // activate it again and put it straight back on top.
    void leavesAndRejoinsTheTopBandInPlace() {
        QWidget window;
        window.setWindowFlag(Qt::WindowStaysOnTopHint);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPointer<QWindow> handle = window.windowHandle();
        int hidden = 0;
        HideCounter counter(hidden);
        window.installEventFilter(&counter);
        LeaveTopBand(&window);
        // Not unmapped and mapped again, which is what activates it anew.
        QCOMPARE(hidden, 0);
        QCOMPARE(window.windowHandle(), handle.data());
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!handle->flags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window.isVisible());
        KeepOnTop(&window);
        QCOMPARE(hidden, 0);
        QCOMPARE(window.windowHandle(), handle.data());
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(handle->flags().testFlag(Qt::WindowStaysOnTopHint));
    }
};

QTEST_MAIN(WindowPlaceTest)
#include "windowplace_test.moc"
