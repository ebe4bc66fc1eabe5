// Keys typed ahead: a box that comes up between two keystrokes does not change
// what the next keys mean. Figures typed while it is up go to the entry, and an
// Enter after them closes the box with its cautious answer and calculates them,
// as a desk calculator acts on every key in the order it was pressed.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "calculator/calculatorpeers.h"
#include "calculator/expressionform.h"
#include "calculator/messages.h"
#include "platform/dialogs.h"

namespace vantrell {

namespace {

// While it lives, takes the characters typed into whatever window is up (the
// box) instead of letting them press its buttons or vanish. The box keeps its
// own keys: Escape, Space (the focused button), Enter with nothing typed
// before it, and in a question Y and N; shortcuts (Ctrl+C copies the message)
// still work.
class KeysTypedAhead : public QObject {
public:
    KeysTypedAhead(std::function<void(const QString&)> echo, bool answersByLetter)
        : echo_(std::move(echo)), answersByLetter_(answersByLetter) {
        qApp->installEventFilter(this);
    }
    ~KeysTypedAhead() override { qApp->removeEventFilter(this); }
    KeysTypedAhead(const KeysTypedAhead&) = delete;
    KeysTypedAhead& operator=(const KeysTypedAhead&) = delete;

    const TypedAhead& typed() const { return typed_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys after the Enter that closes the box are the window's again.
        if (typed_.enter) return false;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (typed_.text.isEmpty() || typed_.enter) return false;
                // The figures typed are to be calculated: the box goes with
                // its cautious answer (Escape's), never its default.
                typed_.enter = true;
                if (QWidget* box = QApplication::activeModalWidget()) box->close();
                return true;
            case Qt::Key_Escape:
            case Qt::Key_Space:
                return false;
            case Qt::Key_Backspace:
                if (!typed_.text.isEmpty()) typed_.text.chop(1);
                return true;
            case Qt::Key_Y:
            case Qt::Key_N:
                if (answersByLetter_ && typed_.text.isEmpty()) return AnswerNow(key->key());
                break;
            default:
                break;
        }
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint()) return false;
        typed_.text += text;
        echo_(text);
        return true;
    }

private:
    // The letter's button is pressed now. Left to the box, it is pressed a
    // tenth of a second later (the press is shown first), and a key typed in
    // that moment would go to the box and be lost.
    static bool AnswerNow(int letter) {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) return false;
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
            const QKeySequence shortcut = button->shortcut();
            if (!shortcut.isEmpty() && shortcut[0].key() == letter && button->isEnabled()) {
                button->click();
                return true;
            }
        }
        return false;
    }

    std::function<void(const QString&)> echo_;
    bool answersByLetter_;
    TypedAhead typed_;
};

}  // namespace

platform::MessageAnswer ExpressionForm::askKeepingKeys(const std::string& text, platform::MessageIcon icon,
                                                       platform::MessageButtons buttons, const char* title,
                                                       TypedAhead& typed, QTreeWidgetItem* aboutRow) {
    KeysTypedAhead keys([this](const QString& key) { speech_.SpeakKey(key.toStdString()); },
                        buttons == platform::MessageButtons::YesNo);
    platform::MessageAnswer answer;
    if (aboutRow != nullptr) {
        // The box stands beside the row it asks about, never over it.
        const QRect row = ListView1->visualItemRect(aboutRow);
        const QPoint at = ListView1->viewport()->mapToGlobal(QPoint(0, row.top()));
        answer = dialogs_.MessageBeside(text, title, icon, buttons,
                                        {at.x(), at.y(), ListView1->viewport()->width(), row.height()});
    } else {
        answer = dialogs_.Message(text, title, icon, buttons);
    }
    typed = keys.typed();
    return answer;
}

// Keys typed while a box was up stand in the entry where the cursor was (over
// the selection), and an Enter typed after them is owed: it is carried out
// before the next key, or at once when the window is idle.
void ExpressionForm::takeTypedAhead(const TypedAhead& typed) {
    if (!typed.text.isEmpty()) ExprText->insert(typed.text);
    if (!typed.enter) return;
    calculationOwed_ = true;
    QTimer::singleShot(0, this, &ExpressionForm::calculateOwed);
}

void ExpressionForm::calculateOwed() {
    if (!std::exchange(calculationOwed_, false)) return;
    DoCalcu();
}

// The failed text stays in the entry, wholly selected, so that the next key
// replaces it rather than being glued onto it (Ctrl+Z brings it back); keys
// typed while the box was up are that next key. A line of a pasted column is
// named by its place in the column.
void ExpressionForm::showFailedCalculation(const EngineError& error, int columnLine) {
    const QString failed = ExprText->text();
    TypedAhead typed;
    const std::string message =
        columnLine > 0 ? messages::ColumnLineError(static_cast<std::size_t>(columnLine), error.message)
                       : error.message;
    askKeepingKeys(message, platform::MessageIcon::Critical, platform::MessageButtons::Ok,
                   messages::kErrorTitle, typed);
    if (ExprText->text() != failed) return;  // the box's wait let something else change it
    selectFailedText();
    failedText_ = typed.text.isEmpty() ? failed : QString();
    takeTypedAhead(typed);
}

// The failed expression, or a column's failed line, selected and in sight;
// the lines after it stay below it in the entry.
void ExpressionForm::selectFailedText() {
    const QString text = ExprText->text();
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    const int length = static_cast<int>(lineEnd < 0 ? text.size() : lineEnd);
    // Selected from its end back to its start, so the cursor, and the view, stand at its start.
    ExprText->setSelection(length, -length);
}

}  // namespace vantrell
