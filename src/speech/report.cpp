#include "speech/report.h"

#include <algorithm>

#include "platform/windowplace.h"
#include "speech/form2.h"
#include "speech/speech.h"

namespace vantrell {

Report::Report(TapeSession& session, Speech& speech) : session_(session), speech_(speech) {}

Report::~Report() = default;

Form2& Report::form() const {
    // main() attaches the main window before that window can ask for a report.
    if (!form_) form_ = std::make_unique<Form2>(session_, speech_, *tapeView_);
    if (!form_->isLoaded()) form_->Form_Load();
    return *form_;
}

Form2* Report::loadedForm() const { return form_ && form_->isLoaded() ? form_.get() : nullptr; }

// The check reads the tape itself: the window need not be loaded for it.
void Report::ChkListWithSound(CheckMode mode) { speech_.ChkListWithSound(mode); }

void Report::ShowReport(int left, int top, int width) {
    Form2& window = form();
    // The place names the outer frame, whose own width is known only once shown.
    const auto innerWidth = [&window, width] {
        return std::max(1, width - (window.frameGeometry().width() - window.width()));
    };
    window.move(left, top);
    window.resize(innerWidth(), window.height());
    window.show();
    if (window.width() != innerWidth()) window.resize(innerWidth(), window.height());
    // Right below the main window when that is on its screen; otherwise wholly on that screen.
    const QRect above(left, top - 1, width, 1);
    platform::PlaceWhollyOnScreen(&window, QPoint(left, top), above);
    window.raise();
    window.activateWindow();
}

void Report::CloseReport() {
    if (Form2* window = loadedForm()) window->Unload();
}

}  // namespace vantrell
