/*
 * Paints the message-box icons at run time: a red circle with a white cross for errors, an amber
 * triangle with an exclamation mark for warnings, and a blue circle with "i" or "?" for
 * information and questions. Each is drawn into a transparent square pixmap at the device pixel
 * ratio, so it stays sharp on high-density screens, and every measure is a fraction of the icon's
 * side.
 */
#include "platform/boxicons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace vantrell::platform {

namespace {

const QColor kErrorRed(0xd0, 0x2b, 0x2b);
const QColor kWarningAmber(0xf2, 0xb1, 0x1a);
const QColor kInfoBlue(0x2a, 0x6f, 0xcf);
const QColor kMarkDark(0x2b, 0x2b, 0x2b);

// A mark drawn as a glyph of a bold face, centred in `area`.
void DrawGlyph(QPainter& painter, const QRectF& area, const QString& glyph, const QColor& colour) {
    QFont font(QStringLiteral("Vantrell Sans"));
    font.setBold(true);
    // The glyph takes 72% of the area's height: for a 32-pixel icon, whose area is 30 high, that
    // is 21.6, truncated to a 21-pixel font.
    font.setPixelSize(static_cast<int>(area.height() * 0.72));
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(area, Qt::AlignCenter, glyph);
}

}  // namespace

QPixmap BoxIcon(MessageIcon icon, int size, qreal ratio) {
    // No icon and a non-positive size both give a null pixmap.
    if (icon == MessageIcon::None || size <= 0) return {};
    if (ratio <= 0) ratio = 1;
    // Backing pixels scale by the ratio while painting stays in logical units: size 32 at ratio 2
    // gives a 64x64 pixmap painted as 32x32.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Inset one pixel on each side so the antialiased edges are not clipped at the pixmap's
    // border.
    const QRectF area(1, 1, size - 2, size - 2);
    switch (icon) {
        case MessageIcon::Critical: {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kErrorRed);
            painter.drawEllipse(area);
            // A white cross of two round-capped strokes.
            QPen cross(Qt::white, size * 0.12, Qt::SolidLine, Qt::RoundCap);
            painter.setPen(cross);
            const qreal inset = size * 0.32;
            painter.drawLine(QPointF(inset, inset), QPointF(size - inset, size - inset));
            painter.drawLine(QPointF(size - inset, inset), QPointF(inset, size - inset));
            break;
        }
        case MessageIcon::Exclamation: {
            QPainterPath triangle;
            triangle.moveTo(size / 2.0, area.top() + size * 0.04);
            triangle.lineTo(area.right(), area.bottom() - size * 0.06);
            triangle.lineTo(area.left(), area.bottom() - size * 0.06);
            triangle.closeSubpath();
            painter.setPen(QPen(kWarningAmber, size * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(kWarningAmber);
            painter.drawPath(triangle);
            DrawGlyph(painter,
                      QRectF(area.left(), area.top() + size * 0.2, area.width(), area.height() * 0.78),
                      QStringLiteral("!"), kMarkDark);
            break;
        }
        case MessageIcon::Information:
        case MessageIcon::Question:
            painter.setPen(Qt::NoPen);
            painter.setBrush(kInfoBlue);
            painter.drawEllipse(area);
            DrawGlyph(painter, area,
                      icon == MessageIcon::Information ? QStringLiteral("i") : QStringLiteral("?"),
                      Qt::white);
            break;
        case MessageIcon::None:
            break;
    }
    return pixmap;
}

}  // namespace vantrell::platform
