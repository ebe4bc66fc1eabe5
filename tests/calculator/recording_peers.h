// Recorders for what the calculator window asks of the voice and the report.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "calculator/calculatorpeers.h"
#include "calculator/tapekeeping.h"
#include "tape/tape.h"

namespace vantrell {

// Every call as one line: "key 5", "check", "sound start", "read", "single off".
class RecordingSpeech : public SpeechPeer {
public:
    void LoadVoiceLibrary(const std::string& path) override { calls.push_back("load " + path); }
    void ReleaseVoiceLibrary() override { calls.push_back("release"); }
    void SpeakKey(const std::string& key) override { calls.push_back("key " + key); }
    void playCheckSound() override { calls.push_back("check"); }
    void PlayResSound(const std::string& name) override { calls.push_back("sound " + name); }
    void ReadResult(double, int) override { calls.push_back("read"); }
    void ClearSingleReadOut() override { calls.push_back("single off"); }
    void SetKeySpeech(bool on) override { calls.push_back(on ? "key speech on" : "key speech off"); }
    void SetResultSpeech(bool on) override { calls.push_back(on ? "result speech on" : "result speech off"); }
    void SetValueReading(bool byValue) override { calls.push_back(byValue ? "read values" : "read digits"); }
    void StartCheck() override { calls.push_back("check start"); }
    void StopCheck() override { calls.push_back("check stop"); }

    std::vector<std::string> calls;
};

// "check 2": the check's mode by its number (1 whole rows, 2 expressions, 3 results).
class RecordingReport : public ReportPeer {
public:
    void ChkListWithSound(CheckMode mode) override {
        calls.push_back("check " + std::to_string(static_cast<int>(mode)));
    }
    void ShowReport(int left, int top, int width) override {
        calls.push_back("show " + std::to_string(left) + "," + std::to_string(top) + "," +
                        std::to_string(width));
    }
    void CloseReport() override { calls.push_back("close"); }

    std::vector<std::string> calls;
};

// Records each request to keep or print the tape, with the total it was given.
class RecordingKeeping : public TapeKeeping {
public:
    void Export(const Tape& tape, const QString& totalText, const std::string&, QWidget*,
                platform::Dialogs&) override {
        calls.push_back("export " + totalText.toStdString());
        Take(tape);
    }
    void Print(const Tape& tape, const QString& totalText, const std::string&, QWidget*) override {
        calls.push_back("print " + totalText.toStdString());
        Take(tape);
    }
    std::vector<std::string> calls;
    // The rows handed over last, "expression|shown".
    std::vector<std::string> rows;

private:
    void Take(const Tape& tape) {
        rows.clear();
        for (const TapeRow& row : tape.rows()) rows.push_back(row.expression + "|" + row.shown);
    }
};

}  // namespace vantrell
