// The router's entries for the secondary windows, and the tape's keeping,
// with their code loaded only when one is first wanted: the windows bring Qt
// Network and Qt Print Support (and CUPS with it), which start-up never needs.
#pragma once

#include <QLibrary>
#include <functional>
#include <memory>
#include <optional>

#include "app/windowrouter.h"
#include "app/windows.h"

namespace vantrell {

namespace platform {
class Dialogs;
}

class LazyWindows : public TapeKeeping {
public:
    using Loader = std::function<std::unique_ptr<WindowsModule>()>;

    // Loads the module beside the program; tells through `dialogs` if it cannot.
    LazyWindows(clsExpressionParser& parser, const NumberLocale& locale, platform::Dialogs& dialogs);
    // For tests: the windows made in process.
    LazyWindows(Loader loader, platform::Dialogs& dialogs);
    ~LazyWindows() override;

    // The window the others are placed by, what to do when the clock was set,
    // and how the help is opened from another window.
    void setMainWindow(QWidget* mainWindow, std::function<void()> clockChanged,
                       std::function<void()> openHelp = {});
    void AddTo(WindowRouter& router);

    void Export(const Tape& tape, const QString& totalText, const std::string& moneyWords, QWidget* parent,
                platform::Dialogs& dialogs) override;
    void Print(const Tape& tape, const QString& totalText, const std::string& moneyWords,
               QWidget* parent) override;

    bool loaded() const { return module_ != nullptr; }

private:
    WindowsModule* module();
    std::unique_ptr<WindowsModule> loadFromFile();

    std::optional<WindowsModuleArgs> args_;
    Loader loader_;
    platform::Dialogs& dialogs_;
    QLibrary library_;
    std::unique_ptr<WindowsModule> module_;
    bool failed_ = false;
};

}  // namespace vantrell
