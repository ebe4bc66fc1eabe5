// Small helpers every window uses: our UTF-8 texts as Qt strings, controls
// named for tests and screen readers, colours set through the palette (style
// sheets would cost a style engine's start-up for a handful of colours).
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

namespace vantrell {

inline QString FromStd(const std::string& text) { return QString::fromStdString(text); }

// The control's given name (the object name, for tests) and what a screen
// reader says for it, in words a person understands: the one place controls
// are named. Returns the control.
template <typename Widget>
Widget* Name(Widget* widget, const QString& objectName, const QString& accessibleName) {
    widget->setObjectName(objectName);
    widget->setAccessibleName(accessibleName);
    return widget;
}
template <typename Widget>
Widget* Name(Widget* widget, const char* objectName, const QString& accessibleName) {
    return Name(widget, QString::fromLatin1(objectName), accessibleName);
}

// Text colour of a label or a box.
inline void SetForeground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

// An opaque background; an invalid colour makes the control transparent again.
inline void SetBackground(QWidget* widget, const QColor& colour) {
    if (!colour.isValid()) {
        widget->setAutoFillBackground(false);
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace vantrell

namespace vantrell::platform {

// Gives every named control of a window that has no accessible name yet the
// name a person hears for it: its tool tip, else its caption. The given
// control name stays the object name, for tests; it is never said.
void NameControlsForScreenReaders(QWidget* window);

// Calls `painted` once, when the first paint of any of the program's windows
// has been handled (from the event loop, never inside the paint). Nothing is
// called when `owner` goes first.
void CallAtFirstPaint(QObject* owner, std::function<void()> painted);

}  // namespace vantrell::platform
