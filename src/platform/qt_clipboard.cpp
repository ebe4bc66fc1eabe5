/*
 * Copies text to the main clipboard, not the X11 selection, reading the string as UTF-8 for Qt.
 */
#include "platform/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vantrell::platform {

void QtClipboard::SetText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text), QClipboard::Clipboard);
}

}  // namespace vantrell::platform
