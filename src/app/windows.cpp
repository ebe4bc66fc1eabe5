#include "app/windows.h"

#include <QCoreApplication>
#include <QStringList>

#include "calculator/expressionform.h"
#include "calendar/frmcalendar.h"
#include "clock/clocktext.h"
#include "clock/frmclock.h"
#include "converter/frmconvert.h"
#include "platform/qt_dialogs.h"
#include "platform/systemclock_linux.h"
#include "platform/systemclock_timedated.h"
#include "tools/assets.h"
#include "tools/formulapage.h"
#include "tools/frmtools.h"

namespace vantrell {

namespace {

std::vector<std::string> ProgramArguments() {
    std::vector<std::string> arguments;
    const QStringList all = QCoreApplication::arguments();
    for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(all[i].toStdString());
    return arguments;
}

// The tools window shows the page its menu item names, even when already open.
WindowRouter::Entry ToolsEntry(std::function<QWidget*()> create, ToolsPage page) {
    return {"tools", std::move(create),
            [page](QWidget& window, const QWidget&) { static_cast<frmTools&>(window).ShowPage(page); }};
}

}  // namespace

SecondaryWindows::SecondaryWindows(clsExpressionParser& parser, const NumberLocale& locale,
                                   ExpressionForm& mainWindow)
    : parser_(parser), locale_(locale), main_(mainWindow) {}

SecondaryWindows::~SecondaryWindows() = default;

void SecondaryWindows::AddTo(WindowRouter& router) {
    const auto tools = [this] { return createTools(); };
    router.Add(WindowId::ToolsFormula, ToolsEntry(tools, ToolsPage::Formula));
    router.Add(WindowId::ToolsFinance, ToolsEntry(tools, ToolsPage::Finance));
    router.Add(WindowId::ToolsEquations, ToolsEntry(tools, ToolsPage::Equations));
    router.Add(WindowId::About, ToolsEntry(tools, ToolsPage::About));
    router.Add(WindowId::Converter, {"converter", [this] { return new frmConvert(locale_); }, {}});
    router.Add(WindowId::Calendar,
               {"calendar", [] { return new frmCalendar; },
                [](QWidget& window, const QWidget& mainWindow) {
                    static_cast<frmCalendar&>(window).PlaceBeside(mainWindow.frameGeometry());
                }});
    router.Add(WindowId::Clock, {"clock", [this] { return createClock(); }, {}});
}

QWidget* SecondaryWindows::createTools() {
    if (!toolsDialogs_) {
        toolsDialogs_ = std::make_unique<platform::QtDialogs>();
        constants_ = std::make_unique<ConstantList>();
        assets_ = std::make_unique<clsAssets>(*toolsDialogs_, locale_);
    }
    auto* tools =
        new frmTools(parser_, *toolsDialogs_, locale_, *constants_, [this](int index) { runWizard(index); });
    // The wizards' boxes centre on the window that asked.
    toolsDialogs_->setParent(tools);
    tools->PlaceUnder(main_.frameGeometry());
    return tools;
}

void SecondaryWindows::runWizard(int index) { assets_->RunWizard(index); }

QWidget* SecondaryWindows::createClock() {
    if (!systemClock_) {
        systemClock_ =
            std::make_unique<platform::LinuxSystemClock>(std::make_unique<platform::TimedatedClock>());
    }
    auto* clock = new frmClock(*systemClock_, AutoCloseRequested(ProgramArguments()));
    // The main window's clock label shows the new time at once.
    QObject::connect(clock, &frmClock::SystemTimeChanged, &main_, [this] { main_.Timer3_Timer(); });
    clock->PlaceBelow(main_.frameGeometry());
    return clock;
}

}  // namespace vantrell
