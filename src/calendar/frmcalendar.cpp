/*
 * Builds the frameless calendar window from labels at fixed places, then keeps three pieces of
 * state in step: ViewDate, the month the grid shows; SelDate, the chosen day; and
 * highlightedCell_, the grid cell painted as chosen. Let_Text changes the chosen day and refreshes
 * the date line and the lunar panel through ConvertLunar. DrawCalendar rebuilds the grid from
 * ViewDate, so it must follow any change of month. Mouse input on the heading arrows, the day
 * cells and 今天 arrives through eventFilter, which also watches the main window given to
 * PlaceBeside so the calendar can follow its moves. Form_MouseMove undoes hover effects once the
 * pointer reaches the window's own background.
 */
#include "calendar/frmcalendar.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

#include "calendar/lunarcalendar.h"
#include "platform/designfonts.h"
#include "platform/onscreen.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "platform/windowplace.h"

namespace vantrell {

namespace {

// The window's designed size; createPanel may make it taller but keeps this width.
const QSize kClientSize(Px(2235), Px(3195));
// The lunar panel's lines: the cyclic year, the lunar date, the zodiac year
// with the month and day, and the day's festival and solar term.
constexpr int kLunarLines = 4;
// Pixels left below the lunar panel when createPanel grows the window to fit it.
constexpr int kBottomMargin = 3;
// The calendar keeps its left edge this far right of the main window's.
constexpr int kLeftFromMainTwips = 2625;
// Below the main window's control strip, where the button that opens it ends.
constexpr int kTopFromMainTwips = 2190;

// Arrow text under the pointer and at rest, then the 今天 text and its face's fill at rest and under
// the pointer.
const QColor kArrowHover(0xFF, 0x00, 0x00);
const QColor kArrowIdle(0xFF, 0xFF, 0xFF);
const QColor kTodayText(0x00, 0xFF, 0xFF);
const QColor kTodayShape(0x00, 0x80, 0x80);
const QColor kTodayShapeHover(0xFF, 0x80, 0x00);

// Sets both text roles, so the colour holds whether the widget draws its text in the window role
// or the button role.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

// Auto-fill is switched on because a QLabel does not paint its Window colour otherwise, and a
// selected cell would then show no highlight.
void SetCellColours(QLabel* cell, const QColor& background, const QColor& text) {
    QPalette palette = cell->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    cell->setPalette(palette);
    cell->setAutoFillBackground(true);
}

}  // namespace

// The rounded button face behind "今天"; the pointer passes through it.
class CalendarShape : public QWidget {
public:
    // Transparent to the mouse so that moves and clicks reach lblToday on top of it, whose filter
    // changes this face's fill.
    explicit CalendarShape(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QColor fill() const { return fill_; }
    // Repaints only on a real change, since the form calls this on every mouse move over its
    // background.
    void setFill(const QColor& fill) {
        if (fill == fill_) return;
        fill_ = fill;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        painter.setBrush(fill_);
        // Inset by half a pixel so the one-pixel outline lands inside the widget rather than being
        // cut at its edges.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }

private:
    QColor fill_ = kTodayShape;
};

QString CalendarDateLine(const QDate& date, const QLocale& locale) {
    // Some long formats already name the weekday (zh_CN: "yyyy年M月d日dddd"); it
    // is taken out so that the weekday follows the date once.
    QString format = locale.dateFormat(QLocale::LongFormat);
    // The first alternative takes a three- or four-letter weekday token standing as its own word,
    // with the commas and blanks around it; the second takes a four-letter token joined to other
    // letters. Example: "dddd, MMMM d, yyyy" becomes " MMMM d, yyyy", which is trimmed to "MMMM d,
    // yyyy".
    static const QRegularExpression weekday(QStringLiteral("[,\\s]*\\bd{3,4}\\b[,\\s]*|[,\\s]*d{4}[,\\s]*"));
    format.replace(weekday, QStringLiteral(" "));
    // dayOfWeek gives 1 for Monday to 7 for Sunday, the numbering dayName takes.
    return locale.toString(date, format.trimmed()) + QLatin1Char(' ') +
           locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
}

// The build order matters: the font is set before createPanel measures its line spacing, and every
// label exists before Form_Load writes the first date into them. With WA_DeleteOnClose, closing
// through Command1 destroys the window.
frmCalendar::frmCalendar(QWidget* parent, TodaySource today, const QLocale& locale)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), today_(std::move(today)), locale_(locale) {
    setObjectName(QStringLiteral("frmCalendar"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("日历"));
    setFixedSize(kClientSize);
    setFont(platform::DesignFont(QStringLiteral("宋体"), 9));
    setMouseTracking(true);
    createHeading();
    createGrid();
    createPanel();
    Form_Load();
}

// Creates a child label at a fixed rectangle; the window owns it through its Qt parent, so no
// member deletes it.
QLabel* frmCalendar::addLabel(const QString& name, const QString& accessibleName, const QRect& place) {
    auto* label = Name(new QLabel(this), name, accessibleName);
    label->setGeometry(place);
    return label;
}

// The heading uses the palette's highlighted-text colour so it reads against the Highlight band
// drawn in paintEvent. Its three labels are tracked and filtered, so hovering and pressing are
// handled in eventFilter.
void frmCalendar::createHeading() {
    lblMonthYear =
        addLabel(QStringLiteral("lblMonthYear"), QStringLiteral("月份"), TwipRect(330, 45, 1455, 195));
    lblMonthYear->setAlignment(Qt::AlignCenter);
    lblMonthPrev =
        addLabel(QStringLiteral("lblMonthPrev"), QStringLiteral("上一月"), TwipRect(0, 45, 285, 195));
    lblMonthPrev->setText(platform::SymbolGlyph(platform::SymbolFont::Marlett, QStringLiteral("3")));
    lblMonthNext =
        addLabel(QStringLiteral("lblMonthNext"), QStringLiteral("下一月"), TwipRect(1845, 30, 300, 255));
    // Marlett's "8" is its right-pointing triangle.
    lblMonthNext->setText(QStringLiteral("▶"));
    const QColor headingText = palette().color(QPalette::HighlightedText);
    for (QLabel* label : {lblMonthYear, lblMonthPrev, lblMonthNext}) {
        SetTextColour(label, headingText);
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }
    for (QLabel* arrow : {lblMonthPrev, lblMonthNext}) {
        arrow->setFont(platform::SymbolDisplayFont(9));
        arrow->setAlignment(Qt::AlignCenter);
    }
}

// Day cells run left to right, seven to a row, starting on Sunday like the weekday headings: index
// i sits in column i % 7 of row i / 7, so cell 9 is in column 2 of row 1. Cell names stay fixed
// while DrawCalendar gives each shown cell its own accessible date.
void frmCalendar::createGrid() {
    static const char* const kWeekdays[] = {"日", "一", "二", "三", "四", "五", "六"};
    for (int k = 0; k < 7; ++k) {
        lblDOW[k] = addLabel(QStringLiteral("lblDOW_%1").arg(k),
                             QStringLiteral("星期") + QString::fromUtf8(kWeekdays[k]),
                             TwipRect(45 + 300 * k, 345, 255, 195));
        lblDOW[k]->setText(QString::fromUtf8(kWeekdays[k]));
        lblDOW[k]->setAlignment(Qt::AlignCenter);
        // Mouse events on the weekday headings stop at the label and are not passed on to the
        // calendar window.
        lblDOW[k]->setAttribute(Qt::WA_NoMousePropagation);
    }
    for (int i = 0; i < kGridCells; ++i) {
        QLabel* cell = addLabel(QStringLiteral("lblDay_%1").arg(i), QString(),
                                TwipRect(45 + 300 * (i % 7), 645 + 240 * (i / 7), 255, 255));
        cell->setAlignment(Qt::AlignCenter);
        cell->setMouseTracking(true);
        cell->installEventFilter(this);
        lblDay[i] = cell;
    }
}

// Builds the date line, the lunar panel, the 今天 face with its label, and the close button.
void frmCalendar::createPanel() {
    Label1 = addLabel(QStringLiteral("Label1"), QStringLiteral("选定日期"), TwipRect(75, 2205, 2100, 240));
    lblLunar = addLabel(QStringLiteral("lblLunar"), QStringLiteral("农历"), TwipRect(60, 2475, 1470, 675));
    // Room for a fourth line, the day's festival and solar term: the window
    // grows below the designed panel by what the face needs.
    lblLunar->resize(lblLunar->width(),
                     std::max(lblLunar->height(), kLunarLines * fontMetrics().lineSpacing()));
    // If four lines need more than the designed panel height, the window height becomes the
    // panel's bottom plus one plus the margin, so the panel is never cut off; otherwise the
    // designed height stays.
    setFixedSize(kClientSize.width(),
                 std::max(kClientSize.height(), lblLunar->geometry().bottom() + 1 + kBottomMargin));
    lblLunar->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblLunar->setWordWrap(true);
    for (QLabel* label : {Label1, lblLunar}) label->setAttribute(Qt::WA_NoMousePropagation);

    // The face is created before lblToday, so the label stacks above it and its text stays
    // visible.
    ShpBtnToday = new CalendarShape(this);
    ShpBtnToday->setObjectName(QStringLiteral("ShpBtnToday"));
    ShpBtnToday->setGeometry(TwipRect(1635, 2475, 570, 255));
    lblToday = addLabel(QStringLiteral("lblToday"), QStringLiteral("今天"), TwipRect(1710, 2520, 465, 195));
    lblToday->setText(QStringLiteral("今天"));
    SetTextColour(lblToday, kTodayText);
    lblToday->setMouseTracking(true);
    lblToday->setCursor(Qt::PointingHandCursor);
    lblToday->installEventFilter(this);

    Command1 = new QPushButton(QStringLiteral("关闭"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(QStringLiteral("关闭"));
    Command1->setGeometry(TwipRect(1620, 2805, 555, 300));
    connect(Command1, &QPushButton::clicked, this, &frmCalendar::Command1_Click);
}

// An empty TodaySource falls back to the system clock; a supplied one drives the starting day, the
// bold day and the 今天 jump.
QDate frmCalendar::today() const { return today_ ? today_() : QDate::currentDate(); }

// Switching to a different main window first takes the filter off the old one, so moves of a
// window no longer followed are ignored. Calling again with the same window only places the
// calendar again.
void frmCalendar::PlaceBeside(const QWidget& mainWindow) {
    if (mainWindow_ != &mainWindow) {
        // QPointer turns null when the old window is destroyed, so only a living window has its
        // filter removed.
        if (mainWindow_ != nullptr) const_cast<QWidget*>(mainWindow_.data())->removeEventFilter(this);
        // Only its moves are watched; the main window itself is left as it is.
        const_cast<QWidget&>(mainWindow).installEventFilter(this);
    }
    mainWindow_ = &mainWindow;
    followMainWindow();
}

// Works from the distance moved since mainWindowAt_, not from a fixed offset, so a calendar the
// user has dragged keeps its own place relative to the main window. Example: the main window goes
// from (100, 50) to (130, 40), giving by = (30, -10), and the calendar's frame shifts by the same
// before clamping.
void frmCalendar::mainWindowMoved() {
    const QPoint at = mainWindow_->frameGeometry().topLeft();
    const QPoint by = at - mainWindowAt_;
    mainWindowAt_ = at;
    // mainWindowAt_ is updated even while the calendar is hidden, so a later move does not also
    // carry the distance moved meanwhile.
    if (by.isNull() || !isVisible()) return;
    const QRect screen = platform::AvailableArea(*mainWindow_);
    QRect frame = frameGeometry().translated(by);
    // The std::max keeps the clamp's upper bound at or above its lower bound when the frame is
    // wider than the screen; the left edge then goes to the screen's left. Example: a screen
    // spanning 0 to 1919 and a width of 300 allow left edges from 0 to 1620.
    frame.moveLeft(
        std::clamp(frame.left(), screen.left(), std::max(screen.left(), screen.right() - frame.width() + 1)));
    frame.moveTop(
        std::clamp(frame.top(), screen.top(), std::max(screen.top(), screen.bottom() - frame.height() + 1)));
    move(frame.topLeft());
}

// Resets mainWindowAt_ to the main window's present place, so mainWindowMoved measures later moves
// from here.
void frmCalendar::followMainWindow() {
    if (mainWindow_ == nullptr) return;
    const QRect main = mainWindow_->frameGeometry();
    mainWindowAt_ = main.topLeft();
    const int left = main.left() + Px(kLeftFromMainTwips);
    // The designed place, under the main window's strip, lies over its lower
    // controls while the main window is at its full height.
    const QPoint wanted[] = {
        {left, main.top() + Px(kTopFromMainTwips)}, {left, main.bottom() + 1}, {left, main.top() - height()}};
    // Three candidates are handed over in this order: the designed place, just below the main
    // window, and just above it with the calendar's height taken off; the main window's frame is
    // passed along with them.
    move(platform::PlaceOnScreen(size(), platform::AvailableArea(*mainWindow_), wanted, main));
}

// Let_Text fills the date line and the lunar panel, then DrawCalendar lays out today's month with
// today highlighted.
void frmCalendar::Form_Load() {
    const QDate now = today();
    ViewDate = {now.year(), now.month()};
    SelDate = now;
    Let_Text(SelDate);
    DrawCalendar();
    ConvertLunar();
}

// Only repaints and raises the window; its place is left alone, so activating it never moves it.
void frmCalendar::Form_Activate() {
    update();  // the heading band and the two rules
    platform::KeepOnTop(this);
}

void frmCalendar::changeEvent(QEvent* event) {
    // Runs only when the change leaves this window active, not when it loses activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
    QWidget::changeEvent(event);
}

void frmCalendar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A 40-pixel line along the top edge: its lower half is the heading's band.
    painter.fillRect(QRect(0, 0, Px(2275), 20), palette().color(QPalette::Highlight));
    // Two rules across the window's width: one between the weekday row and the day cells, one
    // above the date line.
    painter.setPen(QPen(palette().color(QPalette::Button), 1));
    for (const int top : {560, 2160}) painter.drawLine(0, Px(top), Px(2275), Px(top));
}

// Rebuilds the whole grid from ViewDate. Every cell is first cleared to unselected, hidden,
// regular and unframed; then only the month's days are filled and shown, so cells left over from a
// longer month disappear. Example: ViewDate 2024-03 shows "2024年03月" and sets MonthYearText to "03
// 2024".
void frmCalendar::DrawCalendar() {
    lblMonthYear->setText(QStringLiteral("%1年%2月")
                              .arg(ViewDate.year, 4, 10, QLatin1Char('0'))
                              .arg(ViewDate.month, 2, 10, QLatin1Char('0')));
    MonthYearText = QStringLiteral("%1 %2")
                        .arg(ViewDate.month, 2, 10, QLatin1Char('0'))
                        .arg(ViewDate.year, 4, 10, QLatin1Char('0'));
    // Reset because the selected day may lie outside the month now shown; it is set again only if
    // SelDate falls in that month.
    highlightedCell_ = -1;
    for (int i = 0; i < kGridCells; ++i) {
        QLabel* cell = lblDay[i];
        paintCell(i, false);
        cell->hide();
        QFont font = cell->font();
        font.setBold(false);
        cell->setFont(font);
        cell->setFrameStyle(QFrame::NoFrame);
    }
    const MonthGrid grid = GridOf(ViewDate);
    const QDate now = today();
    // Each day's cell comes from the grid's CellOf, and today is bold only when the viewed month
    // contains it.
    for (int day = 1; day <= grid.dayCount; ++day) {
        const int index = grid.CellOf(day);
        QLabel* cell = lblDay[index];
        const QDate date(ViewDate.year, ViewDate.month, day);
        cell->setText(QString::number(day));
        cell->setAccessibleName(CalendarDateLine(date, locale_));
        if (date == now) {
            QFont font = cell->font();
            font.setBold(true);
            cell->setFont(font);
        }
        if (date == SelDate) {
            paintCell(index, true);
            highlightedCell_ = index;
        }
        cell->show();
    }
}

// Selected cells use the palette's Highlight and HighlightedText, others Base and Text, so the
// colours follow the system theme.
void frmCalendar::paintCell(int index, bool selected) {
    const QPalette& colours = palette();
    SetCellColours(lblDay[index], colours.color(selected ? QPalette::Highlight : QPalette::Base),
                   colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
}

// An invalid date clears the date line and leaves ViewDate alone. A valid one also moves ViewDate
// to its month, but the grid is not redrawn here, so callers that change the month must call
// DrawCalendar.
void frmCalendar::Let_Text(const QDate& date) {
    SelDate = date;
    if (date.isValid()) ViewDate = {date.year(), date.month()};
    Label1->setText(date.isValid() ? CalendarDateLine(date, locale_) : QString());
    ConvertLunar();
}

// With no valid day selected, the panel shows the out-of-range text.
void frmCalendar::ConvertLunar() {
    const std::string caption = SelDate.isValid()
                                    ? LunarPanelCaption({SelDate.year(), SelDate.month(), SelDate.day()})
                                    : LunarErrorText(LunarError::OutOfRange);
    // LunarPanelCaption separates its lines with CR LF. The tool tip gets them on separate lines
    // and the accessible description gets them as one line.
    QStringList lines = QString::fromStdString(caption).split(QStringLiteral("\r\n"));
    lblLunar->setToolTip(lines.join(QLatin1Char('\n')));
    lblLunar->setAccessibleDescription(lines.join(QLatin1Char(' ')));
    if (lines.size() == 1) {  // the out-of-range text, wrapped
        lblLunar->setText(lines.front());
        return;
    }
    // The last line is the zodiac year, the month and the day, then the day's
    // festival and solar term: those get the panel's fourth line, where they
    // fit, instead of running past its edge.
    QStringList parts = lines.back().split(QLatin1Char(' '));
    // Example: "龙年 正月 初一 春节 立春" splits into five parts; the first three stay on the last line and
    // "春节 立春" becomes a fourth line.
    if (parts.size() > 3) {
        lines.back() = parts.mid(0, 3).join(QLatin1Char(' '));
        lines << parts.mid(3).join(QLatin1Char(' '));
    }
    // A line still too wide for a narrow face is elided; the tool tip has it whole.
    QStringList shown;
    for (const QString& line : lines) {
        shown << lblLunar->fontMetrics().elidedText(line, Qt::ElideRight, lblLunar->width());
    }
    lblLunar->setText(shown.join(QLatin1Char('\n')));
}

// A click counts only on a shown cell. The day is read back from the cell's text and combined with
// the viewed month, and only the old and new highlights are repainted, since the month stays the
// same.
void frmCalendar::lblDay_Click(int index) {
    if (index < 0 || index >= kGridCells || !lblDay[index]->isVisible()) return;
    const QDate date(ViewDate.year, ViewDate.month, lblDay[index]->text().toInt());
    if (!date.isValid()) return;
    if (highlightedCell_ >= 0) paintCell(highlightedCell_, false);
    Let_Text(date);
    paintCell(index, true);
    highlightedCell_ = index;
}

// Let_Text moves ViewDate to today's month, so DrawCalendar must follow for the grid to show it
// with today highlighted.
void frmCalendar::lblToday_Click() {
    Let_Text(today());
    DrawCalendar();
}

// AddMonths changes only the viewed month and SelDate is kept; the selected day is highlighted
// again whenever its month comes back into view.
void frmCalendar::lblMonthPrev_MouseDown() {
    ViewDate = AddMonths(ViewDate, -1);
    DrawCalendar();
}

void frmCalendar::lblMonthNext_MouseDown() {
    ViewDate = AddMonths(ViewDate, 1);
    DrawCalendar();
}

void frmCalendar::Command1_Click() { close(); }

// Runs for moves over the window's own background, where the pointer has left the arrows and 今天,
// so every hover effect goes back to rest.
void frmCalendar::Form_MouseMove() {
    SetTextColour(lblMonthPrev, kArrowIdle);
    SetTextColour(lblMonthNext, kArrowIdle);
    ShpBtnToday->setFill(kTodayShape);
}

// Only one cell is boxed at a time; the early return avoids clearing every frame on each move
// within the same cell.
void frmCalendar::lblDay_MouseMove(int index) {
    if (lblDay[index]->frameShape() == QFrame::Box) return;
    for (QLabel* cell : lblDay) cell->setFrameStyle(QFrame::NoFrame);
    lblDay[index]->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Cells are a pixel taller than their row: the next row would hide the
    // border's bottom edge.
    lblDay[index]->raise();
}

void frmCalendar::lblMonthPrev_MouseMove() { SetTextColour(lblMonthPrev, kArrowHover); }

void frmCalendar::lblMonthNext_MouseMove() { SetTextColour(lblMonthNext, kArrowHover); }

// The month label sits between the arrows, so reaching it means the pointer has left them.
void frmCalendar::lblMonthYear_MouseMove() {
    SetTextColour(lblMonthPrev, kArrowIdle);
    SetTextColour(lblMonthNext, kArrowIdle);
}

void frmCalendar::lblToday_MouseMove() { ShpBtnToday->setFill(kTodayShapeHover); }

void frmCalendar::mouseMoveEvent(QMouseEvent* event) {
    Form_MouseMove();
    QWidget::mouseMoveEvent(event);
}

// The main window's events are only observed and passed on, while every mouse move, press and
// release on a filtered label is consumed here. Arrows act on a press; 今天 and day cells act on a
// left-button release inside the label, so dragging off a cell before releasing cancels the click.
bool frmCalendar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mainWindow_.data()) {
        if (event->type() == QEvent::Move) mainWindowMoved();
        return false;
    }
    QEvent::Type type = event->type();
    // A second press soon after the first arrives as a double-click: it is a
    // press all the same, and each press of an arrow moves a month.
    if (type == QEvent::MouseButtonDblClick) type = QEvent::MouseButtonPress;
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const bool released = type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton &&
                          static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
    if (watched == lblMonthPrev || watched == lblMonthNext) {
        const bool previous = watched == lblMonthPrev;
        if (type == QEvent::MouseButtonPress) {
            previous ? lblMonthPrev_MouseDown() : lblMonthNext_MouseDown();
        } else if (type == QEvent::MouseMove) {
            previous ? lblMonthPrev_MouseMove() : lblMonthNext_MouseMove();
        }
        return true;
    }
    if (watched == lblMonthYear) {
        if (type == QEvent::MouseMove) lblMonthYear_MouseMove();
        return true;
    }
    if (watched == lblToday) {
        if (type == QEvent::MouseMove) lblToday_MouseMove();
        if (released) lblToday_Click();
        return true;
    }
    // Day cells are found by scanning the array; a watched object that matches none falls through
    // to the base filter.
    for (int i = 0; i < kGridCells; ++i) {
        if (watched != lblDay[i]) continue;
        if (type == QEvent::MouseMove) lblDay_MouseMove(i);
        if (released) lblDay_Click(i);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vantrell
