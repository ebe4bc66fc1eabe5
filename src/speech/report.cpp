#include "speech/report.h"

#include <algorithm>

#include "platform/windowplace.h"
#include "speech/form2.h"

namespace vantrell {

Report::Report(const Tape& tape, const NumberFormat& format, const NumberLocale& locale, Speech& speech)
    : tape_(tape), format_(format), locale_(locale), speech_(speech) {}

Report::~Report() = default;

Form2& Report::form(bool newestRowPending) const {
    // main() attaches the main window before that window can ask for a report.
    if (!form_) form_ = std::make_unique<Form2>(tape_, format_, locale_, speech_, *tapeView_);
    if (!form_->isLoaded()) form_->Form_Load(newestRowPending);
    return *form_;
}

Form2* Report::loadedForm() const { return form_ && form_->isLoaded() ? form_.get() : nullptr; }

// The tape counts the report's rows only to number the row it has just recorded.
int Report::RowCount() const { return form(true).RowCount(); }

void Report::AppendRow(const std::string& sequence, const std::string& expression,
                       const std::string& result) {
    form(true).AppendRow(sequence, expression, result);
}

void Report::ClearRows() { form().ClearRows(); }

void Report::mnuRefresh_Click() { form().mnuRefresh_Click(); }

void Report::ChkListWithSound(int column) { form().ChkListWithSound(column); }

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
