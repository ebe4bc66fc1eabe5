// The voice of the calculator: key echo, warning and reveal sounds, the read-out
// of results, the speech switches and the check buttons on the main window.
#pragma once

#include <QObject>
#include <string>

#include "calculator/calculatorpeers.h"
#include "speech/speechqueue.h"
#include "speech/voice.h"

class QWidget;

namespace vantrell {

namespace platform {
class Sound;
}

namespace platform {
class Dialogs;
}

class Report;

class Speech : public QObject, public SpeechPeer {
    Q_OBJECT

public:
    // Its messages are shown through the main window's dialogs.
    Speech(platform::Dialogs& dialogs, platform::Sound& sound, QObject* parent = nullptr);

    // The report window hosts the speech queue and runs the voice check.
    void Attach(Report& report);

    // Opens the library once the main window has painted, so the sound
    // system's start-up never delays the window.
    void LoadVoiceLibrary(const std::string& path) override;
    void ReleaseVoiceLibrary() override;
    void SpeakKey(const std::string& key) override;
    void playCheckSound() override;
    void PlayResSound(const std::string& name) override;
    void ReadResult(double result, int decimals) override;
    void ClearSingleReadOut() override { queue_.SingleReadOut = false; }

    void SetKeySpeech(bool on) override;
    void SetResultSpeech(bool on) override;
    void SetValueReading(bool byValue) override;
    void StartCheck() override;
    void StopCheck() override;

    // The main window's "朗读数值": value reading rather than digit by digit.
    bool ValueReadingSelected() const;

    bool KeySpeechOn = true;
    bool ResultSpeechOn = true;

    Voice& voice() { return voice_; }
    SpeechQueue& queue() { return queue_; }
    // Counts the readings begun, so a digit reading waiting on its samples
    // knows when a newer one has taken over.
    unsigned& readingGeneration() { return readingGeneration_; }

Q_SIGNALS:
    // The voice library has been tried at start-up (and any message shown).
    void voiceLibraryChecked();

private:
    void loadPendingLibrary();
    void scheduleLoad();

    platform::Dialogs& dialogs_;
    Voice voice_;
    SpeechQueue queue_;
    unsigned readingGeneration_ = 0;
    Report* report_ = nullptr;
    bool valueReading_ = true;

    std::string pendingLibrary_;
    bool loadPending_ = false;
    bool loadScheduled_ = false;
};

}  // namespace vantrell
