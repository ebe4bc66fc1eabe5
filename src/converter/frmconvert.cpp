/*
 * The unit converter window: nine category radio buttons each pick a set of unit rows, and every
 * row is a label plus a FigureBox laid out in two columns. Typing into a box runs conversionRun,
 * which takes the row's source text, fills BoxValue through converter::ConvertTemperature or
 * converter::ConvertRows, and then has present() write every other row's display text. That text
 * is raw (Check1), scientific (Option2) or natural, using HScroll1's decimal count. BoxValue holds
 * the stored value strings while the boxes show presentations of them, and userEdited_ records
 * which box text came from the user. CurIndex remembers the last source row, so a change of format
 * runs the conversion again from it.
 */
#include "converter/frmconvert.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "converter/figurebox.h"
#include "platform/designfonts.h"
#include "platform/onscreen.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "platform/windowplace.h"

namespace vantrell {

using converter::kCategoryCount;
using converter::kMaxUnits;
using converter::Negatives;

namespace {

// Client area size in the design's coordinates, which Px turns into the window's fixed pixel size.
constexpr int kClientWidth = 8115;
constexpr int kClientHeight = 5400;
// Rows below this index go in the left column and the rest in the right one, indexed from
// kRightBoxTops by i - 12, so kMaxUnits may not exceed twice this count.
constexpr int kRowsPerColumn = 12;
constexpr int kBoxWidth = 2250;
constexpr int kBoxHeight = 270;
constexpr int kStartDecimals = 2;
// Top of each row's label and box. The right column's values differ by up to 15 from the left's,
// so facing rows are not exactly level.
constexpr int kLeftBoxTops[kRowsPerColumn] = {195,  495,  780,  1080, 1365, 1665,
                                              1965, 2250, 2550, 2835, 3135, 3435};
constexpr int kRightBoxTops[kRowsPerColumn] = {210,  495,  795,  1080, 1380, 1665,
                                               1950, 2250, 2535, 2835, 3120, 3420};
// Left edge of each category button along one line; their widths are chosen in
// createCategoryButtons.
constexpr int kCategoryLefts[kCategoryCount] = {510, 1245, 1965, 2700, 3420, 4155, 4905, 5625, 6360};
const char* const kHint = "提示：将需要转换的数值输入到下面对应的文字框中即可。";

// The value boxes are cream; the grid's labels are light on a dark frame.
const QColor kBoxColour(0xff, 0xff, 0xe1);
const QColor kGridColour(0x2f, 0x4f, 0x6f);
const QColor kGridLabelColour(0xf0, 0xf0, 0xf0);

// Takes the view's length explicitly, so the text need not be null-terminated.
QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An invalid colour leaves its roles untouched. Setting both WindowText/Text and Window/Base makes
// one call serve labels, group boxes and line edits alike.
void SetColours(QWidget* widget, const QColor& text, const QColor& background) {
    QPalette palette = widget->palette();
    if (text.isValid()) {
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
    }
    if (background.isValid()) {
        palette.setColor(QPalette::Window, background);
        palette.setColor(QPalette::Base, background);
        // Without this a plain widget such as a label or group box would not fill its Window
        // colour.
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

// A frame drawn as the design draws one: an etched border that runs through
// the middle of its caption, so controls placed just below the caption stay
// clear of it. (The style's own group box puts its border under the caption,
// across them, and shades its inside.)
class CaptionFrame : public QGroupBox {
public:
    CaptionFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

protected:
    // The border starts half a font height down, so it runs through the caption's middle. The
    // caption rectangle is clipped out so no line crosses the text.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics = fontMetrics();
        const QRect caption(kCaptionLeft, 0, metrics.horizontalAdvance(title()) + 2 * kCaptionPadding,
                            metrics.height());
        const QRect border = rect().adjusted(0, metrics.height() / 2, -2, -2);
        painter.setClipRegion(QRegion(rect()).subtracted(QRegion(caption)));
        painter.setPen(palette().color(QPalette::Dark));
        // Dark rectangle, then a light copy one pixel down and right, gives the etched look; the
        // -2 insets above keep that copy inside the widget.
        painter.drawRect(border);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(border.translated(1, 1));
        painter.setClipping(false);
        painter.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(caption, Qt::AlignCenter, title());
    }

private:
    static constexpr int kCaptionLeft = 6;
    static constexpr int kCaptionPadding = 2;
};

}  // namespace

// Order matters here. setGridTabOrder needs the boxes createGrid made, and checking Option1[0]
// fires Option1_Click(0) through toggled, which writes into Label1, txtBox and tables_, so it must
// come after all of them exist.
frmConvert::frmConvert(const NumberLocale& locale, QWidget* parent) : QMainWindow(parent), locale_(locale) {
    setObjectName(QStringLiteral("frmConvert"));
    setWindowTitle(QStringLiteral("单位换算器"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(platform::DesignFont(QStringLiteral("宋体"), 9));
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(Px(kClientWidth), Px(kClientHeight));
    setCentralWidget(client);
    createMenu();
    createPresentationPanel();
    createCategoryButtons();
    createGrid();
    setGridTabOrder();
    // Opening on the first category rather than on rows that convert nothing.
    Option1[0]->setChecked(true);
    // The central widget excludes the menu bar, so its height is added to fix the whole window's
    // size.
    setFixedSize(client->width(), client->height() + menuBar()->sizeHint().height());
}

// Four candidate positions in the order tried by PlaceOnScreen: below, above, right of and left of
// the main window. The window's size is grown by its frame margins so the whole frame is measured.
void frmConvert::PlaceBeside(const QWidget& mainWindow) {
    const QRect main = mainWindow.frameGeometry();
    const QSize frame = size().grownBy(platform::FrameMargins(*this));
    const QPoint wanted[] = {{main.left(), main.bottom() + 1},
                             {main.left(), main.top() - frame.height()},
                             {main.right() + 1, main.top()},
                             {main.left() - frame.width(), main.top()}};
    move(platform::PlaceOnScreen(frame, platform::AvailableArea(mainWindow), wanted, main));
}

void frmConvert::createMenu() {
    QAction* mnuExit = menuBar()->addAction(QStringLiteral("关闭本窗"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    connect(mnuExit, &QAction::triggered, this, &frmConvert::mnuExit_Click);
}

void frmConvert::createPresentationPanel() {
    QWidget* client = centralWidget();
    // A raised panel behind the top area; it does nothing.
    Command2 = new QPushButton(client);
    Name(Command2, QStringLiteral("Command2"), QStringLiteral("背景"));
    Command2->setGeometry(TwipRect(90, 30, 7935, 1065));
    // Only a backdrop: Tab never stops on it.
    Command2->setFocusPolicy(Qt::NoFocus);

    Frame2 = new CaptionFrame(QStringLiteral("格式化数据"), client);
    Name(Frame2, QStringLiteral("Frame2"), QStringLiteral("格式化数据"));
    Frame2->setGeometry(TwipRect(210, 120, 2790, 870));

    Option3 = new QRadioButton(QStringLiteral("自然数表达"), Frame2);
    Name(Option3, QStringLiteral("Option3"), QStringLiteral("自然数表达"));
    Option3->setGeometry(TwipRect(150, 240, 1305, 270));
    Option3->setChecked(true);
    // toggled fires for the button being unchecked as well, so acting only on checked runs exactly
    // one handler per switch.
    connect(Option3, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) Option3_Click();
    });

    Option2 = new QRadioButton(QStringLiteral("科学数表达"), Frame2);
    Name(Option2, QStringLiteral("Option2"), QStringLiteral("科学数表达"));
    Option2->setGeometry(TwipRect(150, 480, 1350, 255));
    connect(Option2, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) Option2_Click();
    });
    // Groups of their own: left to themselves, radio buttons count every
    // radio button below their parent as one set, the categories included.
    auto* presentations = new QButtonGroup(Frame2);
    presentations->addButton(Option3);
    presentations->addButton(Option2);

    Label2 = new QLabel(QStringLiteral("小数点后位数"), Frame2);
    Name(Label2, QStringLiteral("Label2"), QStringLiteral("小数点后位数"));
    Label2->setGeometry(TwipRect(1545, 240, 1155, 240));

    HScroll1 = new QScrollBar(Qt::Horizontal, Frame2);
    Name(HScroll1, QStringLiteral("HScroll1"), QStringLiteral("小数点后位数"));
    HScroll1->setGeometry(TwipRect(1695, 465, 810, 240));
    HScroll1->setRange(converter::kMinDecimals, converter::kMaxDecimals);
    HScroll1->setSingleStep(1);
    // Page step 1 makes a click in the trough move one decimal, like an arrow.
    HScroll1->setPageStep(1);
    HScroll1->setValue(kStartDecimals);
    connect(HScroll1, &QScrollBar::valueChanged, this, &frmConvert::HScroll1_Change);

    // Sits between the scroll bar's arrows and only shows its value.
    Text1 = new QLineEdit(QString::number(kStartDecimals), Frame2);
    Name(Text1, QStringLiteral("Text1"), QStringLiteral("小数位数"));
    Text1->setGeometry(TwipRect(1935, 450, 345, 270));
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);

    // This hint line also shows the absolute-zero warning and, on hover, a row's stored value.
    Text2 = new QLineEdit(QString::fromUtf8(kHint), client);
    Name(Text2, QStringLiteral("Text2"), QStringLiteral("提示"));
    Text2->setGeometry(TwipRect(3060, 225, 4815, 330));
    Text2->setReadOnly(true);
    // Shows the start of text longer than the line.
    Text2->setCursorPosition(0);

    Check1 = new QCheckBox(QStringLiteral("非格式化数据"), client);
    Name(Check1, QStringLiteral("Check1"), QStringLiteral("非格式化数据"));
    Check1->setGeometry(TwipRect(3075, 660, 1470, 285));
    connect(Check1, &QCheckBox::toggled, this, &frmConvert::Check1_Click);

    Command1 = new QPushButton(QStringLiteral("清零"), client);
    Name(Command1, QStringLiteral("Command1"), QStringLiteral("清零"));
    Command1->setGeometry(TwipRect(6795, 690, 1050, 300));
    connect(Command1, &QPushButton::clicked, this, &frmConvert::Command1_Click);
}

void frmConvert::createCategoryButtons() {
    auto* categories = new QButtonGroup(centralWidget());
    for (int i = 0; i < kCategoryCount; ++i) {
        const QString caption = FromView(converter::CategoryCaption(i));
        auto* button = new QRadioButton(caption, centralWidget());
        Name(button, QStringLiteral("Option1_%1").arg(i), caption);
        // Buttons 6 and 8 get their own widths; every other category button is 720 wide.
        const int width = i == 6 ? 690 : i == 8 ? 1245 : 720;
        button->setGeometry(TwipRect(kCategoryLefts[i], 1140, width, 300));
        connect(button, &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked) Option1_Click(i);
        });
        categories->addButton(button, i);
        Option1[static_cast<size_t>(i)] = button;
    }
}

void frmConvert::createGrid() {
    Frame1 = new QGroupBox(centralWidget());
    Name(Frame1, QStringLiteral("Frame1"), QStringLiteral("单位"));
    Frame1->setGeometry(TwipRect(90, 1440, 7950, 3855));
    // Only the background is set, leaving the group box's text colours as they were.
    SetColours(Frame1, QColor(), kGridColour);
    for (int i = 0; i < kMaxUnits; ++i) {
        const bool left = i < kRowsPerColumn;
        const int top = left ? kLeftBoxTops[i] : kRightBoxTops[i - kRowsPerColumn];
        auto* label = new QLabel(Frame1);
        Name(label, QStringLiteral("Label1_%1").arg(i), QString());
        label->setGeometry(left ? TwipRect(120, top, 1305, kBoxHeight)
                                : TwipRect(3900, top, 1650, kBoxHeight));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SetColours(label, kGridLabelColour, QColor());
        // Without tracking, MouseMove would reach the filter only while a button is held.
        label->setMouseTracking(true);
        label->installEventFilter(this);
        Label1[static_cast<size_t>(i)] = label;

        auto* box = new FigureBox(Frame1);
        Name(box, QStringLiteral("txtBox_%1").arg(i), QString());
        box->setGeometry(TwipRect(left ? 1440 : 5580, top, kBoxWidth, kBoxHeight));
        SetColours(box, QColor(), kBoxColour);
        box->installEventFilter(this);
        // Text that arrives without a key (pasted with the mouse, dropped) converts too.
        connect(box, &QLineEdit::textEdited, this, [this, i] {
            userEdited_[static_cast<size_t>(i)] = true;
            conversionRun(i);
        });
        txtBox[static_cast<size_t>(i)] = box;
    }
}

void frmConvert::setGridTabOrder() {
    // Down the left column, then down the right one, as the rows are read.
    QWidget* previous = nullptr;
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < kRowsPerColumn; ++row) {
            QWidget* box = txtBox[static_cast<size_t>(column * kRowsPerColumn + row)];
            if (previous != nullptr) setTabOrder(previous, box);
            previous = box;
        }
    }
}

int frmConvert::decimals() const { return HScroll1->value(); }

// The text is now a program presentation, so userEdited_ is cleared. Cursor 0 keeps the start of a
// long figure in view.
void frmConvert::setBoxText(int row, const QString& text) {
    FigureBox* box = txtBox[static_cast<size_t>(row)];
    box->setText(text);
    box->setCursorPosition(0);
    userEdited_[static_cast<size_t>(row)] = false;
}

// Gives FigureBox 15 forms, from 14 digits down to 0, most digits first. Call it after setBoxText,
// because the box's textChanged handler clears any forms set earlier.
void frmConvert::offerScientificForms(int row) {
    // A figure too long for its box is shown in scientific form, whose size
    // can be read, with as many digits as fit.
    QStringList forms;
    for (int digits = 14; digits >= 0; --digits) {
        forms << FromStd(converter::SciText(BoxValue[static_cast<size_t>(row)], digits, locale_));
    }
    txtBox[static_cast<size_t>(row)]->setCompactForms(forms);
}

void frmConvert::Option1_Click(int index) {
    if (index < 0 || index >= kCategoryCount) return;
    // Boxes are emptied before BoxValue and labels change, so no value is shown under a unit it
    // was not computed for.
    for (int i = 0; i < kMaxUnits; ++i) setBoxText(i, QString());
    // The previous category's values would show under the new labels at the
    // next re-render or hover.
    for (std::string& value : BoxValue) value.clear();
    const auto units = converter::Units(index);
    for (int i = 0; i < kMaxUnits; ++i) {
        // Rows past the category's unit count are hidden; their tables_ slots keep the earlier
        // category's factors.
        const bool shown = i < static_cast<int>(units.size());
        const QString label = shown ? FromView(units[static_cast<size_t>(i)].label) : QString();
        Label1[static_cast<size_t>(i)]->setText(label);
        Label1[static_cast<size_t>(i)]->setAccessibleName(label);
        txtBox[static_cast<size_t>(i)]->setAccessibleName(label);
        Label1[static_cast<size_t>(i)]->setVisible(shown);
        txtBox[static_cast<size_t>(i)]->setVisible(shown);
    }
    tables_.LoadFactors(index);
    category_ = index;
}

// Relates ratios to the clicked row; conversionRun calls RelateTo again for its own source row
// anyway.
void frmConvert::txtBox_Click(int index) { tables_.RelateTo(index); }

// After a typed key, textEdited has already converted and cleared userEdited_, so the release that
// follows only records the row.
void frmConvert::txtBox_KeyUp(int index) {
    // A key that changed nothing (Tab arriving in a box the program filled,
    // an arrow) only picks the row: its text may be a rounded presentation.
    if (!userEdited_[static_cast<size_t>(index)]) {
        CurIndex = index;
        return;
    }
    conversionRun(index);
}

void frmConvert::conversionRun(int row) {
    if (row < 0 || row >= kMaxUnits) return;
    CurIndex = row;
    const auto slot = static_cast<size_t>(row);
    const QString shown = txtBox[slot]->text();
    // An empty row the user only passed through converts nothing; one the
    // user emptied empties the others.
    if (shown.isEmpty() && !userEdited_[slot]) return;
    // Text the program wrote is a presentation of the stored value; the stored
    // value is what it stands for.
    const std::string source = userEdited_[slot] ? shown.toStdString() : BoxValue[slot];
    userEdited_[slot] = false;
    if (converter::IsTemperature(category_)) {
        // Temperature has only three rows; any other index converts nothing.
        if (row > 2) return;
        const auto result = converter::ConvertTemperature(row, source, BoxValue, locale_);
        // Said in the hint line, which is read without a box in the way of typing on.
        const QString warning = FromView(converter::BelowAbsoluteZeroText());
        if (result == converter::TemperatureResult::BelowAbsoluteZero) {
            Text2->setText(warning);
            Text2->setCursorPosition(0);
        } else if (Text2->text() == warning) {
            Text2->setText(QString::fromUtf8(kHint));
            Text2->setCursorPosition(0);
        }
        for (int i = 0; i < 3; ++i) {
            // Temperatures show negatives with a minus sign; other categories use parentheses
            // below.
            if (i != row) present(i, Negatives::MinusSign);
        }
        return;
    }
    tables_.RelateTo(row);
    // A negative category_ converts across all kMaxUnits rows.
    const int rowCount = category_ < 0 ? kMaxUnits : converter::UnitCount(category_);
    converter::ConvertRows(tables_, rowCount, row, source, BoxValue, locale_);
    for (int i = 0; i < kMaxUnits; ++i) {
        if (i != row) present(i, Negatives::Parentheses);
    }
}

void frmConvert::present(int row, Negatives negatives) {
    const std::string& stored = BoxValue[static_cast<size_t>(row)];
    // Covers "not a number", overflow and below absolute zero, which all leave an empty stored
    // value.
    if (stored.empty()) {
        // No value matches the source text: nothing stale stays in view.
        setBoxText(row, QString());
    } else if (Check1->isChecked()) {
        setBoxText(row, FromStd(stored));
    } else if (Option2->isChecked()) {
        setBoxText(row, FromStd(converter::SciText(stored, decimals(), locale_)));
    } else if (const auto natural = converter::NaturalText(stored, decimals(), negatives, locale_)) {
        setBoxText(row, FromStd(*natural));
        // Only natural text gets scientific fallbacks; scientific and raw text are set as they
        // are.
        offerScientificForms(row);
    }
}

// Rewrites every row, the source row included, so afterwards each box's userEdited_ is false and
// the next conversion starts from BoxValue.
void frmConvert::reRender() {
    Text1->setText(QString::number(decimals()));
    if (Option2->isChecked()) SciFormat = converter::SciFormat(decimals());
    for (int i = 0; i < kMaxUnits; ++i) {
        const std::string& stored = BoxValue[static_cast<size_t>(i)];
        if (Option2->isChecked()) {
            setBoxText(i, FromStd(converter::SciText(stored, decimals(), locale_)));
        } else if (const auto natural =
                       converter::NaturalText(stored, decimals(), Negatives::Parentheses, locale_)) {
            setBoxText(i, FromStd(*natural));
            offerScientificForms(i);
        }
    }
}

void frmConvert::HScroll1_Change() { reRender(); }

// reRender comes first, so the conversionRun after it takes its source from the stored value, not
// the displayed text.
void frmConvert::Option2_Click() {
    reRender();
    conversionRun(CurIndex);
}

void frmConvert::Option3_Click() { conversionRun(CurIndex); }

void frmConvert::Check1_Click() {
    // Raw values ignore the format choices, so their frame is disabled while Check1 is ticked.
    Frame2->setEnabled(!Check1->isChecked());
    conversionRun(CurIndex);
}

// Stored values become "0" while the boxes show nothing; the row that is empty and unedited
// converts nothing until it is typed into.
void frmConvert::Command1_Click() {
    CurIndex = 0;
    BoxValue.fill(std::string(1, '0'));
    for (int i = 0; i < kMaxUnits; ++i) setBoxText(i, QString());
}

void frmConvert::Label1_MouseMove(int index) {
    // Shows the full stored value, which the box may show rounded, shortened or elided.
    Text2->setText(FromStd(BoxValue[static_cast<size_t>(index)]));
    Text2->setCursorPosition(0);
}

void frmConvert::mnuExit_Click() { close(); }

void frmConvert::changeEvent(QEvent* event) {
    // Reapplied on each activation, as the window becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) platform::KeepOnTop(this);
    QMainWindow::changeEvent(event);
}

// Two overloads: this one searches the labels, the other the boxes. Both return -1 for any other
// widget.
int frmConvert::rowIndexOf(QObject* widget, const std::array<QLabel*, kMaxUnits>& labels) const {
    for (int i = 0; i < kMaxUnits; ++i) {
        if (labels[static_cast<size_t>(i)] == widget) return i;
    }
    return -1;
}

int frmConvert::rowIndexOf(QObject* widget) const {
    for (int i = 0; i < kMaxUnits; ++i) {
        if (txtBox[static_cast<size_t>(i)] == widget) return i;
    }
    return -1;
}

bool frmConvert::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove:
            if (const int row = rowIndexOf(watched, Label1); row >= 0) Label1_MouseMove(row);
            break;
        case QEvent::MouseButtonRelease:
            if (const int row = rowIndexOf(watched); row >= 0) txtBox_Click(row);
            break;
        case QEvent::KeyRelease:
            // Every released key counts, whichever it was.
            if (const int row = rowIndexOf(watched); row >= 0) txtBox_KeyUp(row);
            break;
        default:
            break;
    }
    // Events are never consumed; the base filter's answer lets labels and boxes handle every event
    // themselves.
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace vantrell
