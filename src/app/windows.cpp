#include "app/windows.h"

#include <QCoreApplication>
#include <QStringList>
#include <QWidget>

#include "app/windowtable.h"
#include "calendar/frmcalendar.h"
#include "clock/clocktext.h"
#include "clock/frmclock.h"
#include "converter/frmconvert.h"
#include "help/helpviewer.h"
#include "platform/qt_dialogs.h"
#include "platform/systemclock_linux.h"
#include "platform/systemclock_timedated.h"
#include "tapedialogs/tapefile.h"
#include "tapedialogs/tapeprint.h"
#include "tools/financewizards.h"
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

// The table names the pages by their ToolsPage values.
static_assert(static_cast<int>(ToolsPage::Formula) == 0 && static_cast<int>(ToolsPage::Finance) == 1 &&
              static_cast<int>(ToolsPage::Equations) == 2 && static_cast<int>(ToolsPage::About) == 3);

std::optional<ToolsPage> PageOf(WindowId id) {
    const WindowEntry* entry = FindWindowEntry(id);
    if (entry == nullptr || entry->page < 0) return std::nullopt;
    return static_cast<ToolsPage>(entry->page);
}

}  // namespace

SecondaryWindows::SecondaryWindows(const WindowsModuleArgs& args) : args_(args) {}

SecondaryWindows::~SecondaryWindows() = default;

QWidget* SecondaryWindows::Create(WindowId id) {
    const WindowEntry* entry = FindWindowEntry(id);
    if (entry == nullptr) return nullptr;
    switch (entry->kind) {
        case WindowKind::Tools:
            return createTools();
        case WindowKind::Converter: {
            auto* converter = new frmConvert(args_.locale);
            converter->PlaceBeside(*args_.mainWindow);
            return converter;
        }
        case WindowKind::Calendar:
            return new frmCalendar;
        case WindowKind::Clock:
            return createClock();
        case WindowKind::Help:
            return new HelpViewer(HelpFolder(QCoreApplication::applicationDirPath()));
    }
    return nullptr;
}

// The tools window shows the page its menu item names, even when already open;
// the calendar is placed beside the main window each time.
void SecondaryWindows::Prepare(WindowId id, QWidget& window, const QWidget& mainWindow) {
    if (const auto page = PageOf(id)) static_cast<frmTools&>(window).ShowPage(*page);
    if (id == WindowId::Calendar) static_cast<frmCalendar&>(window).PlaceBeside(mainWindow);
}

void SecondaryWindows::Export(const Tape& tape, const QString& totalText, const std::string& moneyWords,
                              QWidget* parent, platform::Dialogs& dialogs) {
    ExportTape(tape, totalText, moneyWords, parent, dialogs, lastExport_);
}

void SecondaryWindows::Print(const Tape& tape, const QString& totalText, const std::string& moneyWords,
                             QWidget* parent) {
    PrintTape(tape, totalText, moneyWords, parent, lastPdf_);
}

QWidget* SecondaryWindows::createTools() {
    if (!toolsDialogs_) {
        toolsDialogs_ = std::make_unique<platform::QtDialogs>();
        constants_ = std::make_unique<ConstantList>();
        assets_ = std::make_unique<clsAssets>(*toolsDialogs_, args_.locale);
    }
    auto* tools = new frmTools(args_.parser, *toolsDialogs_, args_.locale, *constants_,
                               [this](int index) { assets_->RunWizard(index); });
    // The wizards' boxes centre on the window that asked.
    toolsDialogs_->setParent(tools);
    tools->PlaceUnder(args_.mainWindow->frameGeometry());
    return tools;
}

QWidget* SecondaryWindows::createClock() {
    if (!systemClock_) {
        systemClock_ =
            std::make_unique<platform::LinuxSystemClock>(std::make_unique<platform::TimedatedClock>());
    }
    auto* clock = new frmClock(*systemClock_, AutoCloseRequested(ProgramArguments()));
    QObject::connect(clock, &frmClock::SystemTimeChanged, clock, [this] { args_.clockChanged(); });
    QObject::connect(clock, &frmClock::HelpRequested, clock, [this] {
        if (args_.openHelp) args_.openHelp();
    });
    clock->PlaceBelow(args_.mainWindow->frameGeometry());
    return clock;
}

}  // namespace vantrell
