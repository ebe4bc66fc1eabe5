#include "clock/frmclock.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPromise>
#include <QPushButton>
#include <QTcpSocket>
#include <QTimeZone>
#include <QTimer>
#include <algorithm>
#include <thread>

#include "clock/clocktext.h"
#include "platform/designfonts.h"
#include "platform/qt_dialogs.h"
#include "platform/systemclock.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "platform/windowplace.h"

namespace vantrell {

namespace {

constexpr int kDisplayIntervalMs = 1000;
constexpr int kScheduleIntervalMs = 60000;
// How often the wait looks at its limit; the limit itself is on the monotonic clock.
constexpr int kWaitCheckIntervalMs = 1000;
constexpr int kTicksBeforeSync = 5;

const char* const kExplanation =
    "  “汞”原子钟是目前世界上最准确的计时器，它比曾经是世界上\n"
    "最准的“铯钟”还要精确1000倍。本程序将使你的计算机与美国国\n"
    "家标准与技术研究院的“汞”原子钟校准。\n";
const char* const kConnecting = "正在连接...";
const char* const kCalibrated = "您的计算机的日期时间已经校准";
const char* const kAlreadyRight = "本机时间已准确";
const char* const kCheckText = "校准";
const char* const kCancelText = "取消";
const char* const kUnsetDisplay = "?";

QString ServerFromEnvironment() {
    return qEnvironmentVariableIsSet(kTimeServerVariable) ? qEnvironmentVariable(kTimeServerVariable)
                                                          : QString::fromLatin1(kDefaultTimeServer);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& accessibleName, const QRect& geometry) {
    auto* label = Name(new QLabel(parent), name, accessibleName);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setFont(platform::DesignFont(QStringLiteral("宋体"), 9));
    return label;
}

std::string ClockSetStatus(const platform::ClockSetResult& result) {
    switch (result.outcome) {
        case platform::ClockSetOutcome::Set:
            return kCalibrated;
        case platform::ClockSetOutcome::AutomaticSync:
            return "系统已开启自动时间同步，未校准";
        case platform::ClockSetOutcome::PermissionRefused:
            return "没有设置系统时间的权限，未校准";
        case platform::ClockSetOutcome::Cancelled:
            return "已取消设置，未校准";
        case platform::ClockSetOutcome::Failed:
            break;
    }
    // The system's own words are English; they stay in the tool tip.
    return "设置系统时间失败，未校准";
}

// Qt's descriptions are English; the user reads Chinese.
QString SocketErrorText(QAbstractSocket::SocketError error) {
    switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            return QStringLiteral("时间服务器拒绝连接");
        case QAbstractSocket::HostNotFoundError:
            return QStringLiteral("找不到时间服务器");
        case QAbstractSocket::SocketAccessError:
            return QStringLiteral("没有访问网络的权限");
        case QAbstractSocket::SocketResourceError:
            return QStringLiteral("系统资源不足");
        case QAbstractSocket::SocketTimeoutError:
            return QStringLiteral("连接超时");
        case QAbstractSocket::NetworkError:
            return QStringLiteral("网络出错");
        case QAbstractSocket::ProxyConnectionRefusedError:
        case QAbstractSocket::ProxyConnectionClosedError:
        case QAbstractSocket::ProxyConnectionTimeoutError:
        case QAbstractSocket::ProxyNotFoundError:
        case QAbstractSocket::ProxyProtocolError:
        case QAbstractSocket::ProxyAuthenticationRequiredError:
            return QStringLiteral("代理服务器出错");
        default:
            break;
    }
    return QStringLiteral("网络连接出错");
}

// The program speaks Chinese, so its dates do too, even under LANG=C.
QLocale DisplayLocale() {
    const QLocale system = QLocale::system();
    return system.language() == QLocale::Chinese ? system : QLocale(QLocale::Chinese, QLocale::China);
}

QString LocalTimeText(std::chrono::system_clock::time_point when) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::systemTimeZone());
    return DisplayLocale().toString(local.date(), QLocale::LongFormat) + QLatin1Char(' ') +
           local.time().toString(QStringLiteral("HH:mm:ss"));
}

// The status line never grows past this many lines; beyond, the whole text is in the tool tip.
constexpr int kMostStatusLines = 4;

}  // namespace

frmClock::frmClock(platform::SystemClock& systemClock, bool autoClose, platform::Dialogs* dialogs,
                   QWidget* parent)
    : QWidget(parent, Qt::Window),
      systemClock_(systemClock),
      ownDialogs_(dialogs == nullptr ? std::make_unique<platform::QtDialogs>(this) : nullptr),
      dialogs_(dialogs == nullptr ? *ownDialogs_ : *dialogs),
      autoClose_(autoClose),
      timeServerHost_(ServerFromEnvironment()),
      monotonic_([] { return std::chrono::steady_clock::now(); }) {
    setObjectName(QStringLiteral("frmClock"));
    setWindowTitle(QStringLiteral("“汞”原子钟"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Px(5925), Px(2385));
    createExplanation();
    createDisplay();
    createButtons();
    createTimers();
    createSocket();
    setWatcher_ = new QFutureWatcher<platform::ClockSetResult>(this);
    connect(setWatcher_, &QFutureWatcherBase::finished, this, &frmClock::onClockSet);
}

frmClock::~frmClock() {
    // No signal of the socket may reach a half-destroyed window.
    if (Winsock1 != nullptr) Winsock1->disconnect(this);
    // A set still waiting gives up, and is over before the clock it uses can go.
    if (setter_.joinable()) {
        setter_.request_stop();
        setter_.join();
    }
}

void frmClock::createExplanation() {
    Label1 = MakeLabel(this, "Label1", QStringLiteral("说明"), TwipRect(210, 225, 5370, 615));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setText(QString::fromUtf8(kExplanation));
    // Three lines were drawn for a font with tighter lines than the CJK faces here:
    // let the label grow, as far as the separator, rather than cut the last line off.
    const int threeLines = 3 * Label1->fontMetrics().lineSpacing() + 1;
    Label1->resize(Label1->width(), std::clamp(threeLines, Px(615), Px(960) - Px(225) - 1));
    // The etched line: a shadow over a highlight, one pixel apart.
    struct LineDesign {
        const char* name;
        int x1, x2, y;
        QPalette::ColorRole role;
    };
    const LineDesign lines[] = {{"Line1_0", 75, 5730, 960, QPalette::Dark},
                                {"Line1_1", 60, 5715, 975, QPalette::Light}};
    for (const LineDesign& design : lines) {
        auto* line = new QFrame(this);
        line->setObjectName(QString::fromLatin1(design.name));
        line->setGeometry(Px(design.x1), Px(design.y), Px(design.x2) - Px(design.x1), 1);
        line->setAutoFillBackground(true);
        line->setBackgroundRole(design.role);
    }
}

void frmClock::createDisplay() {
    CurrentSystemTime =
        MakeLabel(this, "CurrentSystemTime", QStringLiteral("当前系统时间"), TwipRect(525, 1275, 3675, 315));
    CurrentSystemTime->setFont(platform::DesignFont(QStringLiteral("宋体"), 10.5));
    CurrentSystemTime->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CurrentSystemTime->setAutoFillBackground(true);
    QPalette palette = CurrentSystemTime->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, QColor(0, 255, 0));
    CurrentSystemTime->setPalette(palette);
    CurrentSystemTime->setText(QString::fromLatin1(kUnsetDisplay));

    lblError = MakeLabel(this, "lblError", QStringLiteral("状态"), TwipRect(525, 1890, 3675, 255));
    lblError->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblError->setWordWrap(true);
}

void frmClock::createButtons() {
    ButtonCheck = new QPushButton(QString::fromUtf8(kCheckText), this);
    ButtonCheck->setObjectName(QStringLiteral("ButtonCheck"));
    ButtonCheck->setAccessibleName(QString::fromUtf8(kCheckText));
    ButtonCheck->setGeometry(TwipRect(4560, 1290, 1005, 285));
    ButtonExit = new QPushButton(QStringLiteral("退出"), this);
    ButtonExit->setObjectName(QStringLiteral("ButtonExit"));
    ButtonExit->setAccessibleName(QStringLiteral("退出"));
    ButtonExit->setGeometry(TwipRect(4545, 1875, 1050, 285));
    for (QPushButton* button : {ButtonCheck, ButtonExit}) {
        button->setFont(platform::DesignFont(QStringLiteral("宋体"), 9));
    }
    setTabOrder(ButtonCheck, ButtonExit);
    ButtonCheck->setFocus();
    connect(ButtonCheck, &QPushButton::clicked, this, &frmClock::ButtonCheck_Click);
    connect(ButtonExit, &QPushButton::clicked, this, &frmClock::ButtonExit_Click);
}

void frmClock::createTimers() {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kDisplayIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &frmClock::Timer1_Timer);
    Timer1->start();

    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(kScheduleIntervalMs);
    connect(Timer3, &QTimer::timeout, this, &frmClock::Timer3_Timer);
    Timer3->start();

    waitTimer_ = new QTimer(this);
    waitTimer_->setObjectName(QStringLiteral("WaitTimer"));
    waitTimer_->setInterval(kWaitCheckIntervalMs);
    connect(waitTimer_, &QTimer::timeout, this, &frmClock::CheckWaitLimit);
}

void frmClock::createSocket() {
    Winsock1 = new QTcpSocket(this);
    Winsock1->setObjectName(QStringLiteral("Winsock1"));
    // An endless reply stays in a small buffer; the accumulator cuts it off.
    Winsock1->setReadBufferSize(static_cast<qint64>(DaytimeAccumulator::kLimit) + 1);
    connect(Winsock1, &QTcpSocket::connected, this, &frmClock::onConnected);
    connect(Winsock1, &QTcpSocket::readyRead, this, &frmClock::onReadyRead);
    connect(Winsock1, &QTcpSocket::disconnected, this, &frmClock::onDisconnected);
    connect(Winsock1, &QTcpSocket::errorOccurred, this, &frmClock::onSocketError);
}

void frmClock::PlaceBelow(const QRect& mainWindowFrame) {
    // Where that runs off the screen, above the main window or as near as fits.
    platform::PlaceWhollyOnScreen(this, QPoint(mainWindowFrame.left(), mainWindowFrame.bottom() + 1),
                                  mainWindowFrame, mainWindowFrame.top());
}

void frmClock::ButtonCheck_Click() {
    // While the clock is being set the button reads 取消.
    if (CancelSetting()) return;
    tickCount_ = kTicksBeforeSync + 1;
    Timer3_Timer();
}

void frmClock::ButtonExit_Click() { close(); }

void frmClock::Timer1_Timer() {
    if (timeShown_) showCurrentTime();
}

void frmClock::Timer3_Timer() {
    ++tickCount_;
    if (tickCount_ < kTicksBeforeSync) return;
    tickCount_ = 0;
    Timer3->stop();
    // A press refused during a run must not close the window under that run.
    if (SyncClock() && autoClose_) closeAfterRun_ = true;
}

bool frmClock::SyncClock() {
    if (Busy()) return false;
    busy_ = true;
    reply_.Clear();
    showStatus(QString::fromUtf8(kConnecting));
    const std::optional<ServerAddress> server = ParseServerAddress(timeServerHost_.toStdString());
    if (!server) {
        showStatus(QStringLiteral("时间服务器地址无效：") + timeServerHost_);
        // Ends the run after this call returns, as every other run ends from an event.
        QTimer::singleShot(0, this, &frmClock::endRun);
        return true;
    }
    waitStart_ = monotonic_();
    connectedAt_ = waitStart_;
    waitTimer_->start();
    Winsock1->connectToHost(FromStd(server->host), server->port);
    return true;
}

void frmClock::CheckWaitLimit() {
    if (!busy_ || monotonic_() - waitStart_ < kWaitLimit) return;
    // Silence, or a line that never ended: say so rather than leave the line empty.
    showStatus(FromStd(NoReplyStatus(!reply_.empty(), kWaitLimit.count())));
    endRun();
}

// The server sends its line as soon as it has taken the connection: from here
// to the line's arrival is one round trip, the acknowledgement's way there and
// the line's way back.
void frmClock::onConnected() { connectedAt_ = monotonic_(); }

void frmClock::onReadyRead() {
    if (!busy_) return;
    const QByteArray data = Winsock1->read(static_cast<qint64>(DaytimeAccumulator::kLimit) + 1);
    if (reply_.Append(std::string_view(data.constData(), static_cast<std::size_t>(data.size()))))
        applyReply();
}

void frmClock::onDisconnected() {
    if (!busy_) return;
    // The server closed: what it sent is all there is.
    if (Winsock1->bytesAvailable() > 0) onReadyRead();
    if (busy_) applyReply();
}

void frmClock::onSocketError() {
    if (!busy_) return;
    if (Winsock1->error() == QAbstractSocket::RemoteHostClosedError) {
        onDisconnected();
        return;
    }
    showStatus(QStringLiteral("连接出错 - ") + SocketErrorText(Winsock1->error()) +
               QStringLiteral("，未校准"));
    // Qt's own words, for whoever needs the detail.
    lblError->setToolTip(Winsock1->errorString());
    endRun();
}

void frmClock::applyReply() {
    const auto arrival = systemClock_.Now();
    const auto roundTrip = monotonic_() - connectedAt_;
    // The reply is in: the socket goes before the clock is set, which may wait for the user's password.
    stopWaiting();
    const DaytimeResult result = reply_.Result();
    if (const auto* fault = std::get_if<DaytimeFault>(&result)) {
        showStatus(FromStd(DaytimeFaultStatus(*fault)));
        endRun();
        return;
    }
    applyReading(std::get<DaytimeReading>(result), arrival, roundTrip);
}

void frmClock::applyReading(const DaytimeReading& reading, std::chrono::system_clock::time_point arrival,
                            std::chrono::nanoseconds roundTrip) {
    const std::chrono::nanoseconds offset = ServerTimeAtArrival(reading, roundTrip) - arrival;
    const std::int64_t offsetSeconds = std::chrono::round<std::chrono::seconds>(offset).count();
    const QString offsetText = FromStd(OffsetStatus(offsetSeconds));
    if (WithinDaytimeResolution(offset)) {
        // Set to the line's time, the clock would be no righter than it is.
        showStatus(QString::fromUtf8(kAlreadyRight) + QStringLiteral("\n（") + offsetText +
                   QStringLiteral("）"));
        timeShown_ = true;
        showCurrentTime();
        endRun();
        return;
    }
    showStatus(offsetText);
    if (!NeedsConfirmation(offsetSeconds)) {
        startSetting(offset, offsetText);
        return;
    }
    // Marked busy while the question is open, so no second run starts under it.
    setting_ = true;
    confirmCorrection(reading, arrival, offsetSeconds,
                      [this, offset, offsetText](bool go) { answerCorrection(go, offset, offsetText); });
}

void frmClock::confirmCorrection(const DaytimeReading& reading, std::chrono::system_clock::time_point arrival,
                                 std::int64_t offsetSeconds, std::function<void(bool)> answered) {
    const QString question =
        QStringLiteral(
            "时间服务器的时间与本机时间相差 %1。\n\n服务器时间：%2\n本机时间：%3\n\n"
            "回答可能有误或被人伪造。要把本机时钟改为服务器的时间吗？")
            .arg(FromStd(DurationText(offsetSeconds)), LocalTimeText(reading.utc), LocalTimeText(arrival));
    if (!ownDialogs_) {
        answered(dialogs_.Message(question.toStdString(), windowTitle().toStdString(),
                                  platform::MessageIcon::Question,
                                  platform::MessageButtons::YesNo) == platform::MessageAnswer::Yes);
        return;
    }
    // A reply that may be forged is taken only on a deliberate 是: the box
    // leans to 否, and is modal to this window alone, so the main window
    // (which keeps itself on top) still takes its own keys, and an Enter
    // typed there never answers here.
    question_ =
        platform::MakeMessageBox(question.toStdString(), windowTitle().toStdString(),
                                 platform::MessageIcon::Question, platform::MessageButtons::YesNo, this)
            .release();
    question_->setObjectName(QStringLiteral("CorrectionQuestion"));
    question_->setDefaultButton(QMessageBox::No);
    question_->setEscapeButton(QMessageBox::No);
    question_->setWindowModality(Qt::WindowModal);
    question_->setAttribute(Qt::WA_DeleteOnClose);
    QMessageBox* box = question_;
    connect(box, &QDialog::finished, this, [this, box, answered = std::move(answered)] {
        if (question_ == box) question_ = nullptr;
        answered(box->standardButton(box->clickedButton()) == QMessageBox::Yes);
    });
    box->open();
}

void frmClock::answerCorrection(bool go, std::chrono::nanoseconds offset, const QString& offsetText) {
    setting_ = false;
    if (!go) {
        showStatus(offsetText + QStringLiteral("；未改动本机时钟"));
        endRun();
        return;
    }
    startSetting(offset, offsetText);
}

void frmClock::startSetting(std::chrono::nanoseconds offset, const QString& offsetText) {
    setting_ = true;
    appliedOffset_ = offsetText;
    showStatus(offsetText + QStringLiteral("\n正在设置系统时间..."));
    showSetting(true);
    // The offset, not the server's time: whatever passed since the reply (a
    // question, this thread's start) has passed for the server too.
    const auto target =
        systemClock_.Now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(offset);
    QPromise<platform::ClockSetResult> promise;
    setWatcher_->setFuture(promise.future());
    promise.start();
    // The thread is the window's: the window's end stops it and waits for it.
    if (setter_.joinable()) setter_.join();
    setter_ = std::jthread(
        [&clock = systemClock_, target, promise = std::move(promise)](std::stop_token stop) mutable {
            promise.addResult(clock.SetUtc(target, std::move(stop)));
            promise.finish();
        });
}

bool frmClock::CancelSetting() {
    if (!setting_ || question_ != nullptr || !setter_.joinable()) return false;
    setter_.request_stop();
    ButtonCheck->setEnabled(false);
    return true;
}

void frmClock::showSetting(bool on) {
    const QString text = QString::fromUtf8(on ? kCancelText : kCheckText);
    ButtonCheck->setText(text);
    ButtonCheck->setAccessibleName(text);
    ButtonCheck->setEnabled(true);
}

void frmClock::onClockSet() {
    if (!setting_) return;
    setting_ = false;
    showSetting(false);
    const platform::ClockSetResult set = setWatcher_->future().result();
    if (!set.set()) {
        showStatus(appliedOffset_ + QStringLiteral("；") + FromStd(ClockSetStatus(set)));
        if (!set.detail.empty()) lblError->setToolTip(FromStd(set.detail));
    } else {
        // The correction made stays in view under the message.
        showStatus(QString::fromUtf8(kCalibrated) + QStringLiteral("\n（校准前") + appliedOffset_ +
                   QStringLiteral("）"));
        timeShown_ = true;
        showCurrentTime();
        Q_EMIT SystemTimeChanged();
    }
    endRun();
}

void frmClock::stopWaiting() {
    // Cleared first: closing the socket may report its end at once.
    busy_ = false;
    waitTimer_->stop();
    Winsock1->abort();
}

void frmClock::endRun() {
    stopWaiting();
    if (closeAfterRun_) {
        closeAfterRun_ = false;
        close();
    }
}

void frmClock::closeEvent(QCloseEvent* event) {
    // Nothing of a run may reach the closed window; a set under way finishes unheard.
    closeAfterRun_ = false;
    setting_ = false;
    setWatcher_->disconnect(this);
    // A set waiting for the user's password gives up; the window's end waits for it.
    setter_.request_stop();
    if (question_ != nullptr) {
        question_->disconnect(this);
        question_->close();
        question_ = nullptr;
    }
    stopWaiting();
    Timer1->stop();
    Timer3->stop();
    event->accept();
}

void frmClock::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter presses the focused button, as Space does.
            if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
                button->animateClick();
                return;
            }
            break;
        case Qt::Key_Escape:
            close();
            return;
        case Qt::Key_F1:
            Q_EMIT HelpRequested();
            return;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

void frmClock::showStatus(const QString& text) {
    lblError->setText(text);
    lblError->setToolTip(QString());
    // The window grows downwards for a status of several lines, so none is cut off.
    const int line = lblError->fontMetrics().lineSpacing();
    const int wanted = std::max(Px(255), lblError->heightForWidth(lblError->width()));
    const int shown = std::min(wanted, kMostStatusLines * line + 2);
    lblError->resize(lblError->width(), shown);
    setFixedHeight(std::max(Px(2385), lblError->y() + shown + Px(120)));
    // Longer still, it is whole in the tool tip.
    if (wanted > shown) lblError->setToolTip(text);
}

void frmClock::showCurrentTime() {
    const QDateTime now = QDateTime::currentDateTime();
    const QTime time = now.time();
    const QString text = DisplayLocale().toString(now.date(), QLocale::LongFormat) + QChar(0x3000) +
                         FromStd(TwelveHourTime(time.hour(), time.minute(), time.second()));
    // A long date format (with the weekday written out) must not push the time out of sight.
    QFont font = platform::DesignFont(QStringLiteral("宋体"), 10.5);
    while (font.pointSizeF() > 6 &&
           QFontMetrics(font).horizontalAdvance(text) > CurrentSystemTime->width() - 2) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    CurrentSystemTime->setFont(font);
    CurrentSystemTime->setText(text);
}

}  // namespace vantrell
