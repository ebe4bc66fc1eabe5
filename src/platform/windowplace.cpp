#include "platform/windowplace.h"

#include <QWidget>
#include <QWindow>

namespace vantrell::platform {

namespace {

void SetTopBand(QWidget* window, bool onTop) {
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        // Changing a flag hides the window; bring it back where it was.
        const bool wasVisible = window->isVisible();
        const QPoint place = window->pos();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (wasVisible) {
            window->move(place);
            window->show();
        }
    }
    if (onTop) window->raise();
}

}  // namespace

void KeepOnTop(QWidget* window) { SetTopBand(window, true); }

void LeaveTopBand(QWidget* window) { SetTopBand(window, false); }

bool StartSystemMove(QWidget* window) {
    QWindow* handle = window->windowHandle();
    return handle != nullptr && handle->startSystemMove();
}

}  // namespace vantrell::platform
