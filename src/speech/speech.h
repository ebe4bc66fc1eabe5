// The voice of the calculator: key echo, warning and reveal sounds, the read-out
// of results, the speech switches and the check buttons on the main window.
#pragma once

#include <QObject>
#include <array>
#include <string>

#include "calculator/calculatorpeers.h"
#include "speech/speechqueue.h"
#include "speech/voice.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vantrell {

namespace platform {
class Sound;
}

namespace platform {
class Dialogs;
}

class Report;
class Tape;

class Speech : public QObject, public SpeechPeer {
    Q_OBJECT

public:
    // Its messages are shown through the main window's dialogs.
    Speech(platform::Dialogs& dialogs, const Tape& tape, platform::Sound& sound, QObject* parent = nullptr);

    // Puts the speech switches, the reading options and the check buttons on the
    // main window, and ties the read-out to that window's tape and the report.
    void CreateControls(QWidget& form, TapeViewPeer& tapeView, Report& report);

    // Opens the library once the main window has painted, so the sound
    // system's start-up never delays the window.
    void LoadVoiceLibrary(const std::string& path) override;
    void ReleaseVoiceLibrary() override;
    void SpeakKey(const std::string& key) override;
    void playCheckSound() override;
    void PlayResSound(const std::string& name) override;
    void ReadResult(double result, int decimals) override;
    void ClearSingleReadOut() override { queue_.SingleReadOut = false; }

    void lblSpeak1_Click();
    void lblSpeak2_Click();
    void cmdPlay_Click(int index);

    // Option1 "朗读数值": value reading rather than digit by digit.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadPendingLibrary();
    void scheduleLoad();
    void createSwitches(QWidget& form);
    void createReadingOptions(QWidget& form);
    void createCheckButtons(QWidget& form);
    static void toggleSwitch(QLabel* label, bool& on);

    platform::Dialogs& dialogs_;
    const Tape& tape_;
    Voice voice_;
    SpeechQueue queue_;
    unsigned readingGeneration_ = 0;
    TapeViewPeer* tapeView_ = nullptr;
    Report* report_ = nullptr;

    std::string pendingLibrary_;
    bool loadPending_ = false;
    bool loadScheduled_ = false;

    QLabel* lblSpeak1 = nullptr;
    QLabel* lblSpeak2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    std::array<QPushButton*, 2> cmdPlay{};
};

}  // namespace vantrell
