/*
 * Gives QLabels that stand for buttons or figures their own accessible interface. Each label is
 * marked through a dynamic property holding a bitmask of kinds, and a factory installed once
 * builds LabelAccessible only for marked labels. Button labels get a press action that sends a
 * Space key press to the label. Figure labels are read-only and expose their shown text through
 * the text interface. ShowsFigure records the text last told, and TellFigureChanged compares
 * against it, sending a text update and, for button labels, a name change.
 */
#include "calculator/accessible.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

namespace vantrell::access {

namespace {

// Dynamic property names: the kind is a bitmask of kButton and kFigure, so one label can be both.
const char* const kKind = "vantrellAccessKind";
const char* const kTold = "vantrellAccessTold";
constexpr int kButton = 1;
constexpr int kFigure = 2;

// A label without the property reads as 0, which means unmarked.
int KindOf(const QObject* object) { return object->property(kKind).toInt(); }

// A label as a screen reader should meet it: a button that can be pressed,
// or a figure whose text can be read; a label that is both (the decimals)
// says its figure in its name.
class LabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LabelAccessible(QLabel* label)
        : QAccessibleWidget(label,
                            (KindOf(label) & kButton) ? QAccessible::Button : QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        const QString caption = widget()->accessibleName();
        switch (kind) {
            // For a label that is both, caption "Decimals" and shown "2" give the name "Decimals
            // 2".
            case QAccessible::Name:
                // "小数位:4" says its caption itself.
                if ((KindOf(label()) & kButton) && (KindOf(label()) & kFigure) && !shown().isEmpty())
                    return shown().startsWith(caption) ? shown() : caption + u' ' + shown();
                // Without an accessible name, the shown text is the name.
                return caption.isEmpty() ? shown() : caption;
            case QAccessible::Value:
                return (KindOf(label()) & kFigure) ? shown() : QString();
            default:
                return QAccessibleWidget::text(kind);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (KindOf(label()) & kFigure) state.readOnly = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && (KindOf(label()) & kFigure))
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (KindOf(label()) & kButton) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& action) override {
        // Unknown actions, labels that are not buttons and disabled labels fall to Qt's default
        // handling.
        if (action != pressAction() || !(KindOf(label()) & kButton) || !label()->isEnabled()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // Only the press is sent, with no release; the label's own key handling does the pressing.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(label(), &press);
    }

    // The text: the figure as shown.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // QString::mid shortens or empties the result for offsets past the end of the text.
    QString text(int startOffset, int endOffset) const override {
        return shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
    // A hidden label (the result while words are shown) shows nothing.
    QString shown() const { return label()->isHidden() ? QString() : label()->text(); }
};

// Returning nullptr for other objects and unmarked labels lets Qt's own factories answer for them.
QAccessibleInterface* LabelFactory(const QString&, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (label == nullptr || KindOf(label) == 0) return nullptr;
    return new LabelAccessible(label);
}

void Mark(QLabel* label, int kind) {
    // Tried before Qt's own factories, which are installed first.
    static const bool installed = [] {
        QAccessible::installFactory(&LabelFactory);
        return true;
    }();
    (void)installed;
    // ORing keeps an earlier mark, so marking a label as a button and then as a figure leaves both
    // kinds set.
    label->setProperty(kKind, KindOf(label) | kind);
    // Qt may have made the plain label's interface already (an event while
    // the window was built); the next question then makes ours.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(label);
        made != nullptr && dynamic_cast<LabelAccessible*>(made) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace

void ActsAsButton(QLabel* label) { Mark(label, kButton); }

void ShowsFigure(QLabel* label) {
    Mark(label, kFigure);
    // Recording the text now means the first TellFigureChanged reports only a real change.
    label->setProperty(kTold, label->text());
}

bool IsButton(const QObject* label) { return (KindOf(label) & kButton) != 0; }

// Returns false and sends nothing when the text is unchanged; otherwise the update replaces the
// whole old text from offset 0.
bool TellFigureChanged(QLabel* label) {
    const QString before = label->property(kTold).toString();
    const QString now = label->text();
    if (before == now) return false;
    label->setProperty(kTold, now);
    QAccessibleTextUpdateEvent update(label, 0, before, now);
    QAccessible::updateAccessibility(&update);
    // A label that is also a button says its figure in its name, so its name changes with the
    // text.
    if (KindOf(label) & kButton) {
        QAccessibleEvent renamed(label, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    return true;
}

}  // namespace vantrell::access
