// The report window as the main window sees it: created on first use (never
// at start-up), hidden, and loaded again after the user has closed it.
#pragma once

#include <memory>

#include "calculator/calculatorpeers.h"

namespace vantrell {

class Form2;
class Speech;
class TapeSession;

class Report : public ReportPeer {
public:
    Report(TapeSession& session, Speech& speech);
    ~Report() override;

    // The main window's list, whose commands the report's menu repeats.
    void Attach(TapeViewPeer& tapeView) { tapeView_ = &tapeView; }

    // The window, created and loaded, reading the whole tape, on first use.
    Form2& form() const;
    // The window if it is loaded, without loading it.
    Form2* loadedForm() const;

    void ChkListWithSound(CheckMode mode) override;
    void ShowReport(int left, int top, int width) override;
    void CloseReport() override;

private:
    TapeSession& session_;
    Speech& speech_;
    TapeViewPeer* tapeView_ = nullptr;
    // Asking the window anything loads it, as its first use.
    mutable std::unique_ptr<Form2> form_;
};

}  // namespace vantrell
