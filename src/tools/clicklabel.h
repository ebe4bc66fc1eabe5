// A label that reports a left click, for pictograms and links.
#pragma once

#include <QLabel>

namespace vantrell {

class ClickLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace vantrell
