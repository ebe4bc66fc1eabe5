#include "converter/figurebox.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace vantrell {

namespace {

// Smaller than this the digits can no longer be told apart.
constexpr int kSmallestPixelSize = 8;
// QLineEdit keeps this much room between its contents and its text.
constexpr int kTextMargin = 2;

}  // namespace

FigureBox::FigureBox(QWidget* parent) : QLineEdit(parent), designFont_(font()) {
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Forms of an earlier text would stand for the wrong figure.
        compactForms_.clear();
        fit();
    });
}

int FigureBox::textWidth() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * kTextMargin;
}

void FigureBox::setCompactForms(QStringList forms) {
    compactForms_ = std::move(forms);
    fit();
}

QString FigureBox::shownText() const {
    if (hasFocus()) return text();
    if (!compact_.isEmpty()) return compact_;
    if (!elided_) return text();
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, textWidth());
}

void FigureBox::fit() {
    if (fitting_) return;
    fitting_ = true;
    QFont face = designFont_;
    int pixels = QFontInfo(designFont_).pixelSize();
    const int room = textWidth();
    // One pixel less at a time: the largest face the whole figure fits in.
    while (QFontMetrics(face).horizontalAdvance(text()) > room && pixels > kSmallestPixelSize) {
        face.setPixelSize(--pixels);
    }
    compact_.clear();
    if (QFontMetrics(face).horizontalAdvance(text()) > room) {
        // The first shorter form that fits at the box's own face, else at the smallest.
        for (const QFont& tried : {designFont_, face}) {
            for (const QString& form : compactForms_) {
                if (compact_.isEmpty() && QFontMetrics(tried).horizontalAdvance(form) <= room) {
                    compact_ = form;
                    face = tried;
                }
            }
        }
    }
    setFont(face);
    elided_ = compact_.isEmpty() && QFontMetrics(face).horizontalAdvance(text()) > room;
    setToolTip(elided_ || !compact_.isEmpty() ? text() : QString());
    fitting_ = false;
    update();
}

void FigureBox::changeEvent(QEvent* event) {
    // A face set from outside (the window's, or a style's) is the new design.
    if (event->type() == QEvent::FontChange && !fitting_) {
        designFont_ = font();
        fit();
    }
    QLineEdit::changeEvent(event);
}

void FigureBox::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    fit();
}

void FigureBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    update();
}

void FigureBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    update();
}

void FigureBox::paintEvent(QPaintEvent* event) {
    if ((!elided_ && compact_.isEmpty()) || hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    area = area.marginsRemoved(textMargins()).adjusted(kTextMargin, 0, -kTextMargin, 0);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

}  // namespace vantrell
