// A converter value box that never cuts a figure silently: a figure too long
// for the box is drawn in a smaller face, and one too long even then is drawn
// elided in the middle, whole in the tool tip. While the box has the focus it
// shows its text as any line edit does, to be read by scrolling and edited.
#pragma once

#include <QFont>
#include <QLineEdit>

namespace vantrell {

class FigureBox : public QLineEdit {
    Q_OBJECT

public:
    explicit FigureBox(QWidget* parent = nullptr);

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
};

}  // namespace vantrell
