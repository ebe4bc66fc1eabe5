// Typing ahead over a failed calculation: keys typed while its box is up are
// kept and land in the entry once the box closes, over the failed text.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>

#include "calculator/calculatorpeers.h"
#include "calculator/expressionform.h"

namespace vantrell {

namespace {

// While it lives, takes the characters typed into whatever window is up (the
// box) instead of letting them press its buttons or vanish. Enter and Escape
// still close the box; shortcuts (Ctrl+C copies the message) still work.
class KeysTypedAhead : public QObject {
public:
    explicit KeysTypedAhead(std::function<void(const QString&)> echo) : echo_(std::move(echo)) {
        qApp->installEventFilter(this);
    }
    ~KeysTypedAhead() override { qApp->removeEventFilter(this); }
    KeysTypedAhead(const KeysTypedAhead&) = delete;
    KeysTypedAhead& operator=(const KeysTypedAhead&) = delete;

    const QString& text() const { return text_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const QString typed = key->text();
        if (typed.isEmpty() || !typed.at(0).isPrint()) return false;
        text_ += typed;
        echo_(typed);
        return true;
    }

private:
    std::function<void(const QString&)> echo_;
    QString text_;
};

}  // namespace

// The failed text stays in the entry, wholly selected, so that the next key
// replaces it rather than being glued onto it (Ctrl+Z brings it back); keys
// typed while the box was up are that next key.
void ExpressionForm::showFailedCalculation(const EngineError& error) {
    const QString failed = ExprText->text();
    QString typedAhead;
    {
        KeysTypedAhead keys([this](const QString& key) { speech_.SpeakKey(key.toStdString()); });
        showEngineError(error);
        typedAhead = keys.text();
    }
    if (ExprText->text() != failed) return;  // the box's wait let something else change it
    ExprText->selectAll();
    if (typedAhead.isEmpty()) {
        failedText_ = failed;
    } else {
        ExprText->insert(typedAhead);
        failedText_.clear();
    }
}

}  // namespace vantrell
