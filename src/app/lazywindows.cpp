/*
 * LazyWindows registers every secondary window with the router and forwards tape export and
 * printing, each through module(). module() calls the loader only on first need. The production
 * loader opens the library beside the program and calls its creation symbol with args_. The test
 * constructor leaves args_ empty and supplies its own loader. A failed load is remembered, so the
 * user is told once, creators then return nullptr and the other calls do nothing.
 */
#include "app/lazywindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include "app/windowtable.h"
#include "platform/dialogs.h"

namespace vantrell {

// loader_ captures this; mainWindow in args_ stays null until setMainWindow fills it.
LazyWindows::LazyWindows(clsExpressionParser& parser, const NumberLocale& locale, platform::Dialogs& dialogs)
    : args_(WindowsModuleArgs{parser, locale, nullptr, {}, {}}),
      loader_([this] { return loadFromFile(); }),
      dialogs_(dialogs) {}

void LazyWindows::setMainWindow(QWidget* mainWindow, std::function<void()> clockChanged,
                                std::function<void()> openHelp) {
    // Built by the test constructor, args_ is empty and these are dropped.
    if (!args_) return;
    args_->mainWindow = mainWindow;
    args_->clockChanged = std::move(clockChanged);
    args_->openHelp = std::move(openHelp);
}

LazyWindows::LazyWindows(Loader loader, platform::Dialogs& dialogs)
    : loader_(std::move(loader)), dialogs_(dialogs) {}

// The module's windows are gone by now (the router closed them); its code goes last.
LazyWindows::~LazyWindows() { module_.reset(); }

// The lambdas capture this, so this object must outlive the router's use of them. A window whose
// module cannot be loaded is created as nullptr, and its prepare step does nothing.
void LazyWindows::AddTo(WindowRouter& router) {
    for (const WindowEntry& entry : kSecondaryWindows) {
        const WindowId id = entry.id;
        router.Add(id, {entry.slot,
                        [this, id]() -> QWidget* {
                            WindowsModule* windows = module();
                            return windows != nullptr ? windows->Create(id) : nullptr;
                        },
                        [this, id](QWidget& window, const QWidget& mainWindow) {
                            if (WindowsModule* windows = module()) windows->Prepare(id, window, mainWindow);
                        }});
    }
}

void LazyWindows::Export(const Tape& tape, const QString& totalText, const std::string& moneyWords,
                         QWidget* parent, platform::Dialogs& dialogs) {
    if (WindowsModule* windows = module()) windows->Export(tape, totalText, moneyWords, parent, dialogs);
}

void LazyWindows::Print(const Tape& tape, const QString& totalText, const std::string& moneyWords,
                        QWidget* parent) {
    if (WindowsModule* windows = module()) windows->Print(tape, totalText, moneyWords, parent);
}

WindowsModule* LazyWindows::module() {
    if (!module_ && !failed_) {
        // failed_ is set when the loader returns null, so a broken module is never tried a second
        // time.
        module_ = loader_();
        failed_ = module_ == nullptr;
    }
    return module_.get();
}

std::unique_ptr<WindowsModule> LazyWindows::loadFromFile() {
    const QString path =
        QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kWindowsModuleFile));
    // A missing file is named plainly; the loader's own words list every
    // variant of the name it tried, which helps nobody then.
    if (!QFileInfo::exists(path)) {
        dialogs_.Message("找不到程序文件 " + path.toStdString(), "", platform::MessageIcon::Critical,
                         platform::MessageButtons::Ok);
        return nullptr;
    }
    // resolve loads the library on demand; a load failure shows up as a null symbol with
    // errorString set.
    library_.setFileName(path);
    const auto create = reinterpret_cast<CreateWindowsFunction>(library_.resolve(kCreateWindowsSymbol));
    if (create == nullptr) {
        dialogs_.Message(
            "程序文件 " + path.toStdString() + " 已损坏：" + library_.errorString().toStdString(), "",
            platform::MessageIcon::Critical, platform::MessageButtons::Ok);
        return nullptr;
    }
    // args_ is always set here, since this loader is installed only by the first constructor. The
    // destructor resets module_ before library_ is destroyed.
    return std::unique_ptr<WindowsModule>(create(*args_));
}

}  // namespace vantrell
