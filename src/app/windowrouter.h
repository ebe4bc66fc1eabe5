// The one place that knows every window: creates each on first use, only
// activates one that is open, and closes them all before the main window goes.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "calculator/calculatorpeers.h"
#include "calculator/windowrequests.h"

namespace vantrell {

class WindowRouter : public WindowRequests {
public:
    struct Entry {
        // Windows that share a slot are one window on different pages.
        std::string slot;
        std::function<QWidget*()> create;
        // What is set before the window shows, each time it is asked for.
        std::function<void(QWidget& window, const QWidget& mainWindow)> prepare;
    };

    explicit WindowRouter(ReportPeer& report) : report_(report) {}

    void setMainWindow(QWidget* mainWindow) { main_ = mainWindow; }
    void Add(WindowId id, Entry entry) { entries_[id] = std::move(entry); }

    void Open(WindowId id) override;
    bool CanOpen(WindowId id) const override;
    void CloseAll() override;

    // The window in that slot while it is open, for tests.
    QWidget* openWindow(const std::string& slot) const;

private:
    void showReport();

    ReportPeer& report_;
    QPointer<QWidget> main_;
    std::map<WindowId, Entry> entries_;
    std::map<std::string, QPointer<QWidget>> open_;
};

}  // namespace vantrell
