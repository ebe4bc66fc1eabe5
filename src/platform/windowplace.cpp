#include "platform/windowplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace vantrell::platform {

namespace {

void SetTopBand(QWidget* window, bool onTop) {
    const Qt::WindowFlags flags = window->windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        const Qt::WindowFlags wanted =
            onTop ? flags | Qt::WindowStaysOnTopHint : flags & ~Qt::WindowStaysOnTopHint;
        QWindow* handle = window->windowHandle();
        if (handle != nullptr && window->isVisible()) {
            // Told to the window manager in place. Setting the widget's flags would
            // make its window anew, which activates it again and so puts it
            // straight back on top, over the help it was to make room for.
            window->overrideWindowFlags(wanted);
            handle->setFlags(wanted);
        } else {
            window->setWindowFlags(wanted);
        }
    }
    if (onTop) window->raise();
}

// The frame a window manager will put round it: known once shown, estimated before.
QSize FrameSize(const QWidget* window) {
    if (window->isVisible() && window->frameGeometry().size() != window->size()) {
        return window->frameGeometry().size();
    }
    const int border = 4;
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return window->size() + QSize(2 * border, title + 2 * border);
}

}  // namespace

QPoint WhollyOnScreen(QPoint designed, QSize frameSize, const QRect& available,
                      std::optional<int> standsUnder) {
    QRect place(designed, frameSize);
    if (place.bottom() > available.bottom() && standsUnder) {
        QRect above = place;
        above.moveBottom(*standsUnder - 1);
        if (above.top() >= available.top()) place = above;
    }
    if (place.right() > available.right()) place.moveRight(available.right());
    if (place.left() < available.left()) place.moveLeft(available.left());
    if (place.bottom() > available.bottom()) place.moveBottom(available.bottom());
    if (place.top() < available.top()) place.moveTop(available.top());
    return place.topLeft();
}

void PlaceWhollyOnScreen(QWidget* window, QPoint designed, const QRect& mainFrame,
                         std::optional<int> standsUnder) {
    QScreen* screen = QGuiApplication::screenAt(mainFrame.center());
    if (screen == nullptr) screen = QGuiApplication::screenAt(mainFrame.topLeft());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        window->move(designed);
        return;
    }
    window->move(WhollyOnScreen(designed, FrameSize(window), screen->availableGeometry(), standsUnder));
}

void KeepOnTop(QWidget* window) { SetTopBand(window, true); }

void LeaveTopBand(QWidget* window) { SetTopBand(window, false); }

bool StartSystemMove(QWidget* window) {
    QWindow* handle = window->windowHandle();
    return handle != nullptr && handle->startSystemMove();
}

}  // namespace vantrell::platform
