#include "app/windowrouter.h"

#include "platform/widgets.h"
#include "platform/windowplace.h"

namespace vantrell {

void WindowRouter::Open(WindowId id) {
    if (id == WindowId::Report) {
        showReport();
        return;
    }
    const auto entry = entries_.find(id);
    if (entry == entries_.end() || main_ == nullptr) return;
    QPointer<QWidget>& window = open_[entry->second.slot];
    if (window == nullptr) {
        window = entry->second.create();
        if (window == nullptr) return;
        // Closed windows are made afresh, with their start values, next time.
        window->setAttribute(Qt::WA_DeleteOnClose);
        platform::NameControlsForScreenReaders(window);
    }
    if (entry->second.prepare) entry->second.prepare(*window, *main_);
    // The help comes forward: the windows that keep themselves on top (the
    // converter, the calendar) leave that band until they are activated again.
    if (id == WindowId::Help) {
        for (auto& [slot, other] : open_) {
            if (other != nullptr && other != window) platform::LeaveTopBand(other);
        }
    }
    // Asked for, a minimised window comes back as it was.
    if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    // Where the screen had no room clear of our other windows, it lies over
    // those it overlaps: the ones kept on top leave that band until they are
    // activated again, as for the help.
    const QRect frame = window->frameGeometry();
    if (main_ != window && main_->frameGeometry().intersects(frame)) platform::LeaveTopBand(main_);
    for (auto& [slot, other] : open_) {
        if (other != nullptr && other != window && other->isVisible() &&
            other->frameGeometry().intersects(frame))
            platform::LeaveTopBand(other);
    }
    window->raise();
    window->activateWindow();
}

bool WindowRouter::CanOpen(WindowId id) const { return id == WindowId::Report || entries_.contains(id); }

void WindowRouter::CloseAll() {
    report_.CloseReport();
    for (auto& [slot, window] : open_) {
        if (window != nullptr) window->close();
    }
    open_.clear();
}

QWidget* WindowRouter::openWindow(const std::string& slot) const {
    const auto found = open_.find(slot);
    return found == open_.end() ? nullptr : found->second.data();
}

// Right below the main window, as wide as its inner area, each time.
void WindowRouter::showReport() {
    if (main_ == nullptr) return;
    const QRect inner = main_->geometry();
    report_.ShowReport(inner.left(), inner.top() + main_->height(), main_->width());
}

}  // namespace vantrell
