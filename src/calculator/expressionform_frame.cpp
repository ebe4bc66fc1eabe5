// The borderless face of the main window: strips of symbol buttons, hover
// highlighting, the mini window, the background switch, the record-window
// toggle, the clock label, dragging and the pop-up menus.
#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <optional>

#include "calculator/calculatorpeers.h"
#include "calculator/colours.h"
#include "calculator/expressionform.h"
#include "calculator/numberformat.h"
#include "calculator/windowrequests.h"
#include "platform/clipboard.h"
#include "platform/designfonts.h"
#include "platform/twips.h"
#include "platform/windowplace.h"

namespace vantrell {

namespace {

using platform::DesignFont;
using platform::SymbolFont;

// Colour names are stored as strings in each strip button's "foreground" property, and the hover
// code compares against these exact strings, so a stored name must match one of them character for
// character to be recognised.
const char* const kBlack = "#000000";
const char* const kHoverGreen = "#00ff00";
const char* const kStripGreen = "#00c000";

// Sizes in twips; the window's own checks treat 15 twips as one pixel, so the normal width of
// 10440 twips is 696 pixels.
constexpr int kNormalWidthTwips = 10440;
constexpr int kRecordClosedWidthTwips = 5200;
// isMini compares height() * 15 with 500: a window 33 pixels high (495 twips) counts as mini, one
// 34 pixels high (510) does not; the mini height of 300 twips lies well under the boundary.
constexpr int kMiniHeightTwips = 300;
constexpr int kMiniThresholdTwips = 500;

// One design row of the control strip; its position in kControlStrip is the button's index in
// lblGroup and the value lblGroup_Click casts to ControlButton. symbol selects glyph mapping
// through SymbolGlyph, otherwise the caption is shown as text; left and top are in twips.
struct StripButton {
    const char* caption;
    SymbolFont font;
    bool symbol;
    qreal points;
    bool bold;
    const char* toolTip;
    int left;
    int top;
};

// The control strip; index 3 is the clock label and is made on its own.
const StripButton kControlStrip[] = {
    {"Sin", SymbolFont::Marlett, false, 6.75, true, "正玄", 3870, 2385},
    {"Cos", SymbolFont::Marlett, false, 6.75, true, "余玄", 4245, 2385},
    {"Tan", SymbolFont::Marlett, false, 6.75, true, "正切", 3555, 2385},
    {"", SymbolFont::Marlett, false, 7.5, false, "", 2820, 1950},
    {"u", SymbolFont::Marlett, true, 9, false, "校准时间", 4530, 1950},
    {"u", SymbolFont::Marlett, true, 9, false, "查看日历", 2625, 1950},
    {"E", SymbolFont::Wingdings, true, 11, true, "退出", 405, 1950},
    {"?", SymbolFont::Marlett, false, 10.5, true, "帮助", 765, 1950},
    {"v", SymbolFont::Marlett, true, 10.5, false, "改换小窗口", 1125, 1950},
    {"@", SymbolFont::Webdings, true, 10.5, false, "工具", 1485, 1950},
    {"[", SymbolFont::Wingdings, true, 10.5, false, "改变背景", 1845, 1950},
    {"H", SymbolFont::Wingdings, true, 10.5, true, "窗口最小化", 2205, 1950},
    {"3", SymbolFont::Marlett, true, 9, false, "打开/关闭纪录窗", 4725, 2580},
};

// index is the slot in lblListGroup, not the row's position in the table, so rows may be listed in
// any order; the table fills slots 0, 1, 2 and 4.
struct TapeStripButton {
    int index;
    const char* caption;
    qreal points;
    const char* toolTip;
    int left;
};

const TapeStripButton kTapeStrip[] = {
    {0, "y", 10.5, "小计 (F10键等效)", 8895},
    {2, "\"", 10.5, "删除一条纪录(F11键等效)", 9330},
    {1, "x", 10.5, "清空全部纪录(F12键等效)", 9765},
    {4, "2", 12, "列表", 8445},
};

// The fixed size of strip buttons that are not sized to their text; tape buttons keep this width
// but are 270 twips high.
constexpr int kButtonWidthTwips = 360;
constexpr int kButtonHeightTwips = 240;

// The window a control strip button opens, if any.
std::optional<WindowId> WindowOfButton(int index) {
    // Only two indices lead to a window; every other value yields nullopt, which lets
    // enableWindowButtons walk all of lblGroup.
    switch (static_cast<ControlButton>(index)) {
        case ControlButton::SetClock:
            return WindowId::Clock;
        case ControlButton::Calendar:
            return WindowId::Calendar;
        default:
            return std::nullopt;
    }
}

QString DateTimeText(const QDateTime& now) {
    QLocale locale = QLocale::system();
    // When the system reports the C locale, the Chinese (China) locale is used instead.
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::Chinese, QLocale::China);
    // The general format: short date, then the time with seconds but without a zone name.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // In Qt time formats 't' is the time zone, so a long format such as "h:mm:ss t" becomes
    // "h:mm:ss" once the letter is removed and the leftover space trimmed.
    timeFormat.remove(QLatin1Char('t'));
    return locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(now.time(), timeFormat.trimmed());
}

}  // namespace

// Shape1 shares the twip rectangle of the display panel that paintEvent draws; it starts hidden
// and only switchBackground shows it.
void ExpressionForm::createFace() {
    Shape1 = new ShapeFrame(this, QColor(0x00, 0xc0, 0xc0), QColor(), 10);
    Shape1->setObjectName(QStringLiteral("Shape1_0"));
    Shape1->setGeometry(TwipRect(330, 360, 4515, 1890));
    Shape1->hide();
    // Lowered so it stays under the entry and result labels when switchBackground shows it.
    Shape1->lower();

    // Shape2 is the hover marker that lblGroup_MouseMove moves under buttons 6 to 11; only its
    // height from here is kept, since position and width come from the hovered button.
    Shape2 = new ShapeFrame(this, QColor(), Qt::red, 2);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setGeometry(TwipRect(4260, 2655, 375, 240));
    Shape2->hide();

    Label6 = new QLabel(QStringLiteral("TIVOR-v3"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setFont(DesignFont(QStringLiteral("Arial"), 7.5, true));
    SetForeground(Label6, Qt::gray);
    Label6->move(Px(1980), Px(2655));
    Label6->adjustSize();

    // The maker's name drawn twice: a light copy a little up and left, then grey over it.
    const QFont makerFont = DesignFont(QStringLiteral("Arial Black"), 14.25);
    const struct {
        int left, top;
        const char* colour;
    } maker[] = {{825, 2505, "#808080"}, {795, 2490, "#f0f0f0"}};
    // Counting down creates the light copy (index 1) first; the grey copy made after it is a later
    // sibling and so is drawn on top.
    for (int i = 1; i >= 0; --i) {
        auto* name = new QLabel(QStringLiteral("Quorvel"), this);
        name->setObjectName(QStringLiteral("lblQuorvel_%1").arg(i));
        name->setFont(makerFont);
        SetForeground(name, QColor(QLatin1String(maker[i].colour)));
        name->move(Px(maker[i].left), Px(maker[i].top));
        name->adjustSize();
        // The labels ignore the mouse so a press on the name reaches the form and can start a
        // drag.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    auto* brand = new QLabel(QStringLiteral("Vantrell"), this);
    brand->setObjectName(QStringLiteral("lblVantrell_0"));
    brand->setFont(DesignFont(QStringLiteral("Arial"), 7.5, true));
    SetForeground(brand, Qt::gray);
    // Sized before it is placed, because the placement needs its width.
    brand->adjustSize();
    // Whole, left of the maker's name: at the design's place its last letter lay under the "Q".
    brand->move(std::min(Px(315), Px(795) - brand->width() - 2), Px(2640));
    brand->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Makes one label per lblGroup slot from kControlStrip, so lblGroup must not have more slots than
// the table has rows. Each label gets mouse tracking and this form as event filter, which is how
// hovering and clicks reach filterStripEvent. The colour steps after the loop override what the
// loop set, so their order matters.
void ExpressionForm::createControlStrip() {
    for (int i = 0; i < static_cast<int>(lblGroup.size()); ++i) {
        const StripButton& design = kControlStrip[i];
        const QString caption = QString::fromUtf8(design.caption);
        auto* button = new QLabel(this);
        button->setObjectName(QStringLiteral("lblGroup_%1").arg(i));
        // The caption property keeps the design character even for symbol buttons, whose shown
        // text is the mapped glyph; stripCaption and toggleRecordWindow read and write it.
        button->setProperty("caption", caption);
        button->setToolTip(QString::fromUtf8(design.toolTip));
        button->setAccessibleName(QString::fromUtf8(design.toolTip));
        button->setMouseTracking(true);
        button->installEventFilter(this);
        if (design.symbol) {
            button->setText(platform::SymbolGlyph(design.font, caption));
            button->setFont(platform::SymbolDisplayFont(design.points, design.bold));
        } else if (i == static_cast<int>(ControlButton::Help)) {
            button->setText(caption);
            button->setFont(DesignFont(QStringLiteral("宋体"), design.points, design.bold));
        } else {
            button->setText(caption);
            button->setFont(DesignFont(QStringLiteral("Arial"), design.points, design.bold));
        }
        button->setAlignment(Qt::AlignCenter);
        if (i == static_cast<int>(ControlButton::ClockLabel)) {
            // The clock label gets a fixed 1740 by 240 twip box because Timer3_Timer keeps
            // replacing its text; a box sized to the empty design caption would not hold it.
            button->setGeometry(TwipRect(design.left, design.top, 1740, 240));
            SetForeground(button, Qt::cyan);
            SetBackground(button, Qt::black);
            button->setAccessibleName(QStringLiteral("时钟"));
        } else if (i <= static_cast<int>(ControlButton::Tan) ||
                   i == static_cast<int>(ControlButton::SetClock) ||
                   i == static_cast<int>(ControlButton::Calendar)) {
            // These sit close to the clock label and take only the room they need.
            button->move(Px(design.left), Px(design.top));
            button->adjustSize();
            // Sets a black foreground and records it in the foreground property; SetClock and
            // Calendar are recoloured after the loop.
            setStripColour(button, kBlack);
        } else {
            button->setGeometry(TwipRect(design.left, design.top, kButtonWidthTwips, kButtonHeightTwips));
        }
        lblGroup[i] = button;
    }
    // Runs after the loop so it overrides the black that setStripColour gave these two there.
    for (ControlButton b : {ControlButton::SetClock, ControlButton::Calendar}) {
        SetForeground(strip(b), Qt::green);
        SetBackground(strip(b), Qt::black);
    }
    // The fixed-size buttons got no colour in the loop; this also gives each one the foreground
    // property that lblGroup_MouseMove tests.
    for (int i = static_cast<int>(ControlButton::Exit); i <= static_cast<int>(ControlButton::Minimize); ++i)
        setStripColour(lblGroup[i], kBlack);
    SetForeground(strip(ControlButton::RecordWindow), Qt::black);
    SetBackground(strip(ControlButton::RecordWindow), QColor(0x4d, 0x9f, 0x78));
    for (ControlButton b : {ControlButton::Sin, ControlButton::Cos, ControlButton::Tan,
                            ControlButton::SetClock, ControlButton::Calendar})
        strip(b)->setCursor(Qt::PointingHandCursor);
    // The windows may not be known yet at this point, so showEvent asks again.
    enableWindowButtons();
}

// The buttons of windows this program can open; asked again when the window
// shows, since the windows are made known after the main window is made.
void ExpressionForm::enableWindowButtons() {
    for (int i = 0; i < static_cast<int>(lblGroup.size()); ++i) {
        // Buttons without a window are left as they are; the others follow windows_.CanOpen.
        if (const auto window = WindowOfButton(i)) lblGroup[i]->setEnabled(windows_.CanOpen(*window));
    }
}

void ExpressionForm::showEvent(QShowEvent* event) {
    // Done before the base handler, so the buttons are set by the time the window appears.
    enableWindowButtons();
    QWidget::showEvent(event);
}

void ExpressionForm::createTapeStrip() {
    for (const TapeStripButton& design : kTapeStrip) {
        auto* button = new QLabel(this);
        button->setObjectName(QStringLiteral("lblListGroup_%1").arg(design.index));
        const QString caption = QString::fromUtf8(design.caption);
        button->setProperty("caption", caption);
        button->setText(platform::SymbolGlyph(SymbolFont::Wingdings, caption));
        button->setFont(platform::SymbolDisplayFont(design.points));
        button->setToolTip(QString::fromUtf8(design.toolTip));
        button->setAccessibleName(QString::fromUtf8(design.toolTip));
        button->setAlignment(Qt::AlignCenter);
        button->setGeometry(TwipRect(design.left, 2580, kButtonWidthTwips, 270));
        button->setCursor(Qt::PointingHandCursor);
        button->setMouseTracking(true);
        button->installEventFilter(this);
        // Stored before setStripColour, which compares the button with lblListGroup's ShowReport
        // slot to choose the black background; called earlier, the report button would get the
        // dark green one.
        lblListGroup[design.index] = button;
        setStripColour(button, kStripGreen);
    }
}

void ExpressionForm::ensureMenus() {
    // Menus are made on first use, so the CanOpen checks in createMenus see the windows known at
    // that moment rather than when the form was built.
    if (!mnuTool) createMenus();
}

void ExpressionForm::createMenus() {
    mnuTool = new QMenu(QStringLiteral("工具"), this);
    mnuTool->setObjectName(QStringLiteral("mnuTool"));
    QMenu* mnuFormat = mnuTool->addMenu(QStringLiteral("数字格式"));
    mnuFormat->setObjectName(QStringLiteral("mnuFormat"));
    mnuNormal = mnuFormat->addMenu(QStringLiteral("通用数值型（0000000...)(默认)"));
    mnuNormal->setObjectName(QStringLiteral("mnuNormal"));
    // Opening the decimals always returns to the general format.
    connect(mnuNormal, &QMenu::aboutToShow, this, [this] { chooseFormat(FormatMode::General); });
    for (int places : {0, 2, 4, 8}) {
        QAction* item = mnuNormal->addAction(QStringLiteral("保留 %1 位").arg(places));
        item->setObjectName(QStringLiteral("mDeci%1").arg(places));
        connect(item, &QAction::triggered, this, [this, places] { chooseDecimalPlaces(places); });
    }
    QAction* science = mnuFormat->addAction(QStringLiteral("科学型 （0.00E+00）"));
    science->setObjectName(QStringLiteral("mnuScience"));
    connect(science, &QAction::triggered, this, [this] { chooseFormat(FormatMode::Scientific); });
    QAction* thousand = mnuFormat->addAction(QStringLiteral("千位符 (#,##0.00) "));
    thousand->setObjectName(QStringLiteral("mnuThousand"));
    connect(thousand, &QAction::triggered, this, [this] { chooseFormat(FormatMode::Thousands); });

    addWindowItem(mnuTool, "mnuFormula", "公式计算", WindowId::ToolsFormula);
    addWindowItem(mnuTool, "mnuCaiWu", "财务计算", WindowId::ToolsFinance);
    addWindowItem(mnuTool, "mnuEquation", "方程求解", WindowId::ToolsEquations);
    addWindowItem(mnuTool, "mnuUnit", "单位换算", WindowId::Converter);
    QAction* convertC = mnuTool->addAction(QStringLiteral("将结果转换成中文大写金额"));
    convertC->setObjectName(QStringLiteral("mnuConvertC"));
    connect(convertC, &QAction::triggered, this, &ExpressionForm::mnuConvertC_Click);
    QAction* convertE = mnuTool->addAction(QStringLiteral("将结果转换成英文"));
    convertE->setObjectName(QStringLiteral("mnuConvertE"));
    connect(convertE, &QAction::triggered, this, &ExpressionForm::mnuConvertE_Click);

    mnuHelp = new QMenu(QStringLiteral("帮助"), this);
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    QAction* helpForm = mnuHelp->addAction(QStringLiteral("帮助"));
    helpForm->setObjectName(QStringLiteral("mnuHelpForm"));
    // The enabled state is read once, when the menus are made; later changes to what windows_ can
    // open are not reflected.
    helpForm->setEnabled(windows_.CanOpen(WindowId::Help));
    connect(helpForm, &QAction::triggered, this, &ExpressionForm::mnuHelpForm_Click);
    addWindowItem(mnuHelp, "mnuAbout", "关于", WindowId::About);

    MMcopy = new QMenu(this);
    MMcopy->setObjectName(QStringLiteral("MMcopy"));
    // mCopy has no triggered handler: the copy happens in the aboutToHide handler below, which
    // covers both choosing it and dismissing the menu.
    mCopy = MMcopy->addAction(QStringLiteral("复制"));
    mCopy->setObjectName(QStringLiteral("mCopy"));
    // The tape's own commands, shown when the menu is opened on the tape.
    mUndo = MMcopy->addAction(QStringLiteral("撤销"));
    mUndo->setObjectName(QStringLiteral("mUndo"));
    mUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(mUndo, &QAction::triggered, this, &ExpressionForm::UndoTapeCommand);
    mRedo = MMcopy->addAction(QStringLiteral("重做"));
    mRedo->setObjectName(QStringLiteral("mRedo"));
    // Ctrl+Y as the help says; Ctrl+Shift+Z redoes too (handleUndoKeys).
    mRedo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    connect(mRedo, &QAction::triggered, this, &ExpressionForm::RedoTapeCommand);
    // Chosen or dismissed, the text goes onto the clipboard when the menu
    // closes, unless the choice was one of the tape's commands.
    connect(MMcopy, &QMenu::aboutToHide, this, [this] {
        // activeAction is still set while the menu hides, which is how Undo and Redo are told
        // apart from Copy or a dismissal.
        const QAction* chosen = MMcopy->activeAction();
        const bool tapeCommand = chosen != nullptr && (chosen == mUndo || chosen == mRedo);
        if (!pendingCopy_.isEmpty() && !tapeCommand) clipboard_.SetText(pendingCopy_.toStdString());
        // Cleared every time, so text pending from one opening is never copied on a later one.
        pendingCopy_.clear();
    });
}

// Paints in layers, later over earlier: the body gradient, the display panel, the tape plate, then
// the outer border. Sizes come from the normal width, so in the record-closed or mini shapes the
// rectangles run past the window's edge.
void ExpressionForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face(0, 0, Px(kNormalWidthTwips) - 1, Px(3000) - 2);
    QLinearGradient body(face.topLeft(), face.bottomLeft());
    body.setColorAt(0, QColor(0xe8, 0xec, 0xf0));
    body.setColorAt(1, QColor(0xc4, 0xcb, 0xd4));
    // The whole widget is filled, but the gradient's ends are fixed by face, the full-size height.
    painter.fillRect(rect(), body);

    // The display: a pale green panel behind the entry, the result and the total.
    const QRectF display(Px(330), Px(360), Px(4515), Px(1890));
    QLinearGradient lcd(display.topLeft(), display.bottomLeft());
    lcd.setColorAt(0, QColor(0xdc, 0xe8, 0xc8));
    lcd.setColorAt(1, QColor(0xc2, 0xd4, 0xa8));
    painter.setPen(QPen(QColor(0x8a, 0x96, 0x80), 1));
    painter.setBrush(lcd);
    // Inset by half a pixel so the one-pixel pen falls on pixel centres and the antialiased edge
    // stays sharp.
    painter.drawRoundedRect(display.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    // The tape side sits on a slightly darker plate.
    const QRectF plate(Px(5340), Px(105), Px(5010), Px(2820));
    painter.setPen(QPen(QColor(0xa8, 0xb0, 0xba), 1));
    painter.setBrush(QColor(0xd4, 0xda, 0xe1));
    painter.drawRoundedRect(plate.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

    painter.setPen(QPen(QColor(0x9a, 0xa3, 0xae), 1));
    painter.setBrush(Qt::NoBrush);
    // Drawn last and without a brush so the border lies over both the body and the plate.
    painter.drawRoundedRect(face.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

// Records the colour name for the hover checks, then paints the text with it. Only tape buttons
// get a background: black for the ShowReport slot, dark green for the rest.
void ExpressionForm::setStripColour(QLabel* button, const char* colour) {
    button->setProperty("foreground", QString::fromLatin1(colour));
    SetForeground(button, QColor(QLatin1String(colour)));
    const bool tape = button->objectName().startsWith(QStringLiteral("lblListGroup"));
    if (button == lblListGroup[static_cast<std::size_t>(TapeButton::ShowReport)]) {
        SetBackground(button, Qt::black);
    } else if (tape) {
        SetBackground(button, QColor(0x00, 0x40, 0x00));
    }
}

// Returns true to swallow the mouse events of strip buttons: moves, so the form's mouseMoveEvent
// does not clear the highlight; presses, so a press on a button does not start a window drag; and
// releases, which become clicks. Other labels and event types pass through.
bool ExpressionForm::filterStripEvent(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (label == nullptr) return false;
    const auto group = std::find(lblGroup.begin(), lblGroup.end(), label);
    const auto tape = std::find(lblListGroup.begin(), lblListGroup.end(), label);
    const int groupIndex = group != lblGroup.end() ? static_cast<int>(group - lblGroup.begin()) : -1;
    const int tapeIndex = tape != lblListGroup.end() ? static_cast<int>(tape - lblListGroup.begin()) : -1;
    if (groupIndex < 0 && tapeIndex < 0) return false;
    if (event->type() == QEvent::MouseMove) {
        if (groupIndex >= 0) lblGroup_MouseMove(groupIndex);
        if (tapeIndex >= 0) lblListGroup_MouseMove(tapeIndex);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A release with another button, or after the pointer has left the label, is swallowed
        // without a click, so a press can be cancelled by moving away.
        if (mouse->button() != Qt::LeftButton || !label->rect().contains(mouse->position().toPoint()))
            return true;
        if (groupIndex >= 0) lblGroup_Click(groupIndex);
        if (tapeIndex >= 0) lblListGroup_Click(tapeIndex);
        return true;
    }
    return event->type() == QEvent::MouseButtonPress;
}

void ExpressionForm::lblGroup_MouseMove(int index) {
    // Only indices 6 to 11 highlight and show Shape2; other strip buttons ignore hovering.
    if (index >= 6 && index <= 11) {
        QLabel* button = lblGroup[index];
        Shape2->show();
        Shape2->raise();
        // Moved only when the pointer is on a different button, since the six share one row.
        if (Shape2->x() != button->x())
            Shape2->setGeometry(button->x(), button->y(), button->width(), Shape2->height());
        // Already green means the pointer is still on the same button, so the strip is not
        // recoloured on every move.
        if (button->property("foreground").toString() != QLatin1String(kHoverGreen)) {
            for (int i = static_cast<int>(ControlButton::Exit);
                 i <= static_cast<int>(ControlButton::RecordWindow); ++i) {
                // RecordWindow is in the loop's range but only its text colour is reset, leaving
                // its foreground property unchanged.
                if (i == static_cast<int>(ControlButton::RecordWindow)) {
                    SetForeground(lblGroup[i], Qt::black);
                } else {
                    setStripColour(lblGroup[i], kBlack);
                }
            }
            setStripColour(button, kHoverGreen);
        }
    }
}

void ExpressionForm::lblListGroup_MouseMove(int index) {
    QLabel* button = lblListGroup[index];
    // The same pattern for the tape: unless this button is already green, every tape button
    // returns to strip green and this one turns hover green.
    if (button == nullptr || button->property("foreground").toString() == QLatin1String(kHoverGreen)) return;
    for (QLabel* other : lblListGroup) {
        if (other != nullptr) setStripColour(other, kStripGreen);
    }
    setStripColour(button, kHoverGreen);
}

// Reached when the pointer moves over the bare face with no drag: clears Shape2 and the control
// strip's highlight, then the tape's.
void ExpressionForm::Form_MouseMove() {
    if (Shape2->isVisible()) {
        Shape2->hide();
        // Shape2 visible means one of buttons 6 to 11 may be green; resetting all six avoids
        // tracking which.
        for (int i = 6; i <= 11; ++i) setStripColour(lblGroup[i], kBlack);
    }
    ListView1_MouseMove();
}

void ExpressionForm::ListView1_MouseMove() {
    for (QLabel* button : lblListGroup) {
        if (button != nullptr) setStripColour(button, kStripGreen);
    }
}

void ExpressionForm::lblGroup_Click(int index) {
    // The Help and Tools menus open at the mouse here, while pressLabel opens them under their
    // buttons.
    switch (static_cast<ControlButton>(index)) {
        case ControlButton::SetClock:
            windows_.Open(WindowId::Clock);
            break;
        case ControlButton::Calendar:
            windows_.Open(WindowId::Calendar);
            break;
        case ControlButton::Exit:
            close();
            break;
        case ControlButton::Help:
            ensureMenus();
            popUpAtMouse(mnuHelp);
            break;
        case ControlButton::Mini:
            showMiniWindow();
            break;
        case ControlButton::Tools:
            ensureMenus();
            popUpAtMouse(mnuTool);
            break;
        case ControlButton::Background:
            switchBackground();
            break;
        case ControlButton::Minimize:
            showMinimized();
            break;
        case ControlButton::RecordWindow:
            toggleRecordWindow();
            break;
        case ControlButton::Sin:
        case ControlButton::Cos:
        case ControlButton::Tan:
        case ControlButton::ClockLabel:
            break;  // they do nothing
    }
}

QString ExpressionForm::stripCaption(int index) const {
    return lblGroup.at(index)->property("caption").toString();
}

void ExpressionForm::popUpAtMouse(QMenu* menu) { menu->popup(QCursor::pos()); }

bool ExpressionForm::isMini() const { return height() * 15 < kMiniThresholdTwips; }

// Shrinks the window to the entry and the result side by side. The place is saved in normalPlace_
// for lblResult_DblClick; a second call while mini returns at once so that place is not
// overwritten with the mini one.
void ExpressionForm::showMiniWindow() {
    if (isMini()) return;
    // A drag under way would otherwise go on moving the window with an offset taken from the old
    // shape.
    endDrag();
    normalPlace_ = pos();
    ExprText->move(0, 0);
    ExprText->show();
    // For example an entry 200 pixels wide and a result 120 wide give 320; apart from ListView1
    // the other controls are not hidden, only clipped by the smaller window.
    resize(lblResult->width() + ExprText->width(), Px(kMiniHeightTwips));
    lblResult->move(ExprText->width(), 0);
    resultFace_ = DesignFont(QStringLiteral("Arial"), 10);
    lblResult->setFont(resultFace_);
    SetForeground(lblResult, Qt::cyan);
    SetBackground(lblResult, QColor(0x00, 0x80, 0x80));
    lblResult->show();
    lblResult->raise();
    ListView1->hide();
    move(Px(300), 0);
}

// Undoes showMiniWindow: full size, the saved place, the design positions and fonts, and the tape
// shown again; nothing happens unless the window is mini.
void ExpressionForm::lblResult_DblClick() {
    if (!isMini()) return;
    endDrag();
    // Always the full width, so the record window is open afterwards even if it was closed before
    // the mini window.
    resize(Px(kNormalWidthTwips), Px(3000));
    move(normalPlace_);
    ExprText->move(Px(400), Px(500));
    lblResult->move(Px(615), Px(810));
    resultFace_ = DesignFont(QStringLiteral("Impact"), 16);
    lblResult->setFont(resultFace_);
    SetForeground(lblResult, Qt::black);
    SetBackground(lblResult, QColor());
    ListView1->show();
    endConversionDisplay();
    // Drops the size-all cursor that lblResult_MouseMove set on the form.
    unsetCursor();
}

void ExpressionForm::lblResult_MouseMove() {
    if (isMini()) {
        lblResult->setToolTip(QStringLiteral("按下左键拖动，双击返回"));
        // The cursor is set on the form, not the label, so it stays after the pointer leaves the
        // result until lblResult_DblClick unsets it.
        setCursor(Qt::SizeAllCursor);
    } else {
        lblResult->setToolTip(QString());
    }
}

// The entry's colour changes both ways, but the result is recoloured only when the shape is
// hidden.
void ExpressionForm::switchBackground() {
    if (Shape1->isVisible()) {
        Shape1->hide();
        SetForeground(lblResult, Qt::black);
        SetForeground(ExprText, Qt::green);
    } else {
        Shape1->show();
        // Lowered again so the shape stays under the display's labels.
        Shape1->lower();
        SetForeground(ExprText, Qt::cyan);
    }
}

void ExpressionForm::toggleRecordWindow() {
    QLabel* button = strip(ControlButton::RecordWindow);
    // Counts as wide from 7 twips below the normal width: at 696 pixels, 10440 ≥ 10433, so the
    // window narrows to 5200 twips and shows glyph "4"; at 695 pixels, 10425 < 10433, so it widens
    // and shows "3".
    const bool wide = width() * 15 >= kNormalWidthTwips - 7;
    const QString caption = wide ? QStringLiteral("4") : QStringLiteral("3");
    resize(Px(wide ? kRecordClosedWidthTwips : kNormalWidthTwips), height());
    // The caption property follows the glyph so stripCaption reports the button's current state.
    button->setProperty("caption", caption);
    button->setText(platform::SymbolGlyph(SymbolFont::Marlett, caption));
}

void ExpressionForm::Timer3_Timer() {
    strip(ControlButton::ClockLabel)->setText(DateTimeText(QDateTime::currentDateTime()));
}

QLabel* ExpressionForm::strip(ControlButton button) const {
    return lblGroup[static_cast<std::size_t>(button)];
}

// Clears any previous drag, then, for the left button only, records the global press point and its
// offset from the frame's top-left corner.
void ExpressionForm::beginDrag(QMouseEvent* event) {
    endDrag();
    if (event->button() != Qt::LeftButton) return;
    pressedAt_ = event->globalPosition().toPoint();
    // The offset lets followDrag place the frame so the pressed point stays under the pointer.
    dragOffset_ = *pressedAt_ - frameGeometry().topLeft();
}

// Moves the window once the pointer has left the press by the desktop's drag
// distance with the button held; false when no press is under way.
bool ExpressionForm::followDrag(QMouseEvent* event) {
    if (!pressedAt_) return false;
    // The release may have happened outside the window; a move without the left button held ends
    // the drag.
    if (!event->buttons().testFlag(Qt::LeftButton)) {
        endDrag();
        return false;
    }
    const QPoint at = event->globalPosition().toPoint();
    if (!draggingByHand_) {
        // With a start distance of 10, a move 4 right and 5 down sums to 9 and still waits; 6
        // right and 5 down sums to 11 and starts the move.
        if ((at - *pressedAt_).manhattanLength() < QApplication::startDragDistance()) return true;
        // If the platform takes over the move, this window stops tracking it; otherwise the window
        // moves itself on each later event.
        if (platform::StartSystemMove(this)) {
            endDrag();
            return true;
        }
        draggingByHand_ = true;
    }
    move(at - dragOffset_);
    return true;
}

// Clearing both means followDrag returns false until the next left press.
void ExpressionForm::endDrag() {
    pressedAt_.reset();
    draggingByHand_ = false;
}

// The help may cover this window: it leaves the topmost band until it is next
// activated. F1 runs the same steps.
void ExpressionForm::mnuHelpForm_Click() {
    // Checked first so the window does not leave the topmost band when the help cannot open.
    if (!windows_.CanOpen(WindowId::Help)) return;
    platform::LeaveTopBand(this);
    windows_.Open(WindowId::Help);
}

void ExpressionForm::addWindowItem(QMenu* menu, const char* name, const char* caption, WindowId window) {
    QAction* item = menu->addAction(QString::fromUtf8(caption));
    item->setObjectName(QString::fromLatin1(name));
    item->setEnabled(windows_.CanOpen(window));
    connect(item, &QAction::triggered, this, [this, window] { windows_.Open(window); });
}

void ExpressionForm::mousePressEvent(QMouseEvent* event) { beginDrag(event); }

void ExpressionForm::mouseMoveEvent(QMouseEvent* event) {
    // A move that belongs to a drag does not reach the hover reset.
    if (followDrag(event)) return;
    Form_MouseMove();
}

void ExpressionForm::mouseReleaseEvent(QMouseEvent*) { endDrag(); }

void ExpressionForm::changeEvent(QEvent* event) {
    // Each activation puts the window back in the topmost band, undoing LeaveTopBand from
    // mnuHelpForm_Click.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) platform::KeepOnTop(this);
    QWidget::changeEvent(event);
}

void ExpressionForm::Form_QueryUnload() { windows_.CloseAll(); }

}  // namespace vantrell
