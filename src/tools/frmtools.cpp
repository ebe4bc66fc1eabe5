/*
 * Builds the tools window: a main window whose central widget holds a three-page tab control and
 * an About group box laid over the same rectangle, with only one of the two shown at a time. The
 * constructor builds the menu, then the faces, then a single-shot hint timer, and puts the shared
 * parser into degrees. ShowPage switches between the tab pages and the About face. Each resize
 * restarts the timer, so the operation hint appears only after resizing has paused and only while
 * the formula tab is in front. Closing puts the parser back into degrees and stops any pending
 * hint.
 */
#include "tools/frmtools.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>

#include "engine/expressionparser.h"
#include "platform/designfonts.h"
#include "platform/twips.h"
#include "platform/windowplace.h"
#include "tools/desktoplinks.h"
#include "tools/formulapage.h"
#include "tools/frmtools_controls.h"

namespace vantrell {

namespace {

// Client size in twips, turned into pixels by Px and TwipRect. The tab control is inset 60 twips
// on each side, so it gets 8700 - 120 = 8580 by 5100 - 120 = 4980 twips.
constexpr int kClientWidth = 8700;  // twips
constexpr int kClientHeight = 5100;
// Long enough that dragging a window edge shows the hint once, at the end.
constexpr int kHintDelayMs = 400;

}  // namespace

// ownLinks_ is declared before links_, so it is already built when links_ binds to *ownLinks_.
// When the caller passes links, ownLinks_ stays null and links_ refers to the caller's object,
// which must then outlive the window. equations_ is built from the member locale_, not from the
// moved-from parameter.
frmTools::frmTools(clsExpressionParser& parser, platform::Dialogs& dialogs, NumberLocale locale,
                   ConstantList& constants, std::function<void(int)> runWizard, Links* links, QWidget* parent)
    : QMainWindow(parent),
      parser_(parser),
      dialogs_(dialogs),
      locale_(std::move(locale)),
      constants_(constants),
      runWizard_(std::move(runWizard)),
      ownLinks_(links == nullptr ? std::make_unique<DesktopLinks>() : nullptr),
      links_(links == nullptr ? *ownLinks_ : *links),
      equations_(locale_) {
    setObjectName(QStringLiteral("frmTools"));
    setWindowTitle(QStringLiteral("Vantrell计算器辅助工具"));
    // Closing deletes the window, so callers must hold it through a QPointer and never through a
    // plain pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(platform::DesignFont(QStringLiteral("宋体"), 9));
    createMenu();
    createFaces();
    // Form_Resize uses hintTimer_ without a check, so the timer has to exist before any resize
    // event can reach it.
    hintTimer_ = new QTimer(this);
    hintTimer_->setObjectName(QStringLiteral("hintTimer"));
    hintTimer_->setSingleShot(true);
    hintTimer_->setInterval(kHintDelayMs);
    connect(hintTimer_, &QTimer::timeout, this, &frmTools::ShowOperationHint);
    // A new window starts in degrees, as its option buttons do.
    parser_.setAngleMode(AngleUnit::Degrees);
    // The menu bar's height is added on top so that the central widget itself gets the full
    // kClientHeight.
    resize(Px(kClientWidth), Px(kClientHeight) + menuBar()->sizeHint().height());
}

frmTools::~frmTools() = default;

void frmTools::createMenu() {
    QAction* mnuExit = menuBar()->addAction(QStringLiteral("关闭本窗"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    connect(mnuExit, &QAction::triggered, this, &frmTools::mnuExit_Click);
}

// FrameAbout copies SSTab1's geometry, so the tab control has to be positioned before the group
// box is made.
void frmTools::createFaces() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    SSTab1 = new QTabWidget(client);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setAccessibleName(QStringLiteral("工具"));
    SSTab1->setGeometry(TwipRect(60, 60, kClientWidth - 120, kClientHeight - 120));
    const char* titles[] = {"公式计算", "财务计算", "方程式计算"};
    QWidget* pages[3];
    // Tab order is Formula 0, Finance 1, Equations 2, matching ToolsPage. ShowPage casts the enum
    // straight to a tab index, so the titles and the create calls must stay in step with the enum.
    for (int i = 0; i < 3; ++i) {
        pages[i] = new QWidget;
        pages[i]->setObjectName(QStringLiteral("SSTab1_page%1").arg(i));
        SSTab1->addTab(pages[i], QString::fromUtf8(titles[i]));
    }
    createFormulaPage(pages[0]);
    createFinancePage(pages[1]);
    createEquationsPage(pages[2]);

    FrameAbout = new QGroupBox(QStringLiteral("关于"), client);
    FrameAbout->setObjectName(QStringLiteral("FrameAbout"));
    FrameAbout->setAccessibleName(QStringLiteral("关于"));
    FrameAbout->setGeometry(SSTab1->geometry());
    FrameAbout->hide();
    createAbout();
}

// About is not a fourth tab; it replaces the whole tab control. For example,
// ShowPage(ToolsPage::Equations) selects tab 2, shows the tabs and hides FrameAbout.
void frmTools::ShowPage(ToolsPage page) {
    if (page == ToolsPage::About) {
        SSTab1->hide();
        FrameAbout->show();
        return;
    }
    SSTab1->setCurrentIndex(static_cast<int>(page));
    SSTab1->show();
    FrameAbout->hide();
}

// QRect::bottom() is the last row inside the frame, so bottom() + 1 is the first row below it.
void frmTools::PlaceUnder(const QRect& mainWindowFrame) {
    // Where that runs off the screen, above the main window or as near as fits.
    platform::PlaceWhollyOnScreen(this, QPoint(mainWindowFrame.left(), mainWindowFrame.bottom() + 1),
                                  mainWindowFrame, mainWindowFrame.top());
}

namespace tools_window {

// The first call stores the label's current font as "designFont". Every later call shrinks from
// that stored face rather than from an already shrunk one, so a shorter text gets the design size
// back.
void ShowWhole(QLabel* label, const QString& text) {
    QVariant stored = label->property("designFont");
    if (!stored.isValid()) {
        label->setProperty("designFont", label->font());
        stored = label->font();
    }
    QFont font = stored.value<QFont>();
    const QRect room = label->contentsRect();
    const auto fits = [&](const QFont& face) {
        // Flags 0 and a huge box mean no wrapping: only explicit newlines break lines. The width
        // is the widest line and the height is the sum of all lines.
        const QRect needed = QFontMetrics(face).boundingRect(QRect(0, 0, 100000, 100000), 0, text);
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    constexpr double kSmallest = 6;
    while (!fits(font) && font.pointSizeF() - 0.5 >= kSmallest) font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
    label->setText(text);
    // The tool tip is emptied whenever the text fits, so a tip left over from a longer earlier
    // text does not linger.
    label->setToolTip(fits(font) ? QString() : text);
}

}  // namespace tools_window

// Every message from this window goes through the injected dialogs, with a single Ok button.
void frmTools::message(const std::string& text, const std::string& title, platform::MessageIcon icon) {
    dialogs_.Message(text, title, icon, platform::MessageButtons::Ok);
}

void frmTools::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

// Starting a running single-shot timer restarts it. A drag that sends many resize events therefore
// gives one timeout, kHintDelayMs after the last event.
void frmTools::Form_Resize() { hintTimer_->start(); }

void frmTools::ShowOperationHint() {
    // Skipped when the About face is showing or when the finance or equations tab is in front.
    if (SSTab1->isHidden() || SSTab1->currentIndex() != 0) return;
    message(OperationHintText(), kOperationHintTitle, platform::MessageIcon::None);
}

void frmTools::mnuExit_Click() {
    FrameAbout->hide();
    // close() runs closeEvent and then deletes the window, so nothing may touch this afterwards.
    close();
}

void frmTools::closeEvent(QCloseEvent* event) {
    // The angle choice belongs to this window; without it the engine works in degrees.
    parser_.setAngleMode(AngleUnit::Degrees);
    // A hint still pending from a recent resize must not pop up for a window that is closing.
    hintTimer_->stop();
    event->accept();
}

}  // namespace vantrell
