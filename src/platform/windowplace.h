// Where a window stands among the others, and moving it by its body.
#pragma once

class QWidget;
class QPoint;

namespace vantrell::platform {

// Puts the window into the topmost band without moving or sizing it.
void KeepOnTop(QWidget* window);
// Takes it out of that band again, so another program can cover it.
void LeaveTopBand(QWidget* window);

// Moves the window with the mouse as if by its caption. Returns false when the
// window manager cannot (then the caller moves the window itself).
bool StartSystemMove(QWidget* window);

}  // namespace vantrell::platform
