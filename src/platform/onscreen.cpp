/*
 * Places a secondary window. PlaceOnScreen returns the first wanted corner whose frame fits on the
 * screen and misses keepClear. Failing that, it moves every wanted corner onto the screen and
 * keeps the one that overlaps keepClear least. AvailableArea and FrameMargins supply the screen
 * rectangle and a frame estimate.
 */
#include "platform/onscreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <limits>

namespace vantrell::platform {

namespace {

// What a common window manager's title bar and borders take, in pixels.
const QMargins kUnknownFrame(4, 30, 4, 4);

QPoint MovedOnto(const QRect& frame, const QRect& screen) {
    // The upper bound keeps the right edge on screen: for a screen spanning 0 to 1919 and a width
    // of 400, an x of 1700 gives 1919 - 400 + 1 = 1520. The max keeps that bound from falling
    // below the lower one, which std::clamp requires, when the frame is wider than the screen; the
    // frame is then pinned to the screen's left edge.
    const int left =
        std::clamp(frame.left(), screen.left(), std::max(screen.left(), screen.right() - frame.width() + 1));
    const int top =
        std::clamp(frame.top(), screen.top(), std::max(screen.top(), screen.bottom() - frame.height() + 1));
    return {left, top};
}

long long Overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

}  // namespace

QPoint PlaceOnScreen(const QSize& size, const QRect& screen, std::span<const QPoint> wanted,
                     const QRect& keepClear) {
    for (const QPoint& place : wanted) {
        const QRect frame(place, size);
        if (screen.contains(frame) && !frame.intersects(keepClear)) return place;
    }
    // Starting from a real place means an empty span still returns the screen's corner.
    QPoint best = MovedOnto(QRect(wanted.empty() ? screen.topLeft() : wanted.front(), size), screen);
    long long least = std::numeric_limits<long long>::max();
    for (const QPoint& place : wanted) {
        const QPoint moved = MovedOnto(QRect(place, size), screen);
        const long long covered = Overlap(QRect(moved, size), keepClear);
        // Strict less-than keeps the earliest of equal overlaps.
        if (covered < least) {
            least = covered;
            best = moved;
        }
    }
    return best;
}

QRect AvailableArea(const QWidget& widget) {
    const QScreen* screen = widget.screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QMargins FrameMargins(const QWidget& window) {
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
    const QWindow* handle = window.windowHandle();
    if (handle != nullptr && handle->isVisible() && !handle->frameMargins().isNull())
        return handle->frameMargins();
    return kUnknownFrame;
}

}  // namespace vantrell::platform
