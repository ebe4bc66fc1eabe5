/*
 * Decides where a top-level window goes. Its designed place is first pulled onto the available
 * area of the main window's screen, optionally moving it above the window it would stand under. If
 * it then covers one of the program's other visible windows, it is moved beside one of them. The
 * frame size is the real one once the window is shown and a style estimate before. The file also
 * moves a window into or out of the stay-on-top band without recreating a shown window, and starts
 * a move by the window manager.
 */
#include "platform/windowplace.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <limits>

namespace vantrell::platform {

namespace {

void SetTopBand(QWidget* window, bool onTop) {
    const Qt::WindowFlags flags = window->windowFlags();
    // When the flag already matches, nothing is changed.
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
    // Raised even when the flag was already set, so the window comes to the front of the band.
    if (onTop) window->raise();
}

// The frame a window manager will put round it: known once shown, estimated before.
QSize FrameSize(const QWidget* window) {
    // A frame equal to the client size means no decoration is known yet, so it is estimated.
    if (window->isVisible() && window->frameGeometry().size() != window->size()) {
        return window->frameGeometry().size();
    }
    // A fixed guess of four pixels per side for the border.
    const int border = 4;
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return window->size() + QSize(2 * border, title + 2 * border);
}

// Right before left and bottom before top, so a frame larger than the area keeps its left and top
// edges on the area: with an 800-wide area, a 1000-wide frame ends with left at 0.
QRect MovedOnto(QRect frame, const QRect& available) {
    if (frame.right() > available.right()) frame.moveRight(available.right());
    if (frame.left() < available.left()) frame.moveLeft(available.left());
    if (frame.bottom() > available.bottom()) frame.moveBottom(available.bottom());
    if (frame.top() < available.top()) frame.moveTop(available.top());
    return frame;
}

// Sums the overlap areas, so a spot under two overlapping windows counts twice; long long avoids
// overflowing int products.
long long Covered(const QRect& frame, std::span<const QRect> ours) {
    long long covered = 0;
    for (const QRect& other : ours) {
        const QRect common = frame.intersected(other);
        if (!common.isEmpty()) covered += static_cast<long long>(common.width()) * common.height();
    }
    return covered;
}

}  // namespace

QPoint ClearOf(QPoint first, QSize frameSize, const QRect& available, std::span<const QRect> ours) {
    const QRect start(first, frameSize);
    if (Covered(start, ours) == 0) return first;
    std::vector<QRect> places;
    for (const QRect& other : ours) {
        // Candidates for each window in turn: below, above, to the right, to the left, each
        // touching that window's edge.
        places.emplace_back(QPoint(other.left(), other.bottom() + 1), frameSize);
        places.emplace_back(QPoint(other.left(), other.top() - frameSize.height()), frameSize);
        places.emplace_back(QPoint(other.right() + 1, other.top()), frameSize);
        places.emplace_back(QPoint(other.left() - frameSize.width(), other.top()), frameSize);
    }
    for (QRect& place : places) place = MovedOnto(place, available);
    for (const QRect& place : places) {
        // Still checked, because a frame larger than the area cannot be wholly on it even after
        // MovedOnto.
        if (available.contains(place) && Covered(place, ours) == 0) return place.topLeft();
    }
    // Fallback: only a strictly smaller cover replaces the start, so ties keep the earlier place.
    QRect best = start;
    long long least = Covered(start, ours);
    for (const QRect& place : places) {
        const long long covered = Covered(place, ours);
        if (covered < least) {
            least = covered;
            best = place;
        }
    }
    return best.topLeft();
}

std::vector<QRect> OurWindowFrames(const QWidget* except) {
    std::vector<QRect> frames;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        // Hidden or minimized windows and the window being placed do not count.
        if (window == except || !window->isVisible() || window->isMinimized()) continue;
        const Qt::WindowType type = window->windowType();
        // Popups, tool tips and other transient types are left out.
        if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool) continue;
        frames.push_back(window->frameGeometry());
    }
    return frames;
}

QPoint WhollyOnScreen(QPoint designed, QSize frameSize, const QRect& available,
                      std::optional<int> standsUnder) {
    QRect place(designed, frameSize);
    // For example, with an area of 0 to 1079, a frame 300 high at y 900 standing under a top of
    // 850 goes to a bottom of 849 and a top of 550.
    if (place.bottom() > available.bottom() && standsUnder) {
        QRect above = place;
        above.moveBottom(*standsUnder - 1);
        // If even that place would leave the top, the designed place is kept and only clamped
        // below.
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
    // Falls back from the centre to the top left, then to the primary screen; with no screen at
    // all the window goes to `designed` unchanged.
    QScreen* screen = QGuiApplication::screenAt(mainFrame.center());
    if (screen == nullptr) screen = QGuiApplication::screenAt(mainFrame.topLeft());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        window->move(designed);
        return;
    }
    const QRect available = screen->availableGeometry();
    const QSize frame = FrameSize(window);
    const std::vector<QRect> ours = OurWindowFrames(window);
    // The clamped place is the starting point that ClearOf keeps when it is clear.
    window->move(ClearOf(WhollyOnScreen(designed, frame, available, standsUnder), frame, available, ours));
}

void KeepOnTop(QWidget* window) { SetTopBand(window, true); }

void LeaveTopBand(QWidget* window) { SetTopBand(window, false); }

bool StartSystemMove(QWidget* window) {
    QWindow* handle = window->windowHandle();
    // False also before the window has a native window, that is before it is first shown.
    return handle != nullptr && handle->startSystemMove();
}

}  // namespace vantrell::platform
