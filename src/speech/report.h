// The report window as the main window sees it: created on first use, hidden,
// and loaded again after the user has closed it.
#pragma once

#include <memory>
#include <string>

#include "calculator/calculatorpeers.h"

namespace vantrell {

class Form2;
class Speech;
class Tape;
struct NumberFormat;
struct NumberLocale;

class Report : public ReportPeer {
public:
    Report(const Tape& tape, const NumberFormat& format, const NumberLocale& locale, Speech& speech);
    ~Report() override;

    // The main window's list, where the row being read is shown.
    void Attach(TapeViewPeer& tapeView) { tapeView_ = &tapeView; }

    // The window, created and loaded on first use. When the tape has just
    // recorded a row that the caller is about to add itself, the load leaves it out.
    Form2& form(bool newestRowPending = false) const;
    // The window if it is loaded, without loading it.
    Form2* loadedForm() const;

    int RowCount() const override;
    void AppendRow(const std::string& sequence, const std::string& expression,
                   const std::string& result) override;
    void ClearRows() override;
    void mnuRefresh_Click() override;
    void ChkListWithSound(int column) override;
    void ShowReport(int left, int top, int width) override;
    void CloseReport() override;

private:
    const Tape& tape_;
    const NumberFormat& format_;
    const NumberLocale& locale_;
    Speech& speech_;
    TapeViewPeer* tapeView_ = nullptr;
    // Asking the window anything loads it, as its first use.
    mutable std::unique_ptr<Form2> form_;
};

}  // namespace vantrell
