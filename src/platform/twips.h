// Window positions are kept in twips, as the window was drawn; 15 twips make
// one device-independent pixel, so the layout scales with the screen.
#pragma once

#include <QRect>

namespace vantrell {

constexpr int Px(int twips) { return (twips + 7) / 15; }

inline QRect TwipRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

}  // namespace vantrell
