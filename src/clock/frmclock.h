// The clock window "“汞”原子钟": sets this computer's clock from a daytime
// server on demand and once by itself five minutes after it opened.
//
// Opening it (modeless; it deletes itself when closed):
//     auto* clock = new frmClock(systemClock, AutoCloseRequested(arguments));
//     connect(clock, &frmClock::SystemTimeChanged, mainWindow, <redraw the clock label>);
//     connect(clock, &frmClock::HelpRequested, mainWindow, <open the help>);
//     clock->PlaceBelow(mainWindow->frameGeometry());
//     clock->show();
// systemClock outlives the window: in the program a platform::LinuxSystemClock
// over a platform::TimedatedClock (library vantrell_systemclock). It is asked
// on a thread of its own (timedated may wait for the user's password), so it
// must be safe to call from there; the window stays live meanwhile, 校准 reads
// 取消 and gives the wait up. The window owns that thread: closing it asks the
// set to stop, and the window's end waits for the thread, so nothing of a set
// outlives the window.
#pragma once

#include <QFutureWatcher>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "clock/daytime.h"
#include "platform/systemclock.h"

class QLabel;
class QMessageBox;
class QPushButton;
class QTcpSocket;
class QTimer;

namespace vantrell {

namespace platform {
class Dialogs;
}  // namespace platform

class frmClock : public QWidget {
    Q_OBJECT

public:
    using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;

    // autoClose: the window closes itself after every run that ran. `dialogs`
    // asks before a large correction; without it the window shows a real box,
    // modal to this window only, so keys typed into another window stay there.
    frmClock(platform::SystemClock& systemClock, bool autoClose, platform::Dialogs* dialogs = nullptr,
             QWidget* parent = nullptr);
    ~frmClock() override;

    // Directly below the main window, left edges aligned.
    void PlaceBelow(const QRect& mainWindowFrame);

    void ButtonCheck_Click();
    void ButtonExit_Click();
    void Timer1_Timer();
    void Timer3_Timer();
    // Starts a run; false when one is already running.
    bool SyncClock();
    // Gives up the wait once the limit has passed; run by a timer, and by tests.
    void CheckWaitLimit();

    // A run is waiting for the server or for the system clock to be set.
    bool Busy() const { return busy_ || setting_; }
    // The set under way is asked to stop (校准 reads 取消 meanwhile); false when none is.
    bool CancelSetting();
    int TickCount() const { return tickCount_; }
    // The server from VANTRELL_TIME_SERVER, or the default one.
    QString TimeServerHost() const { return timeServerHost_; }
    // Tests move time on by hand instead of waiting 50 seconds.
    void SetMonotonicClock(MonotonicClock clock) { monotonic_ = std::move(clock); }

    static constexpr std::chrono::seconds kWaitLimit{50};

Q_SIGNALS:
    // The system clock was set: clocks shown elsewhere should redraw now.
    void SystemTimeChanged();
    // F1: the program's help.
    void HelpRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createExplanation();
    void createDisplay();
    void createButtons();
    void createTimers();
    void createSocket();

    void onReadyRead();
    void onDisconnected();
    void onSocketError();
    void onConnected();
    void applyReply();
    void applyReading(const DaytimeReading& reading, std::chrono::system_clock::time_point arrival,
                      std::chrono::nanoseconds roundTrip);
    // Asks before a correction of more than an hour; `answered` gets true to go ahead.
    void confirmCorrection(const DaytimeReading& reading, std::chrono::system_clock::time_point arrival,
                           std::int64_t offsetSeconds, std::function<void(bool)> answered);
    void answerCorrection(bool go, std::chrono::nanoseconds offset, const QString& offsetText);
    // Sets the clock `offset` from its time now, on a thread of its own; onClockSet gets the answer.
    void startSetting(std::chrono::nanoseconds offset, const QString& offsetText);
    void onClockSet();
    void showSetting(bool on);
    void stopWaiting();
    // Ends the run: the wait and the socket go; AutoClose closes the window.
    void endRun();
    void showStatus(const QString& text);
    void showCurrentTime();

    platform::SystemClock& systemClock_;
    std::unique_ptr<platform::Dialogs> ownDialogs_;
    platform::Dialogs& dialogs_;
    const bool autoClose_;
    QString timeServerHost_;
    MonotonicClock monotonic_;

    QLabel* Label1 = nullptr;
    QLabel* CurrentSystemTime = nullptr;
    QLabel* lblError = nullptr;
    QPushButton* ButtonCheck = nullptr;
    QPushButton* ButtonExit = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer3 = nullptr;
    QTimer* waitTimer_ = nullptr;
    QTcpSocket* Winsock1 = nullptr;
    QFutureWatcher<platform::ClockSetResult>* setWatcher_ = nullptr;
    QMessageBox* question_ = nullptr;  // the open question, a child of this window

    DaytimeAccumulator reply_;
    std::chrono::steady_clock::time_point waitStart_;
    std::chrono::steady_clock::time_point connectedAt_;
    bool busy_ = false;
    bool setting_ = false;
    QString appliedOffset_;  // what the running set corrects, for the status after it
    bool closeAfterRun_ = false;
    bool timeShown_ = false;
    int tickCount_ = 0;
    // The thread that sets the clock; stopped and joined before the window goes.
    std::jthread setter_;
};

}  // namespace vantrell
