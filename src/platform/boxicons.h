// The icons of the program's message boxes, painted as shapes at the screen's
// pixel ratio, so that they stay sharp on a screen scaled to 2x (the toolkit's
// own are 32-pixel bitmaps, blown up there).
#pragma once

#include <QPixmap>

#include "platform/dialogs.h"

namespace vantrell::platform {

// `size` in device-independent pixels; the pixmap has size x ratio pixels and
// says so in its devicePixelRatio. A null pixmap for MessageIcon::None.
QPixmap BoxIcon(MessageIcon icon, int size, qreal ratio);

}  // namespace vantrell::platform
