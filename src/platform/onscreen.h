// Where a secondary window opens: wholly on the screen the main window is on,
// at its designed place where that fits, and clear of the main window.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <span>

class QWidget;

namespace vantrell::platform {

// The top-left corner for a window frame of `size` on `screen` (the screen's
// available area): the first of `wanted` where the frame lies wholly on the
// screen and clear of `keepClear`; when none is, the wanted place, moved onto
// the screen, that covers least of `keepClear` (the first of equals).
QPoint PlaceOnScreen(const QSize& size, const QRect& screen, std::span<const QPoint> wanted,
                     const QRect& keepClear);

// The available area of the screen `widget`'s window is on.
QRect AvailableArea(const QWidget& widget);

// The frame the window manager puts around `window`: known once it has been
// shown, otherwise a title bar's and borders' worth, so that a window placed
// before it shows still fits.
QMargins FrameMargins(const QWidget& window);

}  // namespace vantrell::platform
