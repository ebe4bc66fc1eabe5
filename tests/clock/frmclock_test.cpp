// The clock window against a daytime server on 127.0.0.1, with the system
// clock replaced by a recorder and the wait's clock moved on by hand.
#include "clock/frmclock.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "clock/clocktext.h"
#include "daytimeserver.h"
#include "platform/recording_dialogs.h"
#include "platform/systemclock_recording.h"

using namespace vantrell;
using namespace std::chrono;
using platform::ClockSetOutcome;

namespace {

// A daytime reply line: leading line feed, MJD, yy-mm-dd date, time, then status fields and the
// advance in milliseconds, 50.0 here; the rows below change one part of it at a time.
const QByteArray kExample = "\n52004 01-04-05 12:34:56 50 0 0 50.0 UTC(NIST) *\n";
// The status head a successful set shows.
const QString kCalibrated = QStringLiteral("您的计算机的日期时间已经校准");
// The status the window sets as soon as a run starts, before any reply.
const QString kConnecting = QStringLiteral("正在连接...");

// Expected statuses come from the same DaytimeFaultStatus the window uses, so rows do not repeat
// its text.
QString Status(DaytimeFault fault) { return QString::fromStdString(DaytimeFaultStatus(fault)); }

// The example reply's time, and this computer's clock a little behind it.
const sys_seconds kExampleUtc = sys_days{year{2001} / 4 / 5} + hours{12} + minutes{34} + seconds{56};
// This gives 12:34:50.200; with the set aimed at 12:34:56.450 (the middle of the second less the
// 50 ms advance), the gap is 6.25 s, shown as 6 秒.
const system_clock::time_point kSixSecondsBehind = kExampleUtc - milliseconds{5800};

// A time to the millisecond: 2001-04-05T12:34:56.450Z.
QString MillisecondText(system_clock::time_point when) {
    // Example: 12:34:56.450 floors to 12:34:56, FormatUtc gives that second's text ending in Z,
    // chop drops the Z, and the 450 ms left over is appended, zero-padded to three digits.
    const auto ms = floor<milliseconds>(when);
    const sys_seconds whole = floor<seconds>(ms);
    QString text = QString::fromStdString(FormatUtc(whole));
    text.chop(1);
    return text + QStringLiteral(".%1Z").arg((ms - whole).count(), 3, 10, QLatin1Char('0'));
}

// The clock's question as a real box shows it, whichever way it was opened.
QMessageBox* OpenQuestion() {
    // Returns the first visible QMessageBox among the top-level widgets, or nullptr when none is
    // showing.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box != nullptr && box->isVisible()) return box;
    }
    return nullptr;
}

// Runs `act` on the question as soon as it shows: a box shown by exec() holds the test until answered.
void WhenQuestionShows(std::function<void(QMessageBox*)> act) {
    // The timer has no parent and polls every 5 ms; it keeps firing inside the nested event loop
    // that exec() runs, which is how act reaches a box while the test is held.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        QMessageBox* box = OpenQuestion();
        if (box == nullptr) return;
        // Stopped and scheduled for deletion before act runs, so act, which may spin its own event
        // loop, runs only once.
        timer->stop();
        timer->deleteLater();
        act(box);
    });
    timer->start();
}

}  // namespace

// Each test function gets a fresh server, clock recorder and dialog recorder from init(); window
// is a QPointer because the window deletes itself on close, and tests wait for it to become null.
class ClockWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DaytimeServer> server;
    std::unique_ptr<platform::RecordingSystemClock> systemClock;
    std::unique_ptr<platform::RecordingDialogs> dialogs;
    QPointer<frmClock> window;
    // The window's wait clock: it starts at the epoch for every test and moves only when a test
    // adds to it, so the 50 s limit is tested without sleeping.
    steady_clock::time_point monotonicNow{};

    // realBoxes: the window asks with real boxes rather than the recorder.
    void open(bool autoClose = false, bool realBoxes = false) {
        // The window reads the server address from this variable when it is constructed, so it is
        // set first.
        qputenv(kTimeServerVariable, server->Address().toUtf8());
        // Passing nullptr for the dialogs makes the window use real message boxes.
        window = new frmClock(*systemClock, autoClose, realBoxes ? nullptr : dialogs.get());
        window->SetMonotonicClock([this] { return monotonicNow; });
        window->show();
    }
    // The first line of the status; a set clock's status has the correction under it.
    QString statusHead() { return status().section(QLatin1Char('\n'), 0, 0); }
    QLabel* label(const char* name) { return window->findChild<QLabel*>(QString::fromLatin1(name)); }
    QPushButton* button(const char* name) {
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QString status() { return label("lblError")->text(); }
    QString display() { return label("CurrentSystemTime")->text(); }
    // The window's socket, found by its object name.
    QTcpSocket* socket() { return window->findChild<QTcpSocket*>(QStringLiteral("Winsock1")); }
    // The seconds asked for.
    QStringList requests() {
        QStringList times;
        // Each recorded set time is floored to the second, so data rows name whole seconds.
        for (system_clock::time_point utc : systemClock->requests())
            times << QString::fromStdString(FormatUtc(floor<seconds>(utc)));
        return times;
    }
    // The times asked for, to the millisecond.
    QStringList preciseRequests() {
        QStringList times;
        for (system_clock::time_point utc : systemClock->requests()) times << MillisecondText(utc);
        return times;
    }
    // Clicks 校准 as a user would, so the button's slot starts the run.
    void press() { QTest::mouseClick(button("ButtonCheck"), Qt::LeftButton); }
    // Runs a synchronisation to its end, as the user starts it.
    void runOnce() {
        press();
        // QTRY_VERIFY spins the event loop until the run ends or its timeout passes.
        QTRY_VERIFY(!window->Busy());
    }

private Q_SLOTS:
    // Runs before every test function and every data row, so no state carries over.
    void init() {
        server = std::make_unique<DaytimeServer>();
        systemClock = std::make_unique<platform::RecordingSystemClock>();
        dialogs = std::make_unique<platform::RecordingDialogs>();
        monotonicNow = steady_clock::time_point{};
    }
    void cleanup() {
        // A set still under way on its thread answers before the recorder goes.
        systemClock->Release();
        // Releasing first lets a held set answer, and waiting until none waits keeps the recorder
        // alive until that set is done; the 20 ms wait lets queued answers arrive before the
        // window goes.
        QTRY_VERIFY(!systemClock->waiting());
        QTest::qWait(20);
        // Deleting the data of a null QPointer does nothing, which covers windows that already
        // closed themselves.
        delete window.data();
        server.reset();
        // Unset so the next test starts without the address.
        qunsetenv(kTimeServerVariable);
    }

    void opensWithTheDesignedLayout() {
        open();
        QCOMPARE(window->windowTitle(), QStringLiteral("“汞”原子钟"));
        QCOMPARE(window->size(), QSize(395, 159));
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        // The explanation may grow for the fonts here, but all three lines show above the separator.
        const QRect explanation = label("Label1")->geometry();
        QCOMPARE(explanation.topLeft(), QPoint(14, 15));
        QCOMPARE(explanation.width(), 358);
        QVERIFY(explanation.height() >= 41);
        QVERIFY(explanation.height() >= 3 * label("Label1")->fontMetrics().lineSpacing());
        QVERIFY(explanation.bottom() < window->findChild<QWidget*>(QStringLiteral("Line1_0"))->y());
        QVERIFY(label("Label1")->text().startsWith(
            QStringLiteral("  “汞”原子钟是目前世界上最准确的计时器，它比曾经是世界上\n")));
        QVERIFY(label("Label1")->text().endsWith(QStringLiteral("家标准与技术研究院的“汞”原子钟校准。\n")));
        QCOMPARE(label("CurrentSystemTime")->geometry(), QRect(35, 85, 245, 21));
        QCOMPARE(display(), QStringLiteral("?"));
        QCOMPARE(label("CurrentSystemTime")->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        QCOMPARE(label("CurrentSystemTime")->palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(label("lblError")->geometry(), QRect(35, 126, 245, 17));
        QCOMPARE(status(), QString());
        for (const char* name : {"Label1", "CurrentSystemTime", "lblError"}) {
            QCOMPARE(label(name)->textFormat(), Qt::PlainText);
            QVERIFY(!label(name)->accessibleName().isEmpty());
        }
        QCOMPARE(button("ButtonCheck")->geometry(), QRect(304, 86, 67, 19));
        QCOMPARE(button("ButtonExit")->geometry(), QRect(303, 125, 70, 19));
        QCOMPARE(button("ButtonCheck")->text(), QStringLiteral("校准"));
        QCOMPARE(button("ButtonExit")->text(), QStringLiteral("退出"));
        QCOMPARE(button("ButtonCheck")->nextInFocusChain(), button("ButtonExit"));
        QVERIFY(window->findChild<QWidget*>(QStringLiteral("Line1_0")));
        QVERIFY(window->findChild<QWidget*>(QStringLiteral("Line1_1")));
        const auto* timer1 = window->findChild<QTimer*>(QStringLiteral("Timer1"));
        const auto* timer3 = window->findChild<QTimer*>(QStringLiteral("Timer3"));
        // Timer1 ticks the time display every 1000 ms; Timer3 ticks towards the automatic run
        // every 60000 ms.
        QVERIFY(timer1->isActive() && timer3->isActive());
        QCOMPARE(timer1->interval(), 1000);
        QCOMPARE(timer3->interval(), 60000);

        // The window goes just under the given rectangle: x stays 120 and y is 80 + 200 = 280, one
        // past QRect::bottom(), which is 279.
        window->PlaceBelow(QRect(120, 80, 696, 200));
        QCOMPARE(window->pos(), QPoint(120, 280));
    }

    void readsTheServerFromTheEnvironment() {
        qunsetenv(kTimeServerVariable);
        // With the variable unset the host falls back to time.nist.gov.
        frmClock byDefault(*systemClock, false, dialogs.get());
        QCOMPARE(byDefault.TimeServerHost(), QStringLiteral("time.nist.gov"));
        // 99999 is above the highest TCP port, 65535: SyncClock still accepts the run but reports
        // the address as invalid and never sets the clock.
        qputenv(kTimeServerVariable, "host:99999");
        frmClock badPort(*systemClock, false, dialogs.get());
        QVERIFY(badPort.SyncClock());
        QCOMPARE(badPort.findChild<QLabel*>(QStringLiteral("lblError"))->text(),
                 QStringLiteral("时间服务器地址无效：host:99999"));
        QTRY_VERIFY(!badPort.Busy());
        QVERIFY(systemClock->requests().empty());
    }

    // Each row: the pieces the server sends 20 ms apart, the first status line expected, and the
    // whole second the clock should be set to, or empty when it must not be set.
    void appliesOnlyWellFormedReplies_data() {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QString>("expectedStatus");
        QTest::addColumn<QString>("expectedSet");

        // In the next row, 23:59:59.500 less the 888.8 ms advance is 23:59:58.611, which floors to
        // 58.
        QTest::newRow("example") << QList<QByteArray>{kExample} << kCalibrated
                                 << QStringLiteral("2001-04-05T12:34:56Z");
        // Its 888.8 ms advance puts the time set back into the second before the one named.
        QTest::newRow("year 99 is 2099")
            << QList<QByteArray>{"\n88068 99-12-31 23:59:59 00 0 0 888.8 UTC(NIST) *\n"} << kCalibrated
            << QStringLiteral("2099-12-31T23:59:58Z");
        // The line arrives in five reads that cut through the MJD, the time and the server name;
        // the window must join them before parsing.
        QTest::newRow("split over packets")
            << QList<QByteArray>{"\n", "5200", "4 01-04-05 12:3", "4:56 50 0 0 50.0 UTC(N", "IST) *\n"}
            << kCalibrated << QStringLiteral("2001-04-05T12:34:56Z");
        QTest::newRow("no leading line feed")
            << QList<QByteArray>{"52004 01-04-05 12:34:56 50 0 0 50.0 UTC(NIST) *\n"}
            << Status(DaytimeFault::NoLeadingLineFeed) << QString();
        QTest::newRow("no colon") << QList<QByteArray>{"\nno time today\n"} << Status(DaytimeFault::NoColon)
                                  << QString();
        // A colon is present but the line holds no fields around it.
        QTest::newRow("fields outside the reply")
            << QList<QByteArray>{"\n:\n"} << Status(DaytimeFault::Malformed) << QString();
        // 2001-02-30 does not exist.
        QTest::newRow("impossible date")
            << QList<QByteArray>{"\n52004 01-02-30 12:34:56 50 0 0 50.0 UTC(NIST) *\n"}
            << Status(DaytimeFault::OutOfRange) << QString();
        // Only one status field differs from kExample, from 0 to 1.
        QTest::newRow("unhealthy server")
            << QList<QByteArray>{"\n52004 01-04-05 12:34:56 50 0 1 50.0 UTC(NIST) *\n"}
            << Status(DaytimeFault::Unhealthy) << QString();
        // MJD 52003 is the day before 52004, the day kExample's date 01-04-05 is accepted with.
        QTest::newRow("MJD of another day")
            << QList<QByteArray>{"\n52003 01-04-05 12:34:56 50 0 0 50.0 UTC(NIST) *\n"}
            << Status(DaytimeFault::MjdMismatch) << QString();
        // The server closes after sending a line with no ending line feed.
        QTest::newRow("closed mid-line") << QList<QByteArray>{"\n52004 01-04-05 12:34:56"}
                                         << Status(DaytimeFault::Unterminated) << QString();
        // No pieces: the server closes without sending anything.
        QTest::newRow("closed without a word")
            << QList<QByteArray>{} << Status(DaytimeFault::NoReply) << QString();
        // The explicit length 50 keeps the NUL byte and everything after it; built from the
        // literal alone the array would end at the NUL.
        QTest::newRow("control bytes")
            << QList<QByteArray>{QByteArray("\n52004 01-04-05 12:34:56 50 0 0 50.0\0UTC(NIST) *\n", 50)}
            << Status(DaytimeFault::Malformed) << QString();
        // A single line of over 5000 bytes, with a colon and an ending line feed.
        QTest::newRow("one long piece") << QList<QByteArray>{"\n" + QByteArray(5000, '1') + ":00\n"}
                                        << Status(DaytimeFault::TooLong) << QString();
    }

    void appliesOnlyWellFormedReplies() {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QString, expectedStatus);
        QFETCH(QString, expectedSet);
        server->Reply(pieces);
        // These replies are years from now: the user is asked, and agrees.
        dialogs->AnswerNext(platform::MessageAnswer::Yes);
        // The queued Yes answers the question asked about these far-off times; rows that fail
        // never ask, so it goes unused there.
        open();
        QSignalSpy changed(window.data(), &frmClock::SystemTimeChanged);
        press();
        // The connecting status is already set when press() returns, before the event loop runs.
        QCOMPARE(status(), kConnecting);
        QVERIFY(window->Busy());
        QTRY_VERIFY(!window->Busy());
        QCOMPARE(statusHead(), expectedStatus);
        QCOMPARE(requests(), expectedSet.isEmpty() ? QStringList() : QStringList{expectedSet});
        QCOMPARE(changed.count(), expectedSet.isEmpty() ? 0 : 1);
        // The display stays ? unless the clock was set.
        QCOMPARE(display() == QStringLiteral("?"), expectedSet.isEmpty());
        // Success or failure, the window's socket ends unconnected, and only one connection was
        // made.
        QCOMPARE(socket()->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(server->connections(), 1);
    }

    void cutsAnEndlessReplyOff() {
        // The server writes 4096-byte blocks every millisecond without ending a line.
        server->Endless();
        open();
        runOnce();
        QCOMPARE(status(), Status(DaytimeFault::TooLong));
        QVERIFY(systemClock->requests().empty());
        QCOMPARE(socket()->state(), QAbstractSocket::UnconnectedState);
        // The window cut the connection itself, so the server counts a client-side close.
        QTRY_COMPARE(server->closedByClient(), 1);
    }

    void tellsARefusedConnectionAtOnce() {
        QString address;
        {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            address = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
        }
        qputenv(kTimeServerVariable, address.toUtf8());
        // Built by hand because open() would write the live server's address over the variable.
        window = new frmClock(*systemClock, false, dialogs.get());
        window->SetMonotonicClock([this] { return monotonicNow; });
        window->show();
        press();
        // The wait's clock never moves here: only the error itself can end the wait.
        QTRY_VERIFY(!window->Busy());
        // In Chinese; Qt's English words only in the tool tip.
        QCOMPARE(status(), QStringLiteral("连接出错 - 时间服务器拒绝连接，未校准"));
        // The tool tip holds Qt's own error text.
        QVERIFY(!label("lblError")->toolTip().isEmpty());
        QVERIFY(systemClock->requests().empty());
        QCOMPARE(display(), QStringLiteral("?"));
    }

    void givesUpAfterFiftySecondsOfSilence() {
        server->Silent();
        open();
        press();
        // Wait until the server has the connection before moving the clock, so the wait has begun.
        QTRY_COMPARE(server->connections(), 1);
        // 49 s is still under the limit; one more second reaches 50 s and ends the run.
        monotonicNow += seconds{49};
        // Called by hand so the test decides when the limit is checked.
        window->CheckWaitLimit();
        QVERIFY(window->Busy());
        QCOMPARE(status(), kConnecting);
        monotonicNow += seconds{1};
        window->CheckWaitLimit();
        QVERIFY(!window->Busy());
        QCOMPARE(status(), QStringLiteral("时间服务器在 50 秒内没有回答，未校准"));
        QCOMPARE(socket()->state(), QAbstractSocket::UnconnectedState);
        // The window closed the socket; the silent server never closes.
        QTRY_COMPARE(server->closedByClient(), 1);
        QVERIFY(systemClock->requests().empty());
        // The wait timer looks at the limit by itself too.
        QVERIFY(!window->findChild<QTimer*>(QStringLiteral("WaitTimer"))->isActive());
    }

    void refusesASecondRunWhileBusy() {
        // Hold keeps the reply back, so the first run stays busy while the second press comes.
        systemClock->SetNow(kSixSecondsBehind);
        server->Reply({kExample});
        server->Hold();
        // open(true) closes the window after its run, which is why the end is seen as the window
        // becoming null.
        open(true);
        press();
        QTRY_COMPARE(server->connections(), 1);
        press();
        // SyncClock returns false while a run is already going.
        QVERIFY(!window->SyncClock());
        // The refused press neither starts a run nor closes the window under the running one.
        QTest::qWait(50);
        // Still one connection: the refused press opened none.
        QCOMPARE(server->connections(), 1);
        QVERIFY(window && window->isVisible());
        // The held reply goes to the running connection, its set completes and the window closes
        // itself.
        server->Release();
        QTRY_VERIFY(window.isNull());
        QCOMPARE(requests(), QStringList{QStringLiteral("2001-04-05T12:34:56Z")});
    }

    void closesItselfAfterARunWhenAsked_data() {
        // arguments: the command line given to AutoCloseRequested; byButton: whether the run
        // starts from 校准 or from the fifth Timer3 tick; closes: whether the window should close
        // after the run.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<bool>("closes");
        // TRUE and true both ask for closing; no argument or false do not.
        QTest::newRow("TRUE, button") << QStringList{QStringLiteral("TRUE")} << true << true;
        QTest::newRow("true, fifth tick") << QStringList{QStringLiteral("true")} << false << true;
        QTest::newRow("no argument, button") << QStringList{} << true << false;
        QTest::newRow("false, fifth tick") << QStringList{QStringLiteral("false")} << false << false;
    }

    void closesItselfAfterARunWhenAsked() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, byButton);
        QFETCH(bool, closes);
        std::vector<std::string> args;
        // AutoCloseRequested takes standard strings.
        for (const QString& argument : arguments) args.push_back(argument.toStdString());
        // A failed run counts as a run too.
        server->Reply({"\nnonsense\n"});
        open(AutoCloseRequested(args));
        if (byButton) {
            press();
        } else {
            // Ticks one to four only count: the window stays idle and TickCount reads 4; the fifth
            // tick starts a run.
            for (int tick = 1; tick < 5; ++tick) window->Timer3_Timer();
            QVERIFY(!window->Busy());
            QCOMPARE(window->TickCount(), 4);
            window->Timer3_Timer();
        }
        QVERIFY(window->Busy());
        // Once a run starts, Timer3 stops and the tick count goes back to 0, whichever way the run
        // was started.
        QVERIFY(!window->findChild<QTimer*>(QStringLiteral("Timer3"))->isActive());
        QCOMPARE(window->TickCount(), 0);
        if (closes) {
            QTRY_VERIFY(window.isNull());
        } else {
            QTRY_VERIFY(!window->Busy());
            QVERIFY(window->isVisible());
        }
        // Either way exactly one connection was made.
        QCOMPARE(server->connections(), 1);
    }

    void saysWhyTheClockWasNotSet_data() {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("expectedStatus");
        // Each row pairs a failed set outcome with the reason the status gives after the 6 s gap.
        QTest::newRow("automatic sync")
            << int(ClockSetOutcome::AutomaticSync)
            << QStringLiteral("本机时间比服务器慢 6 秒；系统已开启自动时间同步，未校准");
        QTest::newRow("permission refused")
            << int(ClockSetOutcome::PermissionRefused)
            << QStringLiteral("本机时间比服务器慢 6 秒；没有设置系统时间的权限，未校准");
        QTest::newRow("other failure") << int(ClockSetOutcome::Failed)
                                       << QStringLiteral("本机时间比服务器慢 6 秒；设置系统时间失败，未校准");
    }

    void saysWhyTheClockWasNotSet() {
        QFETCH(int, outcome);
        QFETCH(QString, expectedStatus);
        // The recorder answers the set with this outcome and the detail text no bus.
        systemClock->AnswerWith({static_cast<ClockSetOutcome>(outcome), "no bus"});
        // 12:34:50.200 is 6.25 s behind the 12:34:56.450 the set aims at, so the status says 6 秒.
        systemClock->SetNow(sys_days{year{2001} / 4 / 5} + hours{12} + minutes{34} + milliseconds{50200});
        server->Reply({kExample});
        open();
        QSignalSpy changed(window.data(), &frmClock::SystemTimeChanged);
        runOnce();
        QCOMPARE(status(), expectedStatus);
        // The system's own words, in English, are in the tool tip only.
        QCOMPARE(label("lblError")->toolTip(), QStringLiteral("no bus"));
        // The set was attempted at the reply's second even though it failed.
        QCOMPARE(requests(), QStringList{QStringLiteral("2001-04-05T12:34:56Z")});
        QCOMPARE(changed.count(), 0);
        QCOMPARE(display(), QStringLiteral("?"));
        // A tick after a failed set keeps ?: the time is shown only after a successful set.
        window->Timer1_Timer();
        QCOMPARE(display(), QStringLiteral("?"));
    }

    void theSystemsLongWordsAreWholeInTheToolTip() {
        // Too long for the three-line status, so the status keeps the short reason and the tool
        // tip the full text.
        const std::string detail =
            "the system bus cannot be reached: Failed to connect to socket /run/dbus/system_bus_socket: "
            "No such file or directory, and a good deal more that no three lines of this window can hold";
        systemClock->AnswerWith({ClockSetOutcome::Failed, detail});
        systemClock->SetNow(kSixSecondsBehind);
        server->Reply({kExample});
        open();
        runOnce();
        QCOMPARE(status(), QStringLiteral("本机时间比服务器慢 6 秒；设置系统时间失败，未校准"));
        QCOMPARE(label("lblError")->toolTip(), QString::fromStdString(detail));

        // A status that is all shown needs no tip, and leaves none of the old one behind.
        systemClock->AnswerWith({ClockSetOutcome::Set, {}});
        // Reply again with the same line for a second run after the first has ended.
        server->Reply({kExample});
        runOnce();
        QCOMPARE(statusHead(), kCalibrated);
        QCOMPARE(label("lblError")->toolTip(), QString());
    }

    // A correction of decades keeps its three lines in view, days and all.
    void everyLineOfTheStatusIsInView() {
        // The recorder keeps its own time, days or more ahead of 2001 going by the status checked
        // below, so the window asks and the status carries a correction in days.
        dialogs->AnswerNext(platform::MessageAnswer::Yes);
        server->Reply({kExample});
        open();
        runOnce();
        QVERIFY2(status().startsWith(kCalibrated + QStringLiteral("\n（校准前本机时间比服务器快 ")),
                 qPrintable(status()));
        QVERIFY2(status().contains(QStringLiteral(" 天")), qPrintable(status()));
        QLabel* line = label("lblError");
        // heightForWidth gives the height the wrapped text needs at the label's width; the label
        // must be at least that tall and end inside the window.
        QVERIFY(line->heightForWidth(line->width()) >= 3 * line->fontMetrics().lineSpacing());
        QVERIFY(line->height() >= line->heightForWidth(line->width()));
        QVERIFY(line->geometry().bottom() < window->height());
        QCOMPARE(line->toolTip(), QString());
    }

    // The server's time is years away: the user sees both times and decides.
    void asksBeforeMovingTheClockByMoreThanAnHour_data() {
        // behindSeconds: how far this computer is behind the reply's second, negative when ahead;
        // answer: the queued reply to the question; asked and set: whether a question and a set
        // are expected.
        QTest::addColumn<qint64>("behindSeconds");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("set");
        // 3600 s behind a 12:34:56.500 middle puts the gap to the 56.450 target at 3599.95 s,
        // under an hour, so no question; a day puts it at 86399.95 s, and the window asks.
        QTest::newRow("an hour: no question")
            << qint64(3600) << int(platform::MessageAnswer::No) << false << true;
        QTest::newRow("a day, declined")
            << qint64(86400) << int(platform::MessageAnswer::No) << true << false;
        QTest::newRow("a day, agreed") << qint64(86400) << int(platform::MessageAnswer::Yes) << true << true;
        QTest::newRow("ahead by a day, declined")
            << qint64(-86400) << int(platform::MessageAnswer::No) << true << false;
    }

    void asksBeforeMovingTheClockByMoreThanAnHour() {
        QFETCH(qint64, behindSeconds);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, set);
        // The 500 ms lines this computer up with the middle of the named second, so behindSeconds
        // is the whole gap before the 50 ms advance.
        systemClock->SetNow(kExampleUtc + milliseconds{500} - seconds{behindSeconds});
        dialogs->AnswerNext(static_cast<platform::MessageAnswer>(answer));
        server->Reply({kExample});
        open();
        runOnce();
        // shown() records each box the window asked through the recorder; 1u and 0u match its
        // unsigned size type.
        QCOMPARE(dialogs->shown().size(), asked ? 1u : 0u);
        if (asked) {
            const auto& box = dialogs->shown().front();
            QCOMPARE(box.buttons, platform::MessageButtons::YesNo);
            QCOMPARE(box.icon, platform::MessageIcon::Question);
            const QString text = QString::fromStdString(box.text);
            QVERIFY2(text.contains(QStringLiteral("相差 1 天")), qPrintable(text));
            // Both times, the server's and this computer's, in local time.
            QVERIFY2(text.contains(QStringLiteral("服务器时间：2001年4月")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("本机时间：2001年4月")), qPrintable(text));
        }
        // A set, when made, is aimed at the reply's second.
        QCOMPARE(requests(), set ? QStringList{QStringLiteral("2001-04-05T12:34:56Z")} : QStringList());
        if (!set) {
            // A declined question leaves the clock and the ? display untouched and says so at the
            // end of the status.
            QVERIFY2(status().endsWith(QStringLiteral("；未改动本机时钟")), qPrintable(status()));
            QCOMPARE(display(), QStringLiteral("?"));
        }
    }

    // timedated may wait minutes for a password: the window stays live and 退出 works
    // meanwhile, and closing gives the set up: nothing of it outlives the window.
    void staysLiveWhileTheClockIsBeingSet() {
        systemClock->SetNow(kSixSecondsBehind);
        // The recorder keeps the set waiting, so the window is caught mid-set.
        systemClock->Hold(seconds{5});
        server->Reply({kExample});
        open();
        press();
        // waiting() turns true once the window's set is being held by the recorder.
        QTRY_VERIFY(systemClock->waiting());
        QVERIFY(window->Busy());
        // Mid-set, the status shows the 6 s gap and a line saying the clock is being set.
        QCOMPARE(status(), QStringLiteral("本机时间比服务器慢 6 秒\n正在设置系统时间..."));
        // A second press while the clock is being set starts nothing.
        QVERIFY(!window->SyncClock());
        QTest::mouseClick(button("ButtonExit"), Qt::LeftButton);
        // 退出 during the set still closes and deletes the window.
        QTRY_VERIFY(window.isNull());
        // Gone, and its set was stopped and ended with it, not left to finish later.
        QVERIFY(!systemClock->waiting());
        // stopped() counts sets the recorder was told to stop; the one stop came from closing.
        QCOMPARE(systemClock->stopped(), 1);
        QCOMPARE(requests(), QStringList{QStringLiteral("2001-04-05T12:34:56Z")});
        // The clock it used may go at once.
        systemClock.reset();
        // A new recorder for cleanup(), which calls Release on it.
        systemClock = std::make_unique<platform::RecordingSystemClock>();
    }

    // While the clock is being set, 校准 reads 取消 and gives the wait up.
    void theUserCanGiveTheSetUp() {
        systemClock->SetNow(kSixSecondsBehind);
        systemClock->Hold(seconds{5});
        server->Reply({kExample});
        open();
        QSignalSpy changed(window.data(), &frmClock::SystemTimeChanged);
        press();
        QTRY_VERIFY(systemClock->waiting());
        // While the set waits, the check button reads 取消, in its text and accessible name alike.
        QCOMPARE(button("ButtonCheck")->text(), QStringLiteral("取消"));
        QCOMPARE(button("ButtonCheck")->accessibleName(), QStringLiteral("取消"));
        // This second press cancels the set rather than starting a run.
        press();
        QTRY_VERIFY(!window->Busy());
        QVERIFY(!systemClock->waiting());
        QCOMPARE(systemClock->stopped(), 1);
        // A cancelled set emits no change signal and leaves the ? display, and the button goes
        // back to 校准, enabled.
        QCOMPARE(status(), QStringLiteral("本机时间比服务器慢 6 秒；已取消设置，未校准"));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(display(), QStringLiteral("?"));
        QCOMPARE(button("ButtonCheck")->text(), QStringLiteral("校准"));
        QVERIFY(button("ButtonCheck")->isEnabled());
        // The next press starts a run again.
        systemClock->Release();
        // With the recorder released just above, the same reply makes a run that sets the clock.
        server->Reply({kExample});
        runOnce();
        QCOMPARE(statusHead(), kCalibrated);
    }

    // The line names a whole second: the clock is set to the middle of it, less
    // the advance the server put on, plus half the round trip; a clock already
    // within the half-second the line can tell is left alone.
    void setsTheTimeTheReplyMeans_data() {
        // reply: the line sent; localMs: ms past 12:34:50 on this computer's clock; roundTripMs:
        // how far the wait's clock moves between connection and reply.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("localMs");  // this computer's clock at arrival, past 12:34:50
        QTest::addColumn<int>("roundTripMs");
        QTest::addColumn<QString>("expectedStatus");
        QTest::addColumn<QString>("expectedSet");
        const QString calibrated6 = kCalibrated + QStringLiteral("\n（校准前本机时间比服务器慢 6 秒）");
        // Target 56.500 less the 50 ms advance is 56.450; this computer at 50.200 is 6.25 s
        // behind, shown as 6 秒.
        QTest::newRow("six seconds behind")
            << kExample << 200 << 0 << calibrated6 << QStringLiteral("2001-04-05T12:34:56.450Z");
        // Half of 300 ms is added: 56.450 + 0.150 = 56.600.
        QTest::newRow("a round trip of 300 ms")
            << kExample << 200 << 300 << calibrated6 << QStringLiteral("2001-04-05T12:34:56.600Z");
        // With no advance the target is the middle of the second, 56.500.
        QTest::newRow("no advance") << QByteArray("\n52004 01-04-05 12:34:56 50 0 0 0.0 UTC(NIST) *\n") << 200
                                    << 0 << calibrated6 << QStringLiteral("2001-04-05T12:34:56.500Z");
        // 55.900 is 0.55 s behind 56.450, over the half-second, so the clock is set and the gap
        // rounds to 1 秒.
        QTest::newRow("0.55 s behind")
            << kExample << 5900 << 0 << kCalibrated + QStringLiteral("\n（校准前本机时间比服务器慢 1 秒）")
            << QStringLiteral("2001-04-05T12:34:56.450Z");
        // 56.300 is 0.15 s behind and, in the next row, 56.900 is 0.45 s ahead: both under half a
        // second, so no set is made.
        QTest::newRow("0.15 s behind: already right")
            << kExample << 6300 << 0 << QStringLiteral("本机时间已准确\n（本机时间与服务器相差不到 1 秒）")
            << QString();
        QTest::newRow("0.45 s ahead: already right")
            << kExample << 6900 << 0 << QStringLiteral("本机时间已准确\n（本机时间与服务器相差不到 1 秒）")
            << QString();
    }

    void setsTheTimeTheReplyMeans() {
        QFETCH(QByteArray, reply);
        QFETCH(int, localMs);
        QFETCH(int, roundTripMs);
        QFETCH(QString, expectedStatus);
        QFETCH(QString, expectedSet);
        // 12:34:50 plus localMs on this computer's clock.
        systemClock->SetNow(kExampleUtc - seconds{6} + milliseconds{localMs});
        server->Reply({reply});
        server->Hold();
        open();
        QSignalSpy changed(window.data(), &frmClock::SystemTimeChanged);
        press();
        // Wait until the connection stands and the server has it; the hold keeps the reply back
        // while the wait's clock is moved.
        QTRY_COMPARE(socket()->state(), QAbstractSocket::ConnectedState);
        QTRY_COMPARE(server->connections(), 1);
        // The line is on its way for this long after the connection stands.
        monotonicNow += milliseconds{roundTripMs};
        // Releasing now sends the line, and the window takes the moved clock as the round trip.
        server->Release();
        QTRY_VERIFY(!window->Busy());
        QCOMPARE(status(), expectedStatus);
        QCOMPARE(preciseRequests(), expectedSet.isEmpty() ? QStringList() : QStringList{expectedSet});
        QCOMPARE(changed.count(), expectedSet.isEmpty() ? 0 : 1);
        // Either way the time shown is right now.
        QVERIFY(display() != QStringLiteral("?"));
    }

    // The question a reply two hours off asks, as a real box: it leans to 否,
    // and keys typed into the main window (which keeps itself on top) go there.
    void aForgedReplyIsTakenOnlyOnADeliberateYes_data() {
        QTest::addColumn<QString>("answer");  // "Enter", "是" or "否", pressed in the box
        QTest::addColumn<bool>("set");
        QTest::newRow("Enter") << QStringLiteral("Enter") << false;
        QTest::newRow("否") << QStringLiteral("否") << false;
        QTest::newRow("是") << QStringLiteral("是") << true;
    }

    void aForgedReplyIsTakenOnlyOnADeliberateYes() {
        QFETCH(QString, answer);
        QFETCH(bool, set);
        // A separate top-level window kept on top, with a line edit to type into while the
        // question is open.
        QWidget mainWindow(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
        auto* formula = new QLineEdit(&mainWindow);
        mainWindow.resize(300, 60);
        mainWindow.show();
        // Two hours behind the 56.450 target, so the question comes up and, on yes, the set lands
        // on 56.450 exactly.
        systemClock->SetNow(kExampleUtc + milliseconds{450} - hours{2});
        server->Reply({kExample});
        // Real boxes: the question appears as a QMessageBox that the polling in WhenQuestionShows
        // finds.
        open(false, true);
        QString typedThere;
        bool openAfterTyping = false;
        bool leansToNo = false;
        // The lambda captures the locals by reference; the test waits below until the run ends, so
        // they outlive it.
        WhenQuestionShows([&](QMessageBox* box) {
            // Recorded before anything is typed: the box's default button must be No.
            leansToNo = box->defaultButton() == box->button(QMessageBox::No);
            // A click into the main window, then 7+1 and Enter typed there.
            QWindow* main = mainWindow.windowHandle();
            QTest::mouseClick(main, Qt::LeftButton, {}, formula->geometry().center());
            mainWindow.activateWindow();
            for (const char key : {'7', '+', '1'}) QTest::keyClick(main, key);
            QTest::keyClick(main, Qt::Key_Return);
            typedThere = formula->text();
            // Typing into the main window must reach its line edit and leave the question open.
            openAfterTyping = box->isVisible();
            // A box already gone is not answered; the checks below report it.
            if (!openAfterTyping) return;
            if (answer == QStringLiteral("Enter")) {
                // Return in the box presses its default button, which this test expects to be No.
                QTest::keyClick(box, Qt::Key_Return);
            } else {
                box->button(answer == QStringLiteral("是") ? QMessageBox::Yes : QMessageBox::No)->click();
            }
        });
        press();
        QTRY_VERIFY(!window->Busy());
        QCOMPARE(typedThere, QStringLiteral("7+1"));
        QVERIFY(openAfterTyping);
        QVERIFY(leansToNo);
        QCOMPARE(preciseRequests(),
                 set ? QStringList{QStringLiteral("2001-04-05T12:34:56.450Z")} : QStringList());
        // Declined, the status names the two-hour gap and leaves the clock alone.
        if (!set) QCOMPARE(status(), QStringLiteral("本机时间比服务器慢 2 小时；未改动本机时钟"));
        // Wait until the question is gone so it does not reach the next test.
        QTRY_VERIFY(OpenQuestion() == nullptr);
    }

    // Closing the window while it asks takes the question with it, unanswered.
    void closingWhileAskingAsksNoMore() {
        systemClock->SetNow(kExampleUtc + milliseconds{450} - hours{2});
        server->Reply({kExample});
        open(false, true);
        // The same two-hour gap, so the question shows as a real box.
        press();
        QTRY_VERIFY(OpenQuestion() != nullptr);
        QPointer<QMessageBox> box = OpenQuestion();
        // Closing deletes the window, and the box goes with it unanswered, so nothing is set.
        window->close();
        QTRY_VERIFY(window.isNull());
        QTRY_VERIFY(box.isNull());
        QVERIFY(systemClock->requests().empty());
    }

    void reportsTheSetOnceItAnswers() {
        systemClock->SetNow(kSixSecondsBehind);
        // The set is held so the change signal can be checked before it answers.
        systemClock->Hold(seconds{5});
        server->Reply({kExample});
        open();
        QSignalSpy changed(window.data(), &frmClock::SystemTimeChanged);
        press();
        QTRY_VERIFY(systemClock->waiting());
        QCOMPARE(changed.count(), 0);
        // Releasing answers the set; only then is SystemTimeChanged emitted once, the status
        // reports the 6 s correction, and the time is shown.
        systemClock->Release();
        QTRY_VERIFY(!window->Busy());
        QCOMPARE(status(), kCalibrated + QStringLiteral("\n（校准前本机时间比服务器慢 6 秒）"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(display() != QStringLiteral("?"));
    }

    void givesUpOnALineThatNeverEnds() {
        // closeAfter false: the server sends a line with no ending line feed and keeps the
        // connection open.
        server->Reply({"\n52004 01-04-05 12:34:56 50 0 0 50.0 UTC(NIST) *"}, false);
        open();
        press();
        QTRY_COMPARE(server->connections(), 1);
        // The line arrives; its end never does.
        QTest::qWait(200);
        // Fifty seconds with a partial line gives a different status from fifty seconds of
        // silence.
        monotonicNow += seconds{50};
        window->CheckWaitLimit();
        QVERIFY(!window->Busy());
        QCOMPARE(status(), QStringLiteral("时间服务器的回答在 50 秒内没有结束，未校准"));
        QVERIFY(systemClock->requests().empty());
    }

    void keysActAsInADialog() {
        server->Silent();
        open();
        QSignalSpy help(window.data(), &frmClock::HelpRequested);
        // With focus on 校准, Return starts a run.
        button("ButtonCheck")->setFocus();
        QTest::keyClick(window.data(), Qt::Key_Return);
        QTRY_VERIFY(window->Busy());
        QTRY_COMPARE(server->connections(), 1);
        // F1 emits HelpRequested; Escape then closes and deletes the window.
        QTest::keyClick(window.data(), Qt::Key_F1);
        QCOMPARE(help.count(), 1);
        QTest::keyClick(window.data(), Qt::Key_Escape);
        QTRY_VERIFY(window.isNull());
    }

    void showsTheTimeEverySecondOnceSet() {
        systemClock->SetNow(kSixSecondsBehind);
        server->Reply({kExample});
        open();
        // Before any successful set a tick leaves the display at ?.
        window->Timer1_Timer();
        QCOMPARE(display(), QStringLiteral("?"));
        runOnce();
        // Chinese whatever the locale (the test runs under LC_ALL=C): 2026年12月17日星期四.
        QVERIFY2(display().contains(QStringLiteral("年")) && display().contains(QStringLiteral("日")),
                 qPrintable(display()));
        // Whatever the date reads, a U+3000 ideographic space separates it from a 12-hour time
        // with AM or PM.
        const QRegularExpression shape(
            QStringLiteral("^\\S.*\u3000(0[1-9]|1[0-2]):[0-5]\\d:[0-5]\\d (AM|PM)$"));
        QVERIFY2(shape.match(display()).hasMatch(), qPrintable(display()));
        // Emptied by hand so the next tick must write the time again.
        label("CurrentSystemTime")->setText(QString());
        window->Timer1_Timer();
        QVERIFY2(shape.match(display()).hasMatch(), qPrintable(display()));
    }

    void closingDuringTheWaitClosesTheSocket() {
        // The held reply keeps the window waiting when it is closed.
        server->Reply({kExample});
        server->Hold();
        open();
        press();
        QTRY_COMPARE(server->connections(), 1);
        QVERIFY(window->close());
        QTRY_VERIFY(window.isNull());
        // Closing the window closed its socket, so the server counts a client-side close.
        QTRY_COMPARE(server->closedByClient(), 1);
        // The late release finds the connection gone, and the short wait shows no set follows.
        server->Release();
        QTest::qWait(50);
        QVERIFY(systemClock->requests().empty());
    }

    void exitButtonCloses() {
        open();
        QTest::mouseClick(button("ButtonExit"), Qt::LeftButton);
        QTRY_VERIFY(window.isNull());
    }
};

// Creates the QApplication the widgets need and runs every private slot above as a test.
QTEST_MAIN(ClockWindowTest)
#include "frmclock_test.moc"
