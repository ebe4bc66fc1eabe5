// The main window's voice controls: the two speech switches, the reading
// options and the voice-check buttons. The window owns them and tells the
// voice what the user chose.
#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

#include "calculator/calculatorpeers.h"
#include "calculator/colours.h"
#include "calculator/expressionform.h"
#include "platform/designfonts.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "tape/tape.h"

namespace vantrell {

namespace {

// Chooses which sign CheckIcon draws: Play for the first check button, Stop for the second.
enum class CheckPicture { Play, Stop };

// The play and stop signs are drawn here rather than taken from the style: the
// style's come from image files, and reading those loads every image-format
// plugin at start-up.
QIcon CheckIcon(CheckPicture picture, const QWidget& window) {
    constexpr int kSide = 10;
    const qreal ratio = window.devicePixelRatioF();
    // The pixmap is sized in device pixels, for example 20 by 20 at a ratio of 2. Setting the same
    // ratio on it lets the painter keep working in the 10-unit logical square, so the sharp sign
    // and the shapes below share one set of coordinates.
    QPixmap pixmap(QSize(kSide, kSide) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // Only the sign is painted, and the rest stays transparent so the button face shows through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The sign takes the palette's button-text colour, so it matches the text of the buttons
    // around it.
    painter.setBrush(window.palette().color(QPalette::ButtonText));
    if (picture == CheckPicture::Play) {
        QPainterPath triangle;
        // A right-pointing triangle from (2,1) to (9,5) to (2,9), inside the 10-unit square.
        triangle.moveTo(2, 1);
        triangle.lineTo(9, 5);
        triangle.lineTo(2, 9);
        triangle.closeSubpath();
        painter.drawPath(triangle);
    } else {
        // The stop sign is a 6-unit square from (2,2) to (8,8).
        painter.drawRect(QRectF(2, 2, 6, 6));
    }
    return QIcon(pixmap);
}

// Green means a switch is on: toggleSwitch, Choices and ApplyChoices compare a label's foreground
// with this colour, so any other colour reads as off.
const QColor kOnColour(0x00, 0xff, 0x00);
const QColor kOffColour(0xff, 0x00, 0x00);
// Webdings draws its "X" as a loudspeaker; a note is the nearest sign our fonts carry.
const char* const kSpeakerGlyph = "♪";

}  // namespace

// The switches are built first, then the reading options, then the check buttons.
void ExpressionForm::createSpeechControls() {
    createSpeechSwitches();
    createReadingOptions();
    createCheckButtons();
}

void ExpressionForm::createSpeechSwitches() {
    // One table row per switch: where to store the new label, its object name, its accessible
    // name, its tooltip, and its place given in twips.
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
    // Each label is stored through design.label into lblSpeak1 or lblSpeak2, the pointers that
    // filterSpeechSwitch and the click handlers compare against. Each switch starts green, that is
    // on.
    for (const SwitchDesign& design : switches) {
        auto* label = new QLabel(QString::fromUtf8(kSpeakerGlyph), this);
        Name(label, design.name, QString::fromUtf8(design.accessible));
        label->setGeometry(design.place);
        label->setFont(platform::SymbolDisplayFont(10));
        label->setAlignment(Qt::AlignCenter);
        label->setToolTip(QString::fromUtf8(design.toolTip));
        label->setCursor(Qt::PointingHandCursor);
        SetForeground(label, kOnColour);
        // The filter lets the window see the label's events before the label does.
        label->installEventFilter(this);
        *design.label = label;
    }
}

void ExpressionForm::createReadingOptions() {
    // The group makes the two options exclusive, and it is parented to the window so it lives as
    // long.
    auto* group = new QButtonGroup(this);
    Option1 = new QRadioButton(QStringLiteral("朗读数值"), this);
    Name(Option1, "Option1", QStringLiteral("朗读数值"));
    Option1->setGeometry(TwipRect(6180, 2595, 990, 240));
    Option2 = new QRadioButton(QStringLiteral("朗读数字"), this);
    Name(Option2, "Option2", QStringLiteral("朗读数字"));
    Option2->setGeometry(TwipRect(7170, 2580, 990, 240));
    for (QRadioButton* option : {Option1, Option2}) {
        option->setFont(platform::DesignFont(QStringLiteral("宋体"), 8));
        // Typing goes on in the entry box after a click.
        option->setFocusPolicy(Qt::NoFocus);
        group->addButton(option);
    }
    // Value reading is the default. The handler is connected after this, so the first check does
    // not reach the voice.
    Option1->setChecked(true);
    // Only Option1 is watched. In the exclusive group, checking Option2 unchecks Option1, which
    // fires with checked false, so one handler carries both choices to the voice.
    connect(Option1, &QRadioButton::toggled, this, [this](bool checked) {
        speech_.SetValueReading(checked);
        choicesChanged();
    });
}

void ExpressionForm::createCheckButtons() {
    // These parallel arrays are indexed 0 for play and 1 for stop. That index is what
    // cmdPlay_Click receives.
    const CheckPicture pictures[] = {CheckPicture::Play, CheckPicture::Stop};
    const char* const names[] = {"cmdPlay_0", "cmdPlay_1"};
    const char* const accessible[] = {"语音核对", "停止核对"};
    const int lefts[] = {5475, 5745};
    for (int index = 0; index < 2; ++index) {
        auto* button = new QPushButton(this);
        Name(button, names[index], QString::fromUtf8(accessible[index]));
        button->setGeometry(TwipRect(lefts[index], 2565, 270, 255));
        button->setIcon(CheckIcon(pictures[index], *this));
        button->setIconSize(QSize(10, 10));
        button->setToolTip(QStringLiteral("有声核对"));
        button->setFocusPolicy(Qt::NoFocus);
        // The index is captured by value, so each button reports its own.
        connect(button, &QPushButton::clicked, this, [this, index] { cmdPlay_Click(index); });
        cmdPlay[static_cast<std::size_t>(index)] = button;
    }
}

// The switches take their own mouse events: a press on them must not reach the
// window beneath, which would start dragging it.
bool ExpressionForm::filterSpeechSwitch(QObject* watched, QEvent* event) {
    // Events of any other object are left to normal handling.
    if (watched != lblSpeak1 && watched != lblSpeak2) return false;
    switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            auto* label = static_cast<QLabel*>(watched);
            // A click counts only when the left button is released inside the label, so pressing
            // and dragging off cancels it. The release is consumed either way.
            if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
                if (label == lblSpeak1) lblSpeak1_Click();
                if (label == lblSpeak2) lblSpeak2_Click();
            }
            return true;
        }
        // Press, double-click and move are swallowed so that none of them reaches the window.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return true;
        default:
            return false;
    }
}

// A switch is on while it is green.
bool ExpressionForm::toggleSwitch(QLabel* label) {
    // The new state is the opposite of what the colour shows: a green label turns red and returns
    // false, and any other colour turns green and returns true.
    const bool on = label->palette().color(QPalette::WindowText) != kOnColour;
    SetForeground(label, on ? kOnColour : kOffColour);
    return on;
}

void ExpressionForm::lblSpeak1_Click() {
    // The voice is given the state the switch shows after the toggle.
    speech_.SetKeySpeech(toggleSwitch(lblSpeak1));
    choicesChanged();
}

void ExpressionForm::lblSpeak2_Click() {
    speech_.SetResultSpeech(toggleSwitch(lblSpeak2));
    choicesChanged();
}

// The speech choices are read from the widgets themselves: the switch colours and Option1's check.
UserChoices ExpressionForm::Choices() const {
    UserChoices choices;
    choices.decimals = format_.DecimalPlaces;
    choices.mode = format_.mode;
    choices.keySpeech = ForegroundOf(lblSpeak1) == kOnColour;
    choices.resultSpeech = ForegroundOf(lblSpeak2) == kOnColour;
    choices.valueReading = Option1->isChecked();
    return choices;
}

void ExpressionForm::ApplyChoices(const UserChoices& choices) {
    // keepChoices_ is null while the widgets are set from the choices, and its old value is put
    // back at the end.
    const auto keep = std::exchange(keepChoices_, nullptr);
    setDecimalPlaces(choices.decimals);
    format_.mode = choices.mode;
    // A switch is clicked only when its colour disagrees with the wanted state, since a click
    // toggles. For example, keySpeech false while lblSpeak1 is green makes one click, which turns
    // it red and tells the voice.
    if ((ForegroundOf(lblSpeak1) == kOnColour) != choices.keySpeech) lblSpeak1_Click();
    if ((ForegroundOf(lblSpeak2) == kOnColour) != choices.resultSpeech) lblSpeak2_Click();
    (choices.valueReading ? Option1 : Option2)->setChecked(true);
    keepChoices_ = keep;
}

// Index 0 starts a voice check unless the tape is empty, and index 1 stops it. Any other index
// does nothing.
void ExpressionForm::cmdPlay_Click(int index) {
    if (index == 0) {
        if (tape_.empty()) return;
        speech_.StartCheck();
        // After a check starts, the focus moves to the tape.
        FocusTape();
    } else if (index == 1) {
        // The sample playing plays out; the check goes no further.
        speech_.StopCheck();
    }
}

}  // namespace vantrell
