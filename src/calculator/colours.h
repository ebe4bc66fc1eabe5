// Colours of the face's controls, set through the palette: style sheets would
// cost a style engine's start-up time and memory for a handful of colours.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include "platform/widgets.h"

namespace vantrell {

inline QColor ForegroundOf(const QWidget* widget) { return widget->palette().color(QPalette::WindowText); }

// A drawn shape on the face: a rounded rectangle, filled or only outlined.
// It never takes the mouse.
class ShapeFrame : public QWidget {
public:
    ShapeFrame(QWidget* parent, QColor fill, QColor outline, qreal radius)
        : QWidget(parent), fill_(fill), outline_(outline), radius_(radius) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(outline_.isValid() ? QPen(outline_, 1) : QPen(Qt::NoPen));
        painter.setBrush(fill_.isValid() ? QBrush(fill_) : QBrush(Qt::NoBrush));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
    }

private:
    QColor fill_;
    QColor outline_;
    qreal radius_;
};

}  // namespace vantrell
