// Where a window stands among the others, and moving it by its body.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <span>
#include <vector>

class QWidget;

namespace vantrell::platform {

// Puts the window into the topmost band without moving or sizing it.
void KeepOnTop(QWidget* window);
// Takes it out of that band again, so another program can cover it.
void LeaveTopBand(QWidget* window);

// Where a window whose frame is `frameSize` goes on the screen area `available`:
// at `designed` (its frame's top left) when it fits there; when its bottom would
// leave the screen and `standsUnder` names the top of the window it was to stand
// under, right above that window instead if it fits; otherwise moved just as far
// as needed to be wholly on the screen.
QPoint WhollyOnScreen(QPoint designed, QSize frameSize, const QRect& available,
                      std::optional<int> standsUnder = std::nullopt);

// Where that window goes so that it also covers none of `ours` (the frames of
// the program's other windows, which may keep themselves on top): `first` (a
// place wholly on `available`) when it is clear of them; otherwise the first
// place beside one of them (below, above, to the right, to the left, each
// moved onto the screen) that is wholly on the screen and clear of them all;
// when there is none, the one of those that covers the least of them.
QPoint ClearOf(QPoint first, QSize frameSize, const QRect& available, std::span<const QRect> ours);

// The frames of the program's windows on the screen now, but for `except`.
std::vector<QRect> OurWindowFrames(const QWidget* except);

// Moves the top-level window so, on the screen the main window (`mainFrame`) is
// on, and then clear of the program's other windows. Before the window is
// first shown its frame is estimated from the style.
void PlaceWhollyOnScreen(QWidget* window, QPoint designed, const QRect& mainFrame,
                         std::optional<int> standsUnder = std::nullopt);

// Moves the window with the mouse as if by its caption. Returns false when the
// window manager cannot (then the caller moves the window itself).
bool StartSystemMove(QWidget* window);

}  // namespace vantrell::platform
