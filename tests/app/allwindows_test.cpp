// Every window the main window can open, opened through the router as the
// menus do: each shows, an open one is only activated, and every control has
// a name a screen reader can say.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextBrowser>
#include <QtTest>

#include "../calculator/recording_peers.h"
#include "app/calculatorcore.h"
#include "app/lazywindows.h"
#include "app/windowrouter.h"
#include "app/windows.h"
#include "calculator/expressionform.h"
#include "calculator/numberformat.h"
#include "engine/expressionparser.h"
#include "help/helpviewer.h"
#include "platform/clipboard.h"
#include "platform/recording_dialogs.h"
#include "tape/tape.h"
#include "tape/tapesession.h"

using namespace vantrell;

// Lets WindowId serve as a QTest data column type through addColumn<WindowId> and QFETCH; the
// data-driven functions below depend on it.
Q_DECLARE_METATYPE(WindowId)

class AllWindowsTest : public QObject {
    Q_OBJECT

    CalculatorCore core{NumberLocale{}};
    // Bound to members of core, which is declared just above. Members are built in declaration
    // order, so core must stay above these two references or they would refer to an object not yet
    // built.
    const NumberLocale& locale = core.locale;
    clsExpressionParser& parser = core.parser;
    platform::RecordingDialogs dialogs;
    RecordingSpeech speech;
    RecordingReport report;
    platform::RecordingClipboard clipboard;
    // Router, form and windows are rebuilt in init and released in cleanup, so each test function
    // starts with no window open and a fresh main window.
    std::unique_ptr<WindowRouter> router;
    std::unique_ptr<ExpressionForm> form;
    RecordingKeeping keeping;
    std::unique_ptr<LazyWindows> windows;

    // Parts Qt builds inside its own controls (a combo box's list, a view's header).
    static bool InsideAControl(QWidget* child, QWidget* window) {
        // Climbs from the child's parent up to, but not including, the window. The first combo
        // box, item view or spin box found marks the child as part of a Qt control; for example,
        // the line edit of an editable combo box is skipped.
        for (QWidget* up = child->parentWidget(); up != nullptr && up != window; up = up->parentWidget()) {
            if (qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractItemView*>(up) ||
                qobject_cast<QAbstractSpinBox*>(up))
                return true;
        }
        return false;
    }

    // Controls a screen reader cannot name as a person would: no name at all,
    // or a name that starts with one of the window's internal control names
    // ("lblGroup_6 退出", "Command2"), which stay object names for tests.
    static QStringList UnnamedControls(QWidget* window) {
        // Starts with the window's own object name, then adds every child object's non-empty name
        // except Qt's "qt_" names. An accessible name beginning with any of these is treated as
        // showing an internal name.
        QStringList internal{window->objectName()};
        for (QObject* child : window->findChildren<QObject*>()) {
            const QString name = child->objectName();
            if (!name.isEmpty() && !name.startsWith(u"qt_")) internal << name;
        }
        QStringList unnamed;
        // The control flag covers buttons, line edits, combo boxes, spin boxes, tab widgets and
        // item views not named by Qt. Labels and other widgets are checked only for accessible
        // names that start with an internal name.
        for (QWidget* child : window->findChildren<QWidget*>()) {
            const bool control =
                qobject_cast<QAbstractButton*>(child) || qobject_cast<QLineEdit*>(child) ||
                qobject_cast<QComboBox*>(child) || qobject_cast<QAbstractSpinBox*>(child) ||
                qobject_cast<QTabWidget*>(child) ||
                (qobject_cast<QAbstractItemView*>(child) && !child->objectName().startsWith(u"qt_"));
            // Parts that Qt builds inside its own controls carry no names of ours.
            if (child->objectName().startsWith(u"qt_") || InsideAControl(child, window)) continue;
            const QString name = child->accessibleName();
            // The text reported for a failing widget: its class, its object name and its
            // accessible name in quotes.
            const QString what = QString::fromLatin1(child->metaObject()->className()) + u' ' +
                                 child->objectName() + QStringLiteral(" \"") + name + u'"';
            // Trimmed, so an accessible name made only of blanks counts as no name.
            if (control && name.trimmed().isEmpty()) unnamed << what;
            for (const QString& given : internal) {
                // The break lists a widget once, however many internal names its accessible name
                // starts with.
                if (!name.isEmpty() && name.startsWith(given)) {
                    unnamed << what;
                    break;
                }
            }
        }
        return unnamed;
    }

private Q_SLOTS:
    // Runs before each test function. The router is made first because the form's services are
    // given it, and the form is then registered as the router's main window.
    void init() {
        router = std::make_unique<WindowRouter>(report);
        // The form is given the recording dialogs, clipboard, speech, report and keeping objects,
        // so the test functions can read back what it showed, spoke or reported.
        form = std::make_unique<ExpressionForm>(
            core.Services(dialogs, clipboard, speech, report, *router, keeping));
        router->setMainWindow(form.get());
        // The module's code, linked in: the same windows the program loads.
        QWidget* mainWindow = form.get();
        // The factory builds SecondaryWindows only when LazyWindows calls it. The help callback
        // runs the main window's help menu handler, so help from any secondary window opens
        // through the same route as the menu.
        windows = std::make_unique<LazyWindows>(
            [this, mainWindow] {
                return std::make_unique<SecondaryWindows>(
                    WindowsModuleArgs{parser, locale, mainWindow, [] {},
                                      [this] { form->mnuHelpForm_Click(); }, QStringLiteral(HELP_SOURCE)});
            },
            dialogs);
        // Registers the secondary windows with the router; only after this can the router open
        // them.
        windows->AddTo(*router);
        form->show();
    }
    // Closes every window, then flushes deferred deletes so the closed windows are destroyed now,
    // while the windows object still exists. The form was given *router, so the form is released
    // first and the router last.
    void cleanup() {
        router->CloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        form.reset();
        windows.reset();
        router.reset();
    }

    // Each row gives a window id, the router slot it opens in and its expected title. The four
    // tools ids share the "tools" slot. The calendar's empty title skips the title check.
    void eachWindowOpensOnceAndNamesItsControls_data() {
        QTest::addColumn<WindowId>("id");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("title");
        QTest::newRow("公式计算") << WindowId::ToolsFormula << "tools"
                                  << "Vantrell计算器辅助工具";
        QTest::newRow("财务计算") << WindowId::ToolsFinance << "tools"
                                  << "Vantrell计算器辅助工具";
        QTest::newRow("方程求解") << WindowId::ToolsEquations << "tools"
                                  << "Vantrell计算器辅助工具";
        QTest::newRow("关于") << WindowId::About << "tools"
                              << "Vantrell计算器辅助工具";
        QTest::newRow("单位换算") << WindowId::Converter << "converter"
                                  << "单位换算器";
        QTest::newRow("查看日历") << WindowId::Calendar << "calendar"
                                  << "";
        QTest::newRow("校准时间") << WindowId::Clock << "clock"
                                  << "“汞”原子钟";
        QTest::newRow("帮助") << WindowId::Help << "help"
                              << "帮助";
    }
    void eachWindowOpensOnceAndNamesItsControls() {
        QFETCH(WindowId, id);
        QFETCH(QString, slot);
        QFETCH(QString, title);
        QVERIFY(router->CanOpen(id));
        router->Open(id);
        // A QPointer, so the pointer reads null if the widget is deleted during the test.
        QPointer<QWidget> window = router->openWindow(slot.toStdString());
        QVERIFY(window != nullptr);
        QVERIFY(window->isVisible());
        if (!title.isEmpty()) QCOMPARE(window->windowTitle(), title);
        // Opening an already open window must return the same widget in its slot, not build a
        // second one.
        router->Open(id);
        QCOMPARE(router->openWindow(slot.toStdString()), window.data());  // only activated
        // A minimised window is brought back by its menu item.
        window->showMinimized();
        QVERIFY(window->isMinimized());
        router->Open(id);
        QVERIFY(!window->isMinimized());
        QVERIFY(window->isVisible());
        const QStringList unnamed = UnnamedControls(window);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
    }

    // The main window starts on top. F1 in the entry opens the help and must clear that flag, or
    // the main window would stay over the help.
    void f1OpensTheHelpAndLetsItCoverTheMainWindow() {
        QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QTest::keyClick(form->findChild<QLineEdit*>(QStringLiteral("ExprText")), Qt::Key_F1);
        QWidget* help = router->openWindow("help");
        QVERIFY(help != nullptr && help->isVisible());
        QVERIFY(!form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(help->windowTitle(), QStringLiteral("帮助"));
        QVERIFY(help->findChild<QTextBrowser*>() != nullptr);
    }

    // The converter and the calendar keep themselves on top; the help still comes over them.
    void theHelpComesOverTheWindowsKeptOnTop() {
        // Both windows are opened and then set to stay on top. After F1 the flag must be gone from
        // both while they remain visible.
        for (WindowId id : {WindowId::Converter, WindowId::Calendar}) router->Open(id);
        for (const char* slot : {"converter", "calendar"}) {
            QWidget* window = router->openWindow(slot);
            QVERIFY(window != nullptr);
            window->activateWindow();
            window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            window->show();
        }
        QTest::keyClick(form->findChild<QLineEdit*>(QStringLiteral("ExprText")), Qt::Key_F1);
        QVERIFY(router->openWindow("help") != nullptr);
        for (const char* slot : {"converter", "calendar"}) {
            QWidget* window = router->openWindow(slot);
            QVERIFY2(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), slot);
            QVERIFY2(window->isVisible(), slot);
        }
    }

    // F1 in the clock window asks the main window for the help, as F1 there does.
    void f1InTheClockWindowOpensTheHelp() {
        router->Open(WindowId::Clock);
        QWidget* clock = router->openWindow("clock");
        QVERIFY(clock != nullptr);
        // The key goes to the clock window itself, not to the main window's entry.
        QTest::keyClick(clock, Qt::Key_F1);
        QWidget* help = router->openWindow("help");
        QVERIFY(help != nullptr && help->isVisible());
        QVERIFY(!form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // F1 in any window opens the help at that window's own page, and the help
    // window lies wholly on the screen.
    void f1OpensThePageOfTheWindowItWasPressedIn_data() {
        // Rows pair a window with the help page F1 must open there. In the converter row the slot
        // column holds "converter.html", which the function maps back to "converter".
        QTest::addColumn<WindowId>("id");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("page");
        QTest::newRow("clock") << WindowId::Clock << "clock"
                               << "clock.html";
        QTest::newRow("converter") << WindowId::Converter << "converter.html"
                                   << "converter.html";
        QTest::newRow("calendar") << WindowId::Calendar << "calendar"
                                  << "calendar.html";
        QTest::newRow("tools, formula") << WindowId::ToolsFormula << "tools"
                                        << "tools.html#formula";
        QTest::newRow("tools, finance") << WindowId::ToolsFinance << "tools"
                                        << "tools.html#finance";
        QTest::newRow("tools, equations") << WindowId::ToolsEquations << "tools"
                                          << "tools.html#equations";
        QTest::newRow("about") << WindowId::About << "tools"
                               << "tools.html#about";
    }
    void f1OpensThePageOfTheWindowItWasPressedIn() {
        QFETCH(WindowId, id);
        QFETCH(QString, slot);
        QFETCH(QString, page);
        // Any slot that ends in ".html" is replaced by "converter" before the window is looked up.
        if (slot.endsWith(u".html")) slot = QStringLiteral("converter");
        router->Open(id);
        QWidget* window = router->openWindow(slot.toStdString());
        QVERIFY(window != nullptr);
        // Makes the window active so F1 reaches it. The key goes to its focus widget if it has
        // one, otherwise to the window.
        QApplication::setActiveWindow(window);
        QWidget* focus = window->focusWidget() != nullptr ? window->focusWidget() : window;
        QTest::keyClick(focus, Qt::Key_F1);
        QWidget* help = router->openWindow("help");
        QVERIFY(help != nullptr && help->isVisible());
        const QUrl shown = static_cast<HelpViewer*>(help)->currentPage();
        // The page shown is compared as file name plus "#fragment", for example
        // "tools.html#finance"; a page with no fragment compares as "clock.html".
        const QString name = shown.fileName() + (shown.hasFragment() ? u'#' + shown.fragment() : QString());
        QCOMPARE(name, page);
        // Uses frameGeometry, which includes the title bar, so the whole help window, frame and
        // all, must lie inside the screen's available area.
        const QRect screen = help->screen()->availableGeometry();
        QVERIFY2(screen.contains(help->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(help->frameGeometry().x())
                                .arg(help->frameGeometry().y())
                                .arg(help->frameGeometry().width())
                                .arg(help->frameGeometry().height())));
    }

    // Where the screen has no room for the tools window clear of the main
    // window, the tools window lies over it: the main window leaves the top band.
    void aWindowWithNoRoomBesideTheMainWindowLiesOverIt_data() {
        // With room, the main window moves to the screen's top-left, leaving space for the tools
        // window. Without room, it is centred. The tools window must overlap it only when there is
        // no room, and the main window keeps its on-top flag only when there is room.
        QTest::addColumn<bool>("room");
        QTest::newRow("room below") << true;
        QTest::newRow("no room anywhere") << false;
    }
    void aWindowWithNoRoomBesideTheMainWindowLiesOverIt() {
        QFETCH(bool, room);
        const QRect screen = form->screen()->availableGeometry();
        form->move(room ? screen.topLeft() : screen.center() - QPoint(form->width() / 2, form->height() / 2));
        // QTRY_VERIFY retries until the window system has applied the move.
        QTRY_VERIFY(form->geometry().intersects(screen));
        QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        router->Open(WindowId::ToolsFormula);
        QWidget* tools = router->openWindow("tools");
        QVERIFY(tools != nullptr && tools->isVisible());
        QVERIFY(screen.contains(tools->frameGeometry()));
        const bool overlaps = tools->frameGeometry().intersects(form->frameGeometry());
        QCOMPARE(overlaps, !room);
        QCOMPARE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint), room);
    }

    // With the keyboard alone, from the entry: each window's key, or the tools
    // menu's key and the arrows, opens it; Esc in it gives the keys back.
    void theKeyboardAloneReachesEveryWindow_data() {
        // Each key value may carry a modifier in its upper bits, as in Shift+F1 below. A page of
        // -1 skips the tab check; otherwise it is the tools tab index that must be current.
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("page");
        QTest::newRow("F4 日历") << QList<int>{Qt::Key_F4} << "calendar" << -1;
        QTest::newRow("F5 时钟") << QList<int>{Qt::Key_F5} << "clock" << -1;
        const int shiftF1 = int(Qt::ShiftModifier) | Qt::Key_F1;
        const int down = Qt::Key_Down;
        const int enter = Qt::Key_Return;
        QTest::newRow("Shift+F1 帮助") << QList<int>{shiftF1, down, enter} << "help" << -1;
        QTest::newRow("Shift+F1 关于") << QList<int>{shiftF1, down, down, enter} << "tools" << -1;
        // The tools menu: 数字格式 (a submenu), 公式计算, 财务计算, 方程求解, 单位换算, ...
        QTest::newRow("F9 公式计算") << QList<int>{Qt::Key_F9, down, down, enter} << "tools" << 0;
        // The context-menu key opens the same tools menu as F9; three downs reach 财务计算, tab index
        // 1.
        QTest::newRow("菜单键 财务计算") << QList<int>{Qt::Key_Menu, down, down, down, enter} << "tools" << 1;
        QTest::newRow("F9 方程求解") << QList<int>{Qt::Key_F9, down, down, down, down, enter} << "tools" << 2;
        QTest::newRow("F9 单位换算") << QList<int>{Qt::Key_F9, down, down, down, down, down, enter}
                                     << "converter" << -1;
    }
    void theKeyboardAloneReachesEveryWindow() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, slot);
        QFETCH(int, page);
        auto* entry = form->findChild<QLineEdit*>(QStringLiteral("ExprText"));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        entry->setFocus();
        for (int key : keys) {
            // Once a menu is open, keys go to the popup; before that, they go to the entry.
            QWidget* target = QApplication::activePopupWidget();
            // Splits the combined value back into its modifier bits and the bare key; for Shift+F1
            // this gives ShiftModifier and Key_F1.
            const auto modifiers = Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask);
            QTest::keyClick(target != nullptr ? target : entry,
                            static_cast<Qt::Key>(key & ~Qt::KeyboardModifierMask), modifiers);
        }
        QWidget* window = router->openWindow(slot.toStdString());
        QVERIFY(window != nullptr);
        QVERIFY(window->isVisible());
        if (page >= 0) QCOMPARE(window->findChild<QTabWidget*>()->currentIndex(), page);
        // After Enter, no menu may be left open.
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    void f3ShowsTheReportWindow() {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Each report action appends one entry to calls. F3 must add exactly one, and it must
        // start with "show ".
        const std::size_t before = report.calls.size();
        QTest::keyClick(form->findChild<QLineEdit*>(QStringLiteral("ExprText")), Qt::Key_F3);
        QCOMPARE(report.calls.size(), before + 1);
        // rfind from position 0 finds the text only at the start, so this is a prefix test.
        QVERIFY(report.calls.back().rfind("show ", 0) == 0);
    }

    void theMainWindowNamesItsControls() {
        const QStringList unnamed = UnnamedControls(form.get());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
    }

    // Formula is tab 0 and equations tab 2. Opening About hides the tabs, and opening the formula
    // page brings them back at index 0, all in the one tools window.
    void theToolsWindowShowsThePageAskedForEvenWhenOpen() {
        router->Open(WindowId::ToolsFormula);
        QWidget* tools = router->openWindow("tools");
        auto* tabs = tools->findChild<QTabWidget*>();
        QVERIFY(tabs != nullptr);
        QCOMPARE(tabs->currentIndex(), 0);
        router->Open(WindowId::ToolsEquations);
        QCOMPARE(tabs->currentIndex(), 2);
        router->Open(WindowId::About);
        QVERIFY(!tabs->isVisible());
        router->Open(WindowId::ToolsFormula);
        QVERIFY(tabs->isVisible());
        QCOMPARE(tabs->currentIndex(), 0);
    }

    // A damaged installation: the windows' module is not beside this program.
    // The first window asked for says so once; the calculator goes on.
    void aMissingWindowsModuleIsToldOnceAndTheCalculatorGoesOn() {
        // The fixture's windows are closed first. This function then uses a router of its own and
        // a LazyWindows built with the constructor that loads the module file, which the expected
        // message names as libvantrell-windows.so in the program's directory.
        router->CloseAll();
        WindowRouter ownRouter(report);
        ownRouter.setMainWindow(form.get());
        LazyWindows fromFile(parser, locale, dialogs);
        fromFile.AddTo(ownRouter);
        // Clears the recorded dialogs so the counts below start from zero.
        dialogs.Clear();
        ownRouter.Open(WindowId::Converter);
        QCOMPARE(ownRouter.openWindow("converter"), nullptr);
        QCOMPARE(dialogs.shown().size(), size_t{1});
        const std::string expected = "找不到程序文件 " +
                                     QCoreApplication::applicationDirPath().toStdString() +
                                     "/libvantrell-windows.so";
        QCOMPARE(dialogs.shown()[0].text, expected);
        QVERIFY(dialogs.shown()[0].icon == platform::MessageIcon::Critical);
        // A second window asked of the same LazyWindows shows no further message; the count stays
        // at one and loaded() stays false.
        ownRouter.Open(WindowId::Calendar);
        QCOMPARE(dialogs.shown().size(), size_t{1});
        QVERIFY(!fromFile.loaded());
        QVERIFY(form->isVisible());

        // A file of that name that is not the module is called damaged.
        QFile damaged(QString::fromStdString(expected.substr(std::string("找不到程序文件 ").size())));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a module\n");
        damaged.close();
        LazyWindows fromDamagedFile(parser, locale, dialogs);
        WindowRouter otherRouter(report);
        otherRouter.setMainWindow(form.get());
        fromDamagedFile.AddTo(otherRouter);
        otherRouter.Open(WindowId::Clock);
        // The file is removed before the checks below, because a failing QCOMPARE returns from the
        // function and would leave the file behind.
        damaged.remove();
        QCOMPARE(dialogs.shown().size(), size_t{2});
        QVERIFY2(dialogs.shown()[1].text.find("已损坏：") != std::string::npos,
                 dialogs.shown()[1].text.c_str());
        QCOMPARE(otherRouter.openWindow("clock"), nullptr);
    }

    // The clock window sets the module's system clock on a thread of its own:
    // a window closed as the program ends (its deletion not yet run) goes with
    // the module, before the clock it uses.
    void theModuleTakesItsClockWindowsWithIt() {
        // CloseAll only closes the clock window; its deletion is deferred, so the QPointer still
        // holds it. Releasing the windows object must destroy it.
        router->Open(WindowId::Clock);
        QPointer<QWidget> clock = router->openWindow("clock");
        QVERIFY(clock != nullptr);
        router->CloseAll();
        QVERIFY(clock != nullptr);
        windows.reset();
        QVERIFY(clock == nullptr);
    }

    // Closing the main window must close the others; once the deferred deletes are flushed, both
    // QPointers must read null.
    void closingTheMainWindowClosesEveryOther() {
        router->Open(WindowId::Converter);
        router->Open(WindowId::Calendar);
        QPointer<QWidget> converter = router->openWindow("converter");
        QPointer<QWidget> calendar = router->openWindow("calendar");
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(converter == nullptr);
        QVERIFY(calendar == nullptr);
    }
};

// QTEST_MAIN supplies main() for this object. The moc include is needed because a Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(AllWindowsTest)
#include "allwindows_test.moc"
