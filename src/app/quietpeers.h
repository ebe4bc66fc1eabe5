// Stand-ins for the voice and the report window until those exist: the
// calculator works fully, it just stays silent and keeps no report.
#pragma once

#include "calculator/calculatorpeers.h"

namespace vantrell {

class QuietSpeech : public SpeechPeer {
public:
    void LoadVoiceLibrary(const std::string&) override {}
    void ReleaseVoiceLibrary() override {}
    void SpeakKey(const std::string&) override {}
    void playCheckSound() override {}
    void PlayResSound(const std::string&) override {}
    void ReadResult() override {}
    void ClearSingleReadOut() override {}
};

class QuietReport : public ReportPeer {
public:
    int RowCount() const override { return rows_; }
    void AppendRow(const std::string&, const std::string&, const std::string&) override { ++rows_; }
    void ClearRows() override { rows_ = 0; }
    void mnuRefresh_Click() override {}
    void ChkListWithSound(int) override {}
    void ShowReport(int, int, int) override {}
    void CloseReport() override {}

private:
    int rows_ = 0;
};

}  // namespace vantrell
