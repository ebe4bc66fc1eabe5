// A converter value box that never cuts a figure silently: a figure too long
// for the box is drawn in a smaller face; one too long even then is drawn in
// the shortest form the window gave for it (scientific, so its size can be
// read), or, without one that fits, elided in the middle; whole in the tool tip. While the box has the focus
// it shows its text as any line edit does, to be read by scrolling and edited.
#pragma once

#include <QFont>
#include <QLineEdit>
#include <QStringList>

namespace vantrell {

class FigureBox : public QLineEdit {
    Q_OBJECT

public:
    explicit FigureBox(QWidget* parent = nullptr);

    // Shorter forms of the next text to draw when it does not fit, most
    // digits first; cleared by every setText.
    void setCompactForms(QStringList forms);
    bool isCompact() const { return !compact_.isEmpty(); }
    // What the box draws while it does not have the focus.
    QString shownText() const;
    bool isElided() const { return elided_; }
    // The width the text is drawn in.
    int textWidth() const;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fit();

    QFont designFont_;
    bool fitting_ = false;
    bool elided_ = false;
    QStringList compactForms_;
    QString compact_;  // the form drawn instead of the text; empty: none
};

}  // namespace vantrell
