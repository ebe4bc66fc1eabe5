// What the calculator window asks of the voice and of the voice-check report
// window. Kept behind interfaces so the window can be tested with recorders.
#pragma once

#include <string>

#include "speech/checkmode.h"

namespace vantrell {

class SpeechPeer {
public:
    virtual ~SpeechPeer() = default;
    // Opens the voice library at start-up and checks for a sound device; says
    // itself what went wrong and then stays silent.
    virtual void LoadVoiceLibrary(const std::string& path) = 0;
    // Releases it when the main window unloads.
    virtual void ReleaseVoiceLibrary() = 0;
    // Echoes a typed key (one character); silent for Backspace or with key speech off.
    virtual void SpeakKey(const std::string& key) = 0;
    // The two-operators warning, whatever the switches say.
    virtual void playCheckSound() = 0;
    // Plays a named sample asynchronously, whatever the switches say.
    virtual void PlayResSound(const std::string& name) = 0;
    // Reads a result aloud, with the decimals shown, when result speech is on.
    virtual void ReadResult(double result, int decimals) = 0;
    // Drops the mark of a single read-out so a report check goes on row by row.
    virtual void ClearSingleReadOut() = 0;
    // The main window's switches and options, as the user sets them.
    virtual void SetKeySpeech(bool on) = 0;
    virtual void SetResultSpeech(bool on) = 0;
    // Values read as numbers ("朗读数值") rather than digit by digit.
    virtual void SetValueReading(bool byValue) = 0;
    // The check buttons: read the tape row by row; stop after the sample playing.
    virtual void StartCheck() = 0;
    virtual void StopCheck() = 0;
};

class ReportPeer {
public:
    virtual ~ReportPeer() = default;
    // Reads the tape aloud row by row: whole rows, expressions or results.
    // The report's rows come from the tape session, not from the main window.
    virtual void ChkListWithSound(CheckMode mode) = 0;
    // Shows the report window at the given screen place and width (pixels).
    virtual void ShowReport(int left, int top, int width) = 0;
    // Closes the report window, if open, before the main window goes.
    virtual void CloseReport() = 0;
};

// What the report window asks of the main window's tape list.
class TapeViewPeer {
public:
    virtual ~TapeViewPeer() = default;
    // Shows which row (0-based) is being read; -1 shows none.
    virtual void MarkReadRow(int row) = 0;
    virtual void FocusTape() = 0;
    // Keeps the tape as a file, or prints it, as the main window's own commands do.
    virtual void ExportTapeFile() = 0;
    virtual void PrintTapePages() = 0;
};

}  // namespace vantrell
