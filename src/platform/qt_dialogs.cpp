#include "platform/qt_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

#include "platform/boxicons.h"

namespace vantrell::platform {

namespace {

QString TitleOrDefault(const std::string& title) {
    return QString::fromStdString(title.empty() ? std::string(kApplicationTitle) : title);
}

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// The cells of one line of a table: split at tabs; a line without tabs (a
// heading written with spaces) at runs of two or more spaces.
QStringList TableCells(const QString& line) {
    if (line.contains(QLatin1Char('\t'))) return line.split(QLatin1Char('\t'));
    static const QRegularExpression kSpaces(QStringLiteral("\\s{2,}"));
    return line.trimmed().split(kSpaces, Qt::SkipEmptyParts);
}

// A figure of hundreds of digits is one word to the box, which cuts it off at
// its edge: it may break after any group separator (a zero-width space there).
QString BreakableFigures(const QString& text) {
    static const QRegularExpression kLongWord(QStringLiteral("\\S{41,}"));
    QString out;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : kLongWord.globalMatch(text)) {
        out += text.mid(done, match.capturedStart() - done);
        QString word = match.captured();
        word.replace(QLatin1Char(','), QStringLiteral(",\u200b"));
        out += word;
        done = match.capturedEnd();
    }
    return out + text.mid(done);
}

// Line breaks of any convention; a text with tabs is a table, shown as one so
// its columns line up whatever the font. Figures and the headings over them
// stand to the right.
void SetMessageText(QMessageBox& box, const std::string& text) {
    QString plain = QString::fromStdString(text);
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!plain.contains(QLatin1Char('\t'))) {
        box.setTextFormat(Qt::PlainText);
        box.setText(BreakableFigures(plain));
        return;
    }
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\">");
    // A line break written as two (the schedule's "\r\r") makes no empty row.
    for (const QString& line : plain.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        html += QStringLiteral("<tr>");
        const QStringList cells = TableCells(line);
        const bool heading = !line.contains(QLatin1Char('\t')) && cells.size() > 1;
        for (const QString& cell : cells) {
            const bool number =
                cells.size() > 1 && !cell.isEmpty() && (cell.front().isDigit() || cell.front() == u'-');
            html += number || heading ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>");
            html += cell.toHtmlEscaped() + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    box.setTextFormat(Qt::RichText);
    box.setText(html + QStringLiteral("</table>"));
}

// A text taller than most of the screen scrolls inside the box, so its buttons stay on the screen.
void ScrollIfTooTall(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const QScreen* screen =
        box.parentWidget() != nullptr ? box.parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (label == nullptr || grid == nullptr || screen == nullptr) return;
    const int room = screen->availableGeometry().height() * 2 / 3;
    const QSize wanted = label->sizeHint();
    if (wanted.height() <= room) return;
    const int index = grid->indexOf(label);
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    grid->removeWidget(label);
    auto* area = new QScrollArea(&box);
    area->setObjectName(QStringLiteral("messageScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(label);
    area->setWidgetResizable(true);
    area->setFixedSize(wanted.width() + area->verticalScrollBar()->sizeHint().width(), room);
    grid->addWidget(area, row, column, rows, columns);
}

// Qt's own button texts are English; a Chinese program says them in Chinese.
constexpr char kOkText[] = "确定";
constexpr char kCancelText[] = "取消";

void NameButtons(QMessageBox& box) {
    const struct {
        QMessageBox::StandardButton which;
        const char* text;
    } names[] = {{QMessageBox::Ok, kOkText},
                 {QMessageBox::Cancel, kCancelText},
                 {QMessageBox::Yes, "是(&Y)"},
                 {QMessageBox::No, "否(&N)"}};
    for (const auto& name : names) {
        if (QAbstractButton* button = box.button(name.which)) button->setText(QString::fromUtf8(name.text));
    }
}

// Openbox gives every dialog an iconify button, and draws a dead maximise
// beside it, whatever the window asks for; a box is answered, never minimised
// or maximised. So a box draws its own title bar, as GTK's dialogs do: the
// title whole and a close button, and a drag on it moves the box. The window
// manager still keeps it above the window that asked (which keeps itself on
// top) and closes it with its keys.
class BoxTitleBar : public QWidget {
public:
    explicit BoxTitleBar(QDialog& box) : QWidget(&box), box_(box) {
        setObjectName(QStringLiteral("boxTitleBar"));
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, colours.color(QPalette::Window).darker(112));
        setPalette(colours);
        title_ = new QLabel(box.windowTitle(), this);
        title_->setObjectName(QStringLiteral("boxTitle"));
        title_->setFont(TitleFont());
        close_ = new QToolButton(this);
        close_->setObjectName(QStringLiteral("boxClose"));
        close_->setText(QStringLiteral("✕"));
        close_->setToolTip(QStringLiteral("关闭"));
        close_->setAccessibleName(QStringLiteral("关闭"));
        close_->setAutoRaise(true);
        close_->setFocusPolicy(Qt::NoFocus);
        connect(close_, &QToolButton::clicked, &box, &QDialog::close);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(kTitleMargin, 0, 2, 0);
        row->addWidget(title_, 1);
        row->addWidget(close_);
        // The box's own layout keeps clear of the bar and the border.
        box.setContentsMargins(kBorder, Height() + kBorder, kBorder, kBorder);
        border_ = new QFrame(&box);
        border_->setObjectName(QStringLiteral("boxBorder"));
        border_->setFrameStyle(QFrame::Box | QFrame::Plain);
        border_->setAttribute(Qt::WA_TransparentForMouseEvents);
        border_->lower();
        box.installEventFilter(this);
    }

    static QFont TitleFont() {
        QFont font = QApplication::font();
        font.setBold(true);
        return font;
    }

    // The bar's height: the title's line and the close button's.
    static int Height() { return QFontMetrics(TitleFont()).height() + 10; }

    // Room beside the title: the close button and the margins.
    static constexpr int kRoom = 48;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            setGeometry(kBorder, kBorder, box_.width() - 2 * kBorder, Height());
            border_->setGeometry(box_.rect());
            border_->lower();
        } else if (event->type() == QEvent::WindowTitleChange) {
            title_->setText(box_.windowTitle());
        }
        return false;
    }

    // The box follows the pointer itself: a move handed to openbox
    // (_NET_WM_MOVERESIZE) threw the box to the screen's corner.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) dragFrom_ = event->globalPosition().toPoint() - box_.pos();
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() & Qt::LeftButton) box_.move(event->globalPosition().toPoint() - dragFrom_);
    }

private:
    static constexpr int kBorder = 1;
    static constexpr int kTitleMargin = 8;
    QDialog& box_;
    QLabel* title_ = nullptr;
    QToolButton* close_ = nullptr;
    QFrame* border_ = nullptr;
    QPoint dragFrom_;
};

void FrameAsBox(QDialog& box) {
    box.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    new BoxTitleBar(box);
}

// The box is wide enough for its title whole ("提示！", not "提…"). A message
// box takes its width from its layout, so the button row carries the minimum.
int TitleRoom(const QWidget& box) {
    return QFontMetrics(BoxTitleBar::TitleFont()).horizontalAdvance(box.windowTitle()) + BoxTitleBar::kRoom;
}

// An input box that may be resized is one a window manager offers to resize
// and maximise: held to the size its layout asks for, as Qt holds a message
// box. The button row carries the room for the title.
void HoldToItsSize(QInputDialog& dialog) {
    if (QLayout* layout = dialog.layout()) layout->setSizeConstraint(QLayout::SetFixedSize);
    if (auto* row = dialog.findChild<QDialogButtonBox*>()) row->setMinimumWidth(TitleRoom(dialog));
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& text, const std::string& title,
                                            MessageIcon icon, MessageButtons buttons, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(ToQtIcon(icon), TitleOrDefault(title), QString(),
                                             QMessageBox::NoButton, parent);
    SetMessageText(*box, text);
    ScrollIfTooTall(*box);
    FrameAsBox(*box);
    switch (buttons) {
        case MessageButtons::Ok:
            box->setStandardButtons(QMessageBox::Ok);
            break;
        case MessageButtons::OkCancel:
            box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box->setDefaultButton(QMessageBox::Ok);
            break;
        case MessageButtons::YesNo:
            box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box->setDefaultButton(QMessageBox::Yes);
            break;
    }
    NameButtons(*box);
    if (auto* row = box->findChild<QDialogButtonBox*>()) row->setMinimumWidth(TitleRoom(*box));
    // The icon painted at the screen's pixel ratio (the box keeps its kind).
    if (auto* iconLabel = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
        iconLabel != nullptr && icon != MessageIcon::None) {
        const int size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box.get());
        const qreal ratio = parent != nullptr ? parent->devicePixelRatioF() : qApp->devicePixelRatio();
        iconLabel->setPixmap(BoxIcon(icon, size, ratio));
    }
    return box;
}

std::unique_ptr<QInputDialog> MakeInputDialog(const std::string& prompt, const std::string& title,
                                              const std::string& initial, QWidget* parent) {
    auto dialog = std::make_unique<QInputDialog>(parent);
    FrameAsBox(*dialog);
    dialog->setWindowTitle(TitleOrDefault(title));
    dialog->setLabelText(QString::fromStdString(prompt));
    dialog->setTextValue(QString::fromStdString(initial));
    dialog->setOkButtonText(QString::fromUtf8(kOkText));
    dialog->setCancelButtonText(QString::fromUtf8(kCancelText));
    HoldToItsSize(*dialog);
    return dialog;
}

namespace {

MessageAnswer AnswerOf(QMessageBox& box, MessageButtons buttons) {
    switch (box.exec()) {
        case QMessageBox::Ok:
            return MessageAnswer::Ok;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        default:
            break;
    }
    // A box closed by its frame or by Escape takes the cautious answer.
    if (buttons == MessageButtons::OkCancel) return MessageAnswer::Cancel;
    if (buttons == MessageButtons::YesNo) return MessageAnswer::No;
    return MessageAnswer::Ok;
}

}  // namespace

std::optional<QPoint> PlaceBeside(const QSize& size, const QRect& inSight, const QRect& screen) {
    constexpr int kGap = 8;
    const int middleY = inSight.center().y() - size.height() / 2;
    const int middleX = inSight.center().x() - size.width() / 2;
    const QPoint candidates[] = {
        {inSight.left() - kGap - size.width(), middleY},
        {inSight.right() + 1 + kGap, middleY},
        {middleX, inSight.top() - kGap - size.height()},
        {middleX, inSight.bottom() + 1 + kGap},
    };
    for (QPoint at : candidates) {
        // Slid along the side it stands on, to stay on the screen.
        at.setY(
            std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height())));
        at.setX(
            std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width())));
        const QRect placed(at, size);
        if (screen.contains(placed) && !placed.intersects(inSight)) return at;
    }
    return std::nullopt;
}

MessageAnswer QtDialogs::Message(const std::string& text, const std::string& title, MessageIcon icon,
                                 MessageButtons buttons) {
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(text, title, icon, buttons, parent_);
    return AnswerOf(*box, buttons);
}

MessageAnswer QtDialogs::MessageBeside(const std::string& text, const std::string& title, MessageIcon icon,
                                       MessageButtons buttons, const ScreenArea& inSight) {
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(text, title, icon, buttons, parent_);
    const QScreen* screen = parent_ != nullptr ? parent_->screen() : QGuiApplication::primaryScreen();
    box->adjustSize();
    if (screen != nullptr) {
        const QRect area(inSight.x, inSight.y, inSight.width, inSight.height);
        if (const std::optional<QPoint> at = PlaceBeside(box->size(), area, screen->availableGeometry()))
            box->move(*at);
    }
    return AnswerOf(*box, buttons);
}

std::optional<std::string> QtDialogs::Input(const std::string& prompt, const std::string& title,
                                            const std::string& initial) {
    const std::unique_ptr<QInputDialog> dialog = MakeInputDialog(prompt, title, initial, parent_);
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    return dialog->textValue().toStdString();
}

}  // namespace vantrell::platform
