#include "speech/speech.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <functional>
#include <utility>

#include "platform/designfonts.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "speech/form2.h"
#include "speech/readingtext.h"
#include "speech/report.h"
#include "speech/syllables.h"

namespace vantrell {

namespace {

// If the main window never paints (started minimised), the library is opened anyway.
constexpr int kLoadFallbackMs = 1000;

// Calls back at the first paint of any window of the program.
class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(QObject* parent, std::function<void()> painted)
        : QObject(parent), painted_(std::move(painted)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            qApp->removeEventFilter(this);
            deleteLater();
            painted_();
        }
        return false;
    }

private:
    std::function<void()> painted_;
};

bool AnyWindowExposed() {
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isExposed()) return true;
    }
    return false;
}

}  // namespace

Speech::Speech(platform::Dialogs& dialogs, platform::Sound& sound, QObject* parent)
    : QObject(parent), dialogs_(dialogs), voice_(sound) {}

void Speech::Attach(Report& report) { report_ = &report; }

void Speech::LoadVoiceLibrary(const std::string& path) {
    pendingLibrary_ = path;
    loadPending_ = true;
    if (AnyWindowExposed()) {
        scheduleLoad();
    } else {
        new FirstPaintWatcher(this, [this] { scheduleLoad(); });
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
    if (!KeySpeechOn) return;
    // Backspace and Escape have no syllable of their own; say so rather than rely on it.
    if (key == "\b" || key == "\x1b") return;
    voice_.PlayResSound(GetSyllable(key));
}

void Speech::playCheckSound() { voice_.PlayResSound("error"); }

void Speech::PlayResSound(const std::string& name) { voice_.PlayResSound(name); }

bool Speech::ValueReadingSelected() const { return valueReading_; }

void Speech::ReadResult(double result, int decimals) {
    if (!ResultSpeechOn || report_ == nullptr) return;
    if (IsTooLargeToRead(result)) {
        dialogs_.Message(std::string(kTooLargeToRead), "", platform::MessageIcon::None,
                         platform::MessageButtons::Ok);
        return;
    }
    const std::string spoken = SpokenResultText(result, decimals);
    if (ValueReadingSelected()) {
        report_->form().SplitString(spoken);
    } else {
        report_->form().MkWavFile(spoken);
    }
    queue_.SingleReadOut = true;
}

void Speech::StartCheck() {
    if (report_ == nullptr) return;
    report_->ChkListWithSound(1);
    queue_.SingleReadOut = false;
}

// The sample playing plays out; the queue and the check go no further.
void Speech::StopCheck() {
    if (report_ == nullptr) return;
    if (Form2* report = report_->loadedForm()) report->DisableQueue();
}

}  // namespace vantrell
