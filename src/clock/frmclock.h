// The clock window "“汞”原子钟": sets this computer's clock from a daytime
// server on demand and once by itself five minutes after it opened.
//
// Opening it (modeless; it deletes itself when closed):
//     auto* clock = new frmClock(systemClock, AutoCloseRequested(arguments));
//     connect(clock, &frmClock::SystemTimeChanged, mainWindow, <redraw the clock label>);
//     clock->PlaceBelow(mainWindow->frameGeometry());
//     clock->show();
// systemClock outlives the window: in the program a platform::LinuxSystemClock
// over a platform::TimedatedClock (library vantrell_systemclock).
#pragma once

#include <QWidget>
#include <chrono>
#include <functional>

#include "clock/daytime.h"

class QLabel;
class QPushButton;
class QTcpSocket;
class QTimer;

namespace vantrell {

namespace platform {
class SystemClock;
}

class frmClock : public QWidget {
    Q_OBJECT

public:
    using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;

    // autoClose: the window closes itself after every run that ran.
    frmClock(platform::SystemClock& systemClock, bool autoClose, QWidget* parent = nullptr);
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

    bool Busy() const { return busy_; }
    int TickCount() const { return tickCount_; }
    // The server from VANTRELL_TIME_SERVER, or the default one.
    QString TimeServerHost() const { return timeServerHost_; }
    // Tests move time on by hand instead of waiting 50 seconds.
    void SetMonotonicClock(MonotonicClock clock) { monotonic_ = std::move(clock); }

    static constexpr std::chrono::seconds kWaitLimit{50};

Q_SIGNALS:
    // The system clock was set: clocks shown elsewhere should redraw now.
    void SystemTimeChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createExplanation();
    void createDisplay();
    void createButtons();
    void createTimers();
    void createSocket();

    void onReadyRead();
    void onDisconnected();
    void onSocketError();
    void applyReply();
    void applyReading(const DaytimeReading& reading, std::chrono::system_clock::time_point arrival);
    void stopWaiting();
    // Ends the run: the wait and the socket go; AutoClose closes the window.
    void endRun();
    void showStatus(const QString& text);
    void showCurrentTime();

    platform::SystemClock& systemClock_;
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

    DaytimeAccumulator reply_;
    std::chrono::steady_clock::time_point waitStart_;
    bool busy_ = false;
    bool closeAfterRun_ = false;
    bool timeShown_ = false;
    int tickCount_ = 0;
};

}  // namespace vantrell
