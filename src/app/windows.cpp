#include "app/windows.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

#include "app/windowtable.h"
#include "calendar/frmcalendar.h"
#include "clock/clocktext.h"
#include "clock/frmclock.h"
#include "converter/frmconvert.h"
#include "help/helpviewer.h"
#include "platform/onscreen.h"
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

// The tools window's help page: the part about the page shown, or about the program.
QString ToolsHelpPage(const QWidget& tools) {
    const auto* tabs = tools.findChild<QTabWidget*>();
    if (tabs == nullptr || !tabs->isVisibleTo(&tools)) return QStringLiteral("tools.html#about");
    static const char* const kAnchors[] = {"formula", "finance", "equations"};
    const int page = std::clamp(tabs->currentIndex(), 0, 2);
    return QStringLiteral("tools.html#") + QLatin1String(kAnchors[page]);
}

// The help at its usual size where that fits, smaller where not, and in the
// middle of the main window's screen, its frame wholly on it.
void FitOnScreen(QWidget& window, const QWidget& mainWindow) {
    const QRect screen = platform::AvailableArea(mainWindow);
    if (screen.isEmpty()) return;
    const QMargins frame = platform::FrameMargins(window);
    const QSize room(screen.width() - frame.left() - frame.right(),
                     screen.height() - frame.top() - frame.bottom());
    window.resize(window.size().boundedTo(room).expandedTo(window.minimumSizeHint().boundedTo(room)));
    const QSize outer = window.size().grownBy(frame);
    const QPoint centred(screen.left() + (screen.width() - outer.width()) / 2,
                         screen.top() + (screen.height() - outer.height()) / 2);
    window.move(platform::PlaceOnScreen(outer, screen, std::span<const QPoint>(&centred, 1), QRect()));
}

}  // namespace

SecondaryWindows::SecondaryWindows(const WindowsModuleArgs& args) : args_(args) {}

SecondaryWindows::~SecondaryWindows() {
    // A clock window left to the end (closed but not yet deleted, or still
    // open) would set the clock below on its thread after the clock is gone.
    for (const QPointer<QWidget>& clock : clockWindows_) delete clock.data();
}

QWidget* SecondaryWindows::Create(WindowId id) {
    const WindowEntry* entry = FindWindowEntry(id);
    if (entry == nullptr) return nullptr;
    switch (entry->kind) {
        case WindowKind::Tools:
            return createTools();
        case WindowKind::Converter: {
            auto* converter = new frmConvert(args_.locale);
            converter->PlaceBeside(*args_.mainWindow);
            addHelpKey(converter, [] { return QStringLiteral("converter.html"); });
            return converter;
        }
        case WindowKind::Calendar: {
            auto* calendar = new frmCalendar;
            addHelpKey(calendar, [] { return QStringLiteral("calendar.html"); });
            return calendar;
        }
        case WindowKind::Clock:
            return createClock();
        case WindowKind::Help:
            return createHelp();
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
    addHelpKey(tools, [tools] { return ToolsHelpPage(*tools); });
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
    QObject::connect(clock, &frmClock::HelpRequested, clock,
                     [this] { openHelpAt(QStringLiteral("clock.html")); });
    clock->PlaceBelow(args_.mainWindow->frameGeometry());
    std::erase_if(clockWindows_, [](const QPointer<QWidget>& window) { return window.isNull(); });
    clockWindows_.emplace_back(clock);
    return clock;
}

QWidget* SecondaryWindows::createHelp() {
    auto* help = new HelpViewer(
        args_.helpFolder.isEmpty() ? HelpFolder(QCoreApplication::applicationDirPath()) : args_.helpFolder);
    if (args_.mainWindow != nullptr) FitOnScreen(*help, *args_.mainWindow);
    help_ = help;
    return help;
}

void SecondaryWindows::openHelpAt(const QString& page) {
    if (!args_.openHelp) return;
    // The main window opens the help (making room for it) and it comes here to be made.
    args_.openHelp();
    if (auto* help = qobject_cast<HelpViewer*>(help_.data())) help->OpenPage(page);
}

void SecondaryWindows::addHelpKey(QWidget* window, std::function<QString()> page) {
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, window,
                     [this, page = std::move(page)] { openHelpAt(page()); });
}

}  // namespace vantrell
