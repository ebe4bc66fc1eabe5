/*
 * Fills in accessible names for named controls from their tool tip or caption, and runs a callback
 * once after the first widget paint. The paint watcher is a QObject child of `owner` that filters
 * every event of the application. At the first paint of a widget it removes its filter, queues the
 * callback with a zero timer so that it runs from the event loop, and then deletes itself.
 */
#include "platform/widgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>

namespace vantrell::platform {

namespace {

class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(QObject* owner, std::function<void()> painted)
        : QObject(owner), painted_(std::move(painted)) {
        // An application-wide filter sees the events of every object, so the first paint of any
        // window counts.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            // Removed at once, so that more paints before the queued call cannot queue it again.
            qApp->removeEventFilter(this);
            // The watcher goes with its owner, and the call with it.
            QTimer::singleShot(0, this, [this] {
                painted_();
                deleteLater();
            });
        }
        // The paint still goes on to the widget.
        return false;
    }

private:
    std::function<void()> painted_;
};

// Labels count as controls here, so they are named too.
bool IsControl(QWidget* widget) {
    return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
           qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
           qobject_cast<QTabWidget*>(widget) || qobject_cast<QAbstractItemView*>(widget) ||
           qobject_cast<QLabel*>(widget);
}

// What a person hears for a control that was given no name: its tool tip,
// else its caption without the mnemonic marks.
QString WhatItSays(QWidget* widget) {
    if (!widget->toolTip().isEmpty()) return widget->toolTip();
    QString caption;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) caption = button->text();
    // Rich-text labels give no caption, since their text holds markup.
    if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->textFormat() != Qt::RichText)
        caption = label->text();
    // Removes each & not followed by another: "&Save" becomes "Save" and "a && b" becomes "a & b".
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    // Collapses line breaks and runs of spaces into single spaces.
    return caption.simplified();
}

}  // namespace

void NameControlsForScreenReaders(QWidget* window) {
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const QString given = widget->objectName();
        // Unnamed widgets and Qt's own internal "qt_" ones are left alone.
        if (given.isEmpty() || given.startsWith(u"qt_") || !IsControl(widget)) continue;
        // A name already set, for instance through Name(), is kept.
        if (!widget->accessibleName().isEmpty()) continue;
        const QString says = WhatItSays(widget);
        if (!says.isEmpty()) widget->setAccessibleName(says);
    }
}

void CallAtFirstPaint(QObject* owner, std::function<void()> painted) {
    // Owned by `owner` as its child, and deletes itself after the call.
    new FirstPaintWatcher(owner, std::move(painted));
}

}  // namespace vantrell::platform
