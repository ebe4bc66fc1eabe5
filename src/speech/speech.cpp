#include "speech/speech.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <utility>

#include "calculator/numberformat.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "speech/readingtext.h"
#include "speech/syllables.h"
#include "tape/tape.h"

namespace vantrell {

namespace {

// If the main window never paints (started minimised), the library is opened anyway.
constexpr int kLoadFallbackMs = 1000;
constexpr int kQueueIntervalMs = 200;

bool AnyWindowExposed() {
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isExposed()) return true;
    }
    return false;
}

}  // namespace

Speech::Speech(platform::Dialogs& dialogs, platform::Sound& sound, const Tape& tape,
               const NumberFormat& format, const NumberLocale& locale, QObject* parent)
    : QObject(parent), dialogs_(dialogs), voice_(sound), tape_(tape), format_(format), locale_(locale) {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kQueueIntervalMs);
    // The reading's rhythm is heard: keep the ticks evenly spaced.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &Speech::Timer1_Timer);
    sound.OnFinished([this] { sampleEnded(); });
}

Speech::~Speech() { voice_.sound().OnFinished({}); }

void Speech::LoadVoiceLibrary(const std::string& path) {
    pendingLibrary_ = path;
    loadPending_ = true;
    if (AnyWindowExposed()) {
        scheduleLoad();
    } else {
        platform::CallAtFirstPaint(this, [this] { scheduleLoad(); });
        QTimer::singleShot(kLoadFallbackMs, this, &Speech::scheduleLoad);
    }
}

void Speech::scheduleLoad() {
    if (!loadPending_ || loadScheduled_) return;
    loadScheduled_ = true;
    // After the paint under way has reached the screen.
    QTimer::singleShot(0, this, &Speech::loadPendingLibrary);
}

void Speech::loadPendingLibrary() {
    loadScheduled_ = false;
    if (!loadPending_) return;
    loadPending_ = false;
    if (const auto message = voice_.LoadVoiceLibrary(pendingLibrary_)) {
        dialogs_.Message(*message, "", platform::MessageIcon::None, platform::MessageButtons::Ok);
    }
    Q_EMIT voiceLibraryChecked();
}

void Speech::ReleaseVoiceLibrary() {
    loadPending_ = false;
    voice_.ReleaseVoiceLibrary();
}

void Speech::SetKeySpeech(bool on) { KeySpeechOn = on; }

void Speech::SetResultSpeech(bool on) { ResultSpeechOn = on; }

void Speech::SetValueReading(bool byValue) { valueReading_ = byValue; }

void Speech::SpeakKey(const std::string& key) {
    // A key pressed while a result or the tape is read means the user has
    // moved on: the reading stops, its syllable with it, and the echo is heard
    // alone. Played into the reading, the echo would sound like a digit of the
    // figure, and the listener would hear another amount.
    if (IsReading()) {
        DisableQueue();
        voice_.sound().Stop();
    }
    if (!KeySpeechOn) return;
    // Backspace and Escape have no syllable of their own; say so rather than rely on it.
    if (key == "\b" || key == "\x1b") return;
    voice_.PlayResSound(GetSyllable(key));
}

void Speech::playCheckSound() { voice_.PlayResSound("error"); }

void Speech::PlayResSound(const std::string& name) { voice_.PlayResSound(name); }

bool Speech::ValueReadingSelected() const { return valueReading_; }

void Speech::ReadResult(double result, int decimals) {
    if (!ResultSpeechOn) return;
    if (IsTooLargeToRead(result)) {
        dialogs_.Message(std::string(kTooLargeToRead), "", platform::MessageIcon::None,
                         platform::MessageButtons::Ok);
        return;
    }
    const std::string spoken = SpokenResultText(result, decimals);
    if (ValueReadingSelected()) {
        SplitString(spoken);
    } else {
        MkWavFile(spoken);
    }
    queue_.SingleReadOut = true;
}

void Speech::StartCheck() {
    ChkListWithSound(CheckMode::WholeRows);
    queue_.SingleReadOut = false;
}

// The sample playing plays out; the queue and the check go no further.
void Speech::StopCheck() { DisableQueue(); }

void Speech::ChkListWithSound(CheckMode mode) {
    if (mode != CheckMode::WholeRows && mode != CheckMode::Expressions && mode != CheckMode::Results) return;
    checkMode_ = mode;
    CheckRow = 0;
    ReadList();
}

void Speech::ReadList() {
    ++CheckRow;
    if (CheckRow > static_cast<int>(tape_.size())) return;
    const TapeRow& row = tape_.rows()[static_cast<std::size_t>(CheckRow - 1)];
    const std::string text = CheckRowText(row, checkMode_, format_.DecimalPlaces, locale_);
    if (ValueReadingSelected()) {
        SplitString(text);
    } else {
        beginReading(ReadingKind::Queue);
        queue_.SetText(text);
        EnableQueue();
    }
    Q_EMIT checkRowRead(CheckRow);
    // The main list only shows the row: selecting it would move the user's choice.
    if (tapeView_ != nullptr) tapeView_->MarkReadRow(CheckRow - 1);
}

// A new reading ends the one under way: nothing of the old one plays after this.
void Speech::beginReading(ReadingKind kind) {
    Timer1->stop();
    ++readingGeneration_;
    awaitingEnd_ = false;
    endTold_ = false;
    reading_ = kind;
}

void Speech::SplitString(const std::string& text) {
    beginReading(ReadingKind::Queue);
    queue_.SetText(ValueReadingText(text));
    EnableQueue();
}

void Speech::MkWavFile(const std::string& text) {
    beginReading(ReadingKind::Digits);
    digits_ = Utf8Characters(WithSpokenMinus(text));
    nextDigit_ = 0;
    playNextDigit();
}

void Speech::playNextDigit() {
    if (nextDigit_ >= digits_.size()) {
        reading_ = ReadingKind::Idle;
        Q_EMIT textFinished();
        return;
    }
    const std::string_view name = GetSyllable(digits_[nextDigit_++]);
    if (playAwaited(name)) return;
    // Nothing to wait for: go on once the events pending have run, never from inside this call.
    QMetaObject::invokeMethod(
        this,
        [this, generation = readingGeneration_] {
            if (generation == readingGeneration_ && reading_ == ReadingKind::Digits) playNextDigit();
        },
        Qt::QueuedConnection);
}

bool Speech::playAwaited(std::string_view name) {
    // Starting it ends any sound playing, and that end is told at once: it is not this sample's.
    awaitingEnd_ = false;
    if (!voice_.PlayResSound(name) || !voice_.sound().IsPlaying()) return false;
    awaitingEnd_ = true;
    return true;
}

void Speech::sampleEnded() {
    if (!awaitingEnd_ || endTold_) return;
    endTold_ = true;
    // The player may tell from inside a play of its own (a key's echo cut the
    // sample off): the reading goes on once that has returned.
    QMetaObject::invokeMethod(
        this,
        [this, generation = readingGeneration_] {
            if (generation != readingGeneration_) return;
            awaitingEnd_ = false;
            endTold_ = false;
            continueReading();
        },
        Qt::QueuedConnection);
}

void Speech::continueReading() {
    switch (reading_) {
        case ReadingKind::Queue:
            EnableQueue();
            break;
        case ReadingKind::Digits:
            playNextDigit();
            break;
        case ReadingKind::Idle:
            break;
    }
}

void Speech::EnableQueue() {
    reading_ = ReadingKind::Queue;
    awaitingEnd_ = false;
    Timer1->start();
}

void Speech::DisableQueue() { beginReading(ReadingKind::Idle); }

bool Speech::QueueRunning() const {
    return reading_ == ReadingKind::Queue && (Timer1->isActive() || awaitingEnd_);
}

void Speech::Timer1_Timer() {
    // A tick run by hand while "equal" plays waits like the timer does.
    if (reading_ != ReadingKind::Queue || awaitingEnd_) return;
    const SpeechQueue::Step step = queue_.Tick();
    switch (step.kind) {
        case SpeechQueue::Step::Kind::Finished:
            DisableQueue();
            Q_EMIT textFinished();
            if (!queue_.SingleReadOut) ReadList();
            return;
        case SpeechQueue::Step::Kind::Silent:
            return;
        case SpeechQueue::Step::Kind::Play:
            break;
    }
    if (!step.synchronous) {
        voice_.PlayResSound(step.name);
        return;
    }
    // "equal" is played to its end: no tick cuts in until the player says it has ended.
    Timer1->stop();
    if (!playAwaited(step.name)) Timer1->start();
}

}  // namespace vantrell
