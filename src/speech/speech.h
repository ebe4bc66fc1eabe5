// The voice of the calculator: key echo, warning and reveal sounds, the read-out
// of results, the speech queue with its 200 ms timer, the voice check of the
// tape, the speech switches and the check buttons on the main window.
#pragma once

#include <QObject>
#include <string>
#include <vector>

#include "calculator/calculatorpeers.h"
#include "speech/checkmode.h"
#include "speech/speechqueue.h"
#include "speech/voice.h"

class QTimer;

namespace vantrell {

namespace platform {
class Sound;
}

namespace platform {
class Dialogs;
}

class Tape;
struct NumberFormat;
struct NumberLocale;

class Speech : public QObject, public SpeechPeer {
    Q_OBJECT

public:
    // Its messages are shown through the main window's dialogs; the voice
    // check reads the tape's rows with the decimals in force.
    Speech(platform::Dialogs& dialogs, platform::Sound& sound, const Tape& tape, const NumberFormat& format,
           const NumberLocale& locale, QObject* parent = nullptr);
    ~Speech() override;

    // The main window's list, where the row being read is shown.
    void Attach(TapeViewPeer& tapeView) { tapeView_ = &tapeView; }

    // Opens the library once the main window has painted, so the sound
    // system's start-up never delays the window.
    void LoadVoiceLibrary(const std::string& path) override;
    void ReleaseVoiceLibrary() override;
    // Also ends any reading under way, the check's too: see speech.cpp.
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

    // The voice check: reads the tape row by row in a mode; nothing on an
    // empty tape or for a mode that is none of the three.
    void ChkListWithSound(CheckMode mode);
    // Reads the next row of the check; the queue asks for it when a row is read.
    void ReadList();
    CheckMode checkMode() const { return checkMode_; }
    int CheckRow = 0;

    // Value reading through the queue.
    void SplitString(const std::string& text);
    // Digit reading: each sample played to its end before the next begins.
    void MkWavFile(const std::string& text);
    // One tick of the queue's timer.
    void Timer1_Timer();
    void EnableQueue();
    // Stops the reading under way, queued or digit by digit; a sample already
    // playing plays out.
    void DisableQueue();
    // The queue reads: its timer runs, or it waits for "equal" to end.
    bool QueueRunning() const;
    // Some reading is under way: the queue's or a digit reading's.
    bool IsReading() const { return QueueRunning() || reading_ == ReadingKind::Digits; }

    bool KeySpeechOn = true;
    bool ResultSpeechOn = true;

    Voice& voice() { return voice_; }
    SpeechQueue& queue() { return queue_; }

Q_SIGNALS:
    // The voice library has been tried at start-up (and any message shown).
    void voiceLibraryChecked();
    // The check has begun reading this row (1-based).
    void checkRowRead(int row);
    // A reading, queued or digit by digit, has read its text to the end.
    void textFinished();

private:
    enum class ReadingKind { Idle, Queue, Digits };

    void loadPendingLibrary();
    void scheduleLoad();
    void beginReading(ReadingKind kind);
    // Plays a sample the reading waits for; false when none began.
    bool playAwaited(std::string_view name);
    void sampleEnded();
    void continueReading();
    void playNextDigit();

    platform::Dialogs& dialogs_;
    Voice voice_;
    SpeechQueue queue_;
    const Tape& tape_;
    const NumberFormat& format_;
    const NumberLocale& locale_;
    TapeViewPeer* tapeView_ = nullptr;
    QTimer* Timer1 = nullptr;
    CheckMode checkMode_ = CheckMode::WholeRows;
    ReadingKind reading_ = ReadingKind::Idle;
    // The reading waits for the sample playing to end before it goes on.
    bool awaitingEnd_ = false;
    // Its end has been told; the reading goes on at the next turn of the event loop.
    bool endTold_ = false;
    unsigned readingGeneration_ = 0;
    std::vector<std::string> digits_;
    std::size_t nextDigit_ = 0;
    bool valueReading_ = true;

    std::string pendingLibrary_;
    bool loadPending_ = false;
    bool loadScheduled_ = false;
};

}  // namespace vantrell
