#include "speech/speech.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <functional>
#include <utility>

#include "calculator/tape.h"
#include "platform/designfonts.h"
#include "platform/dialogs.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "speech/form2.h"
#include "speech/readingtext.h"
#include "speech/report.h"
#include "speech/syllables.h"

namespace vantrell {

namespace {

enum class CheckPicture { Play, Stop };

// The play and stop signs are drawn here rather than taken from the style: the
// style's come from image files, and reading those loads every image-format
// plugin at start-up.
QIcon CheckIcon(CheckPicture picture, const QWidget& window) {
    constexpr int kSide = 10;
    const qreal ratio = window.devicePixelRatioF();
    QPixmap pixmap(QSize(kSide, kSide) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(window.palette().color(QPalette::ButtonText));
    if (picture == CheckPicture::Play) {
        QPainterPath triangle;
        triangle.moveTo(2, 1);
        triangle.lineTo(9, 5);
        triangle.lineTo(2, 9);
        triangle.closeSubpath();
        painter.drawPath(triangle);
    } else {
        painter.drawRect(QRectF(2, 2, 6, 6));
    }
    return QIcon(pixmap);
}

const QColor kOnColour(0x00, 0xff, 0x00);
const QColor kOffColour(0xff, 0x00, 0x00);
// Webdings draws its "X" as a loudspeaker; a note is the nearest sign our fonts carry.
const char* const kSpeakerGlyph = "♪";
// If the main window never paints (started minimised), the library is opened anyway.
constexpr int kLoadFallbackMs = 1000;

// Calls back at the first paint of any window of the program.
class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(QObject* parent, std::function<void()> painted)
        : QObject(parent), painted_(std::move(painted)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            qApp->removeEventFilter(this);
            deleteLater();
            painted_();
        }
        return false;
    }

private:
    std::function<void()> painted_;
};

bool AnyWindowExposed() {
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isExposed()) return true;
    }
    return false;
}

}  // namespace

Speech::Speech(platform::Dialogs& dialogs, const Tape& tape, platform::Sound& sound, QObject* parent)
    : QObject(parent), dialogs_(dialogs), tape_(tape), voice_(sound) {}

void Speech::CreateControls(QWidget& form, TapeViewPeer& tapeView, Report& report) {
    tapeView_ = &tapeView;
    report_ = &report;
    createSwitches(form);
    createReadingOptions(form);
    createCheckButtons(form);
}

void Speech::createSwitches(QWidget& form) {
    struct SwitchDesign {
        QLabel** label;
        const char* name;
        const char* accessible;
        const char* toolTip;
        QRect place;
    };
    const SwitchDesign switches[] = {
        {&lblSpeak1, "lblSpeak1", "过程发音", "打开/关闭 过程发音", TwipRect(255, 495, 150, 300)},
        {&lblSpeak2, "lblSpeak2", "结果发音", "打开/关闭 结果发音", TwipRect(180, 870, 240, 300)},
    };
    for (const SwitchDesign& design : switches) {
        auto* label = new QLabel(QString::fromUtf8(kSpeakerGlyph), &form);
        Name(label, design.name, QString::fromUtf8(design.accessible));
        label->setGeometry(design.place);
        label->setFont(platform::SymbolDisplayFont(10));
        label->setAlignment(Qt::AlignCenter);
        label->setToolTip(QString::fromUtf8(design.toolTip));
        label->setCursor(Qt::PointingHandCursor);
        SetForeground(label, kOnColour);
        label->installEventFilter(this);
        *design.label = label;
    }
}

void Speech::createReadingOptions(QWidget& form) {
    auto* group = new QButtonGroup(&form);
    Option1 = new QRadioButton(QStringLiteral("朗读数值"), &form);
    Name(Option1, "Option1", QStringLiteral("朗读数值"));
    Option1->setGeometry(TwipRect(6180, 2595, 990, 240));
    Option2 = new QRadioButton(QStringLiteral("朗读数字"), &form);
    Name(Option2, "Option2", QStringLiteral("朗读数字"));
    Option2->setGeometry(TwipRect(7170, 2580, 990, 240));
    for (QRadioButton* option : {Option1, Option2}) {
        option->setFont(platform::DesignFont(QStringLiteral("宋体"), 8));
        // Typing goes on in the entry box after a click.
        option->setFocusPolicy(Qt::NoFocus);
        group->addButton(option);
    }
    Option1->setChecked(true);
}

void Speech::createCheckButtons(QWidget& form) {
    const CheckPicture pictures[] = {CheckPicture::Play, CheckPicture::Stop};
    const char* const names[] = {"cmdPlay_0", "cmdPlay_1"};
    const char* const accessible[] = {"语音核对", "停止核对"};
    const int lefts[] = {5475, 5745};
    for (int index = 0; index < 2; ++index) {
        auto* button = new QPushButton(&form);
        Name(button, names[index], QString::fromUtf8(accessible[index]));
        button->setGeometry(TwipRect(lefts[index], 2565, 270, 255));
        button->setIcon(CheckIcon(pictures[index], form));
        button->setIconSize(QSize(10, 10));
        button->setToolTip(QStringLiteral("有声核对"));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, index] { cmdPlay_Click(index); });
        cmdPlay[static_cast<std::size_t>(index)] = button;
    }
}

void Speech::LoadVoiceLibrary(const std::string& path) {
    pendingLibrary_ = path;
    loadPending_ = true;
    if (AnyWindowExposed()) {
        scheduleLoad();
    } else {
        new FirstPaintWatcher(this, [this] { scheduleLoad(); });
        QTimer::singleShot(kLoadFallbackMs, this, &Speech::scheduleLoad);
    }
}

void Speech::scheduleLoad() {
    if (!loadPending_ || loadScheduled_) return;
    loadScheduled_ = true;
    // After the paint under way has reached the screen.
    QTimer::singleShot(0, this, &Speech::loadPendingLibrary);
}

void Speech::loadPendingLibrary() {
    loadScheduled_ = false;
    if (!loadPending_) return;
    loadPending_ = false;
    if (const auto message = voice_.LoadVoiceLibrary(pendingLibrary_)) {
        dialogs_.Message(*message, "", platform::MessageIcon::None, platform::MessageButtons::Ok);
    }
    Q_EMIT voiceLibraryChecked();
}

void Speech::ReleaseVoiceLibrary() {
    loadPending_ = false;
    voice_.ReleaseVoiceLibrary();
}

// The switches take their own mouse events: a press on them must not reach the
// window beneath, which would start dragging it.
bool Speech::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lblSpeak1 && watched != lblSpeak2) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            auto* label = static_cast<QLabel*>(watched);
            if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
                if (label == lblSpeak1) lblSpeak1_Click();
                if (label == lblSpeak2) lblSpeak2_Click();
            }
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return true;
        default:
            return false;
    }
}

void Speech::toggleSwitch(QLabel* label, bool& on) {
    if (label->palette().color(QPalette::WindowText) == kOnColour) {
        SetForeground(label, kOffColour);
        on = false;
    } else {
        SetForeground(label, kOnColour);
        on = true;
    }
}

void Speech::lblSpeak1_Click() { toggleSwitch(lblSpeak1, KeySpeechOn); }

void Speech::lblSpeak2_Click() { toggleSwitch(lblSpeak2, ResultSpeechOn); }

void Speech::SpeakKey(const std::string& key) {
    if (!KeySpeechOn) return;
    // Backspace and Escape have no syllable of their own; say so rather than rely on it.
    if (key == "\b" || key == "\x1b") return;
    voice_.PlayResSound(GetSyllable(key));
}

void Speech::playCheckSound() { voice_.PlayResSound("error"); }

void Speech::PlayResSound(const std::string& name) { voice_.PlayResSound(name); }

bool Speech::ValueReadingSelected() const { return Option1 == nullptr || Option1->isChecked(); }

void Speech::ReadResult(double result, int decimals) {
    if (!ResultSpeechOn || report_ == nullptr) return;
    if (IsTooLargeToRead(result)) {
        dialogs_.Message(std::string(kTooLargeToRead), "", platform::MessageIcon::None,
                         platform::MessageButtons::Ok);
        return;
    }
    const std::string spoken = SpokenResultText(result, decimals);
    if (ValueReadingSelected()) {
        report_->form().SplitString(spoken);
    } else {
        report_->form().MkWavFile(spoken);
    }
    queue_.SingleReadOut = true;
}

void Speech::cmdPlay_Click(int index) {
    if (tapeView_ == nullptr || report_ == nullptr) return;
    if (index == 0) {
        if (tape_.empty()) return;
        report_->ChkListWithSound(1);
        tapeView_->FocusTape();
        queue_.SingleReadOut = false;
    } else if (index == 1) {
        // The sample playing plays out; the queue and the check go no further.
        if (Form2* report = report_->loadedForm()) report->DisableQueue();
    }
}

}  // namespace vantrell
