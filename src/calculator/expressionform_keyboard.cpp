// The main window from the keyboard alone: every button of the face takes
// the focus in a Tab order that follows the face, Space or Enter presses it,
// a ring shows where the focus is, and F3 to F9, Shift+F1 and the menu key
// reach the commands the mouse reaches through the strips (F2 stays the
// tape's key for editing a row). Screen readers are told the
// result and the total as they change.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <vector>

#include "calculator/accessible.h"
#include "calculator/expressionform.h"
#include "platform/clipboard.h"

namespace vantrell {

namespace {

// Drawn around the control that has the focus; it never takes the mouse.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(QColor(0xff, 0x8c, 0x00), kWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
    }

public:
    static constexpr int kWidth = 2;
};

bool IsPress(const QKeyEvent* key) {
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    return key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Keys that belong to the entry: what a calculation is typed with, and the
// backspace that mends it.
bool IsTyping(const QKeyEvent* key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (key->key() == Qt::Key_Backspace) return true;
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint() && key->key() != Qt::Key_Space;
}

// Watches the keys of the face's controls before the window's own handling.
class KeyWatcher : public QObject {
public:
    KeyWatcher(QObject* parent, std::function<bool(QObject*, QKeyEvent*)> handle)
        : QObject(parent), handle_(std::move(handle)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::KeyPress && handle_(watched, static_cast<QKeyEvent*>(event));
    }

private:
    std::function<bool(QObject*, QKeyEvent*)> handle_;
};

}  // namespace

void ExpressionForm::createKeyboardAccess() {
    for (QLabel* label : {lblResult, Label5, Label2, Label3, strip(ControlButton::ClockLabel)})
        access::ShowsFigure(label);
    for (QLabel* label : {lblSpeak1, lblSpeak2, Label3}) access::ActsAsButton(label);
    for (QLabel* label : lblListGroup) {
        if (label != nullptr) access::ActsAsButton(label);
    }
    for (int i = static_cast<int>(ControlButton::SetClock); i < static_cast<int>(lblGroup.size()); ++i)
        access::ActsAsButton(lblGroup[i]);

    // Face order: the entry and what it shows, the strip under the display
    // from left to right, then the tape, its strip and the voice controls.
    // Labels and buttons take the focus from Tab only: a click leaves it in the entry.
    const std::vector<QWidget*> order = {
        ExprText,
        lblSpeak1,
        lblSpeak2,
        lblResult,
        Label5,
        Label3,
        strip(ControlButton::Exit),
        strip(ControlButton::Help),
        strip(ControlButton::Mini),
        strip(ControlButton::Tools),
        strip(ControlButton::Background),
        strip(ControlButton::Minimize),
        strip(ControlButton::Calendar),
        strip(ControlButton::SetClock),
        strip(ControlButton::RecordWindow),
        ListView1,
        cmdPlay[0],
        cmdPlay[1],
        Option1,
        Option2,
        lblListGroup[static_cast<std::size_t>(TapeButton::ShowReport)],
        lblListGroup[static_cast<std::size_t>(TapeButton::Subtotal)],
        lblListGroup[static_cast<std::size_t>(TapeButton::DeleteOne)],
        lblListGroup[static_cast<std::size_t>(TapeButton::ClearAll)],
    };
    auto* keys = new KeyWatcher(this, [this](QObject* watched, QKeyEvent* key) {
        return handleCommandKey(static_cast<QWidget*>(watched), key);
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        QWidget* control = order[i];
        if (control != ExprText && control != ListView1) control->setFocusPolicy(Qt::TabFocus);
        control->installEventFilter(keys);
        if (i > 0) QWidget::setTabOrder(order[i - 1], control);
    }
    // Row edits end with Enter in their own box; the command keys still work there.
    ListView1->viewport()->installEventFilter(keys);

    // The tape's selected row stands out while the tape has the focus.
    QPalette tape = ListView1->palette();
    tape.setColor(QPalette::Active, QPalette::Highlight, QColor(0x00, 0x4a, 0x9f));
    tape.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    tape.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0xc8, 0xd2, 0xdc));
    tape.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    ListView1->setPalette(tape);

    focusRing_ = new FocusRing(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
}

// Where the focus ring goes: around the focused control of this window, over
// everything else; hidden while the focus is elsewhere or the window is mini.
void ExpressionForm::followFocus(QWidget* now) {
    while (now != nullptr && now->parentWidget() != this) now = now->parentWidget();
    if (now == nullptr || now == focusRing_ || isMini() || !now->isVisible()) {
        focusRing_->hide();
        return;
    }
    const int margin = FocusRing::kWidth + 1;
    focusRing_->setGeometry(now->geometry().adjusted(-margin, -margin, margin, margin));
    focusRing_->show();
    focusRing_->raise();
}

// The command keys, anywhere on the face; Space or Enter presses a focused
// button; typing on a focused button goes on in the entry.
bool ExpressionForm::handleCommandKey(QWidget* watched, QKeyEvent* key) {
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    // Shift+F1: the help menu (F1 alone opens the help itself).
    if (modifiers == Qt::ShiftModifier && key->key() == Qt::Key_F1) {
        ensureMenus();
        popUpBeside(mnuHelp, strip(ControlButton::Help));
        return true;
    }
    if (modifiers == Qt::NoModifier || key->key() == Qt::Key_Menu) {
        switch (key->key()) {
            case Qt::Key_F3:
                lblListGroup_Click(static_cast<int>(TapeButton::ShowReport));
                return true;
            case Qt::Key_F4:
                pressLabel(strip(ControlButton::Calendar));
                return true;
            case Qt::Key_F5:
                pressLabel(strip(ControlButton::SetClock));
                return true;
            case Qt::Key_F6:
                if (isMini()) {
                    lblResult_DblClick();
                    ExprText->setFocus();
                } else {
                    showMiniWindow();
                }
                return true;
            case Qt::Key_F7:
                toggleRecordWindow();
                return true;
            case Qt::Key_F8:
                switchBackground();
                return true;
            case Qt::Key_F9:
            case Qt::Key_Menu:
                ensureMenus();
                popUpBeside(mnuTool, strip(ControlButton::Tools));
                return true;
            default:
                break;
        }
    }
    if (watched == ExprText || watched == ListView1 || watched == ListView1->viewport()) return false;
    auto* label = qobject_cast<QLabel*>(watched);
    if (label != nullptr && IsPress(key) && access::IsButton(label)) {
        pressLabel(label);
        return true;
    }
    if (label != nullptr && key->matches(QKeySequence::Copy) && !access::IsButton(label)) {
        clipboard_.SetText(label->text().toStdString());
        return true;
    }
    if (IsTyping(key)) {
        ExprText->setFocus();
        QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat());
        QCoreApplication::sendEvent(ExprText, &again);
        return true;
    }
    return false;
}

void ExpressionForm::pressLabel(QLabel* label) {
    if (!label->isEnabled()) return;
    if (label == lblSpeak1) return lblSpeak1_Click();
    if (label == lblSpeak2) return lblSpeak2_Click();
    if (label == Label3) {
        ensureMenus();
        return popUpBeside(mnuNormal, Label3);
    }
    for (std::size_t i = 0; i < lblListGroup.size(); ++i) {
        if (lblListGroup[i] == label) return lblListGroup_Click(static_cast<int>(i));
    }
    for (std::size_t i = 0; i < lblGroup.size(); ++i) {
        if (lblGroup[i] != label) continue;
        // The two menus open under their buttons, not at the mouse.
        if (static_cast<ControlButton>(i) == ControlButton::Help) {
            ensureMenus();
            return popUpBeside(mnuHelp, label);
        }
        if (static_cast<ControlButton>(i) == ControlButton::Tools) {
            ensureMenus();
            return popUpBeside(mnuTool, label);
        }
        return lblGroup_Click(static_cast<int>(i));
    }
}

// Opened from the keyboard, a menu drops from its control (not from wherever
// the mouse is); the arrows and Enter go on from there.
void ExpressionForm::popUpBeside(QMenu* menu, QWidget* control) {
    menu->popup(control->mapToGlobal(QPoint(0, control->height())));
}

// Screen readers hear a new figure in a label, and the entry, where the focus
// usually is, describes the latest result and total.
void ExpressionForm::tellFigure(QLabel* label) {
    if (!access::TellFigureChanged(label)) return;
    if (label != lblResult && label != Label5) return;
    QStringList parts;
    if (!lblResult->text().isEmpty()) parts << QStringLiteral("结果 ") + lblResult->text();
    if (!Label5->text().isEmpty()) parts << QStringLiteral("总计 ") + Label5->text();
    ExprText->setAccessibleDescription(parts.join(QStringLiteral("，")));
}

}  // namespace vantrell
