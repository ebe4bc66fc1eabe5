// The tools, converter, calendar and clock windows and the keeping of the
// tape: the code the program loads from a module beside it with the first use,
// and what those windows share for as long as the program runs.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "calculator/tapekeeping.h"
#include "calculator/windowrequests.h"
#include "engine/numbertext.h"

namespace vantrell {

class clsExpressionParser;
class clsAssets;
class ConstantList;

namespace platform {
class QtDialogs;
class SystemClock;
}  // namespace platform

class WindowsModule : public TapeKeeping {
public:
    // The window for that id, made new; nothing for an id the module has not.
    virtual QWidget* Create(WindowId id) = 0;
    // What is set each time the window is asked for.
    virtual void Prepare(WindowId id, QWidget& window, const QWidget& mainWindow) = 0;
};

struct WindowsModuleArgs {
    clsExpressionParser& parser;
    const NumberLocale& locale;
    QWidget* mainWindow = nullptr;
    // The system clock was set: the main window's clock label shows it at once.
    std::function<void()> clockChanged;
    // F1 in a secondary window: the program's help, as the main window opens
    // it; the module then shows the page of the window F1 was pressed in.
    std::function<void()> openHelp;
    // Where the help's pages are; empty for the folder found beside the program.
    QString helpFolder{};
};

inline constexpr char kWindowsModuleFile[] = "libvantrell-windows.so";
inline constexpr char kCreateWindowsSymbol[] = "vantrell_create_windows";
using CreateWindowsFunction = WindowsModule* (*)(const WindowsModuleArgs& args);

class SecondaryWindows : public WindowsModule {
public:
    explicit SecondaryWindows(const WindowsModuleArgs& args);
    ~SecondaryWindows() override;

    QWidget* Create(WindowId id) override;
    void Prepare(WindowId id, QWidget& window, const QWidget& mainWindow) override;
    void Export(const Tape& tape, const QString& totalText, const std::string& moneyWords, QWidget* parent,
                platform::Dialogs& dialogs) override;
    void Print(const Tape& tape, const QString& totalText, const std::string& moneyWords,
               QWidget* parent) override;

private:
    QWidget* createTools();
    QWidget* createClock();
    QWidget* createHelp();
    // Opens the help at `page` (a file of the help folder, with an anchor if any).
    void openHelpAt(const QString& page);
    // F1 anywhere in `window` opens the help at the page `page` names then.
    void addHelpKey(QWidget* window, std::function<QString()> page);

    WindowsModuleArgs args_;
    // Made on first use: the constants listed by every tools window, the
    // wizards (which keep their cash flows), and the system clock.
    std::unique_ptr<platform::QtDialogs> toolsDialogs_;
    std::unique_ptr<ConstantList> constants_;
    std::unique_ptr<clsAssets> assets_;
    std::unique_ptr<platform::SystemClock> systemClock_;
    // The clock windows made here: each sets the clock above on a thread of
    // its own, so each goes (waiting for that thread) before the clock does.
    std::vector<QPointer<QWidget>> clockWindows_;
    QPointer<QWidget> help_;  // the help window made here, while it is open
    // Where the last export and the last PDF went: the next dialogs open there.
    QString lastExport_;
    QString lastPdf_;
};

}  // namespace vantrell
