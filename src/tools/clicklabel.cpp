#include "tools/clicklabel.h"

#include <QMouseEvent>

namespace vantrell {

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Released outside the label, the press was taken back.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT clicked();
}

}  // namespace vantrell
