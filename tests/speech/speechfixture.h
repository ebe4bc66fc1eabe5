// The calculator window with the real voice and report window, playing into a
// recording sound double; dialogs are answered by script.
#pragma once

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "../calculator/recording_peers.h"
#include "app/calculatorcore.h"
#include "app/windowrouter.h"
#include "calculator/expressionform.h"
#include "calculator/numberformat.h"
#include "engine/expressionparser.h"
#include "platform/clipboard.h"
#include "platform/recording_dialogs.h"
#include "platform/recording_sound.h"
#include "platform/resourcemodule.h"
#include "speech/form2.h"
#include "speech/report.h"
#include "speech/speech.h"
#include "speech/syllables.h"
#include "tape/tape.h"
#include "tape/tapesession.h"

namespace vantrell {

struct SpeechFixture {
    NumberLocale locale;
    // Made as main() makes it.
    std::unique_ptr<CalculatorCore> core;
    clsExpressionParser* parser = nullptr;
    NumberFormat* format = nullptr;
    TapeSession* session = nullptr;
    const Tape* tapeRows = nullptr;
    std::unique_ptr<platform::RecordingDialogs> dialogs;
    std::unique_ptr<platform::RecordingSound> sound;
    std::unique_ptr<Speech> speech;
    std::unique_ptr<Report> report;
    std::unique_ptr<WindowRouter> router;
    std::unique_ptr<platform::RecordingClipboard> clipboard;
    RecordingKeeping keeping;
    std::unique_ptr<ExpressionForm> form;

    // Starts the program's objects as main() does and waits until the window
    // has tried its voice library.
    bool open() {
        core = std::make_unique<CalculatorCore>(locale);
        parser = &core->parser;
        format = &core->format;
        session = &core->session;
        tapeRows = &session->tape();
        dialogs = std::make_unique<platform::RecordingDialogs>();
        sound = std::make_unique<platform::RecordingSound>();
        speech = std::make_unique<Speech>(*dialogs, *sound, session->tape(), *format, locale);
        report = std::make_unique<Report>(*session, *speech);
        router = std::make_unique<WindowRouter>(*report);
        clipboard = std::make_unique<platform::RecordingClipboard>();
        QSignalSpy checked(speech.get(), &Speech::voiceLibraryChecked);
        form = std::make_unique<ExpressionForm>(
            core->Services(*dialogs, *clipboard, *speech, *report, *router, keeping));
        router->setMainWindow(form.get());
        speech->Attach(*form);
        report->Attach(*form);
        form->show();
        return checked.wait(5000);
    }
    void close() {
        form.reset();
        router.reset();
        report.reset();
        speech.reset();
    }

    // Teaches the sound double every sample of the library, so plays read back by name.
    bool learnSamples(const std::string& library) {
        const auto module = platform::ResourceModule::Load(library);
        if (!module) return false;
        for (std::string_view name : kVoiceSampleNames) {
            const auto wave = module->Find("custom", name);
            if (!wave) return false;
            sound->Recognise(std::string(name), *wave);
        }
        return true;
    }

    template <typename T>
    T* child(const char* name) {
        return form->findChild<T*>(QString::fromLatin1(name));
    }
    QLineEdit* entry() { return child<QLineEdit>("ExprText"); }
    QTreeWidget* tape() { return child<QTreeWidget>("ListView1"); }
    Form2& report2() { return report->form(); }
    QTreeWidget* reportList() { return report2().findChild<QTreeWidget*>(QStringLiteral("ListView1")); }

    void type(const QString& keys) { QTest::keyClicks(entry(), keys); }
    void press(Qt::Key key) { QTest::keyClick(entry(), key); }
    // Calculates and lets the result reveal run out, as the user would wait for it.
    void calculate(const QString& expression) {
        type(expression);
        press(Qt::Key_Return);
        QTimer* reveal = child<QTimer>("Timer1");
        for (int ticks = 0; reveal->isActive() && ticks < 100; ++ticks) form->Timer1_Timer();
    }

    // The plays so far, each one played to its end rather than cut off by the
    // next marked with "!": "equal" in the queue, every sample of a digit reading.
    QStringList plays() const {
        QStringList names;
        for (const auto& play : sound->played()) {
            names << QString::fromStdString(play.name.empty() ? "?" : play.name) +
                         (play.playedOut ? "!" : "");
        }
        return names;
    }

    // The sample playing reaches its end, and the reading waiting for it goes
    // on as it would at the next turn of the event loop. What the reading left
    // pending runs first: a reading that did not wait would cut the sample off.
    void playOut() {
        QCoreApplication::sendPostedEvents(speech.get(), QEvent::MetaCall);
        sound->FinishPlaying();
        QCoreApplication::sendPostedEvents(speech.get(), QEvent::MetaCall);
    }

    // A digit reading to its end, each sample played out.
    void readDigitsToTheEnd(int limit = 100) {
        for (int samples = 0; digitReading() && samples < limit; ++samples) playOut();
    }
    bool digitReading() const { return speech->IsReading() && !speech->QueueRunning(); }

    // Runs the speech queue by calling its tick handler until it stops; a
    // sample the queue waits for ("equal") plays out before the next tick.
    // Fails (returns -1) when a tick plays more than one sample.
    int runQueue(int limit = 1000) {
        int ticks = 0;
        while (speech->QueueRunning() && ticks < limit) {
            if (!queueTicking()) {
                // Waiting for a sample that is not playing would never end.
                if (!sound->IsPlaying()) return -1;
                playOut();
                continue;
            }
            const std::size_t before = sound->played().size();
            speech->Timer1_Timer();
            ++ticks;
            if (sound->played().size() > before + 1) return -1;
        }
        return ticks;
    }
    QTimer* queueTimer() const { return speech->findChild<QTimer*>(QStringLiteral("Timer1")); }
    // The queue's timer runs: it is not waiting for a sample's end.
    bool queueTicking() const { return queueTimer()->isActive(); }

    static int selectedRow(QTreeWidget* list) {
        QTreeWidgetItem* item = list->currentItem();
        return item == nullptr ? 0 : list->indexOfTopLevelItem(item) + 1;
    }

    // The row the voice check shows as being read, 1-based; 0 for none.
    static int markedRow(QTreeWidget* list) {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->data(0, Qt::BackgroundRole).isValid()) return i + 1;
        }
        return 0;
    }

    static void clickHeader(QTreeWidget* list, int section) {
        QHeaderView* header = list->header();
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
};

inline QStringList Syllables(const char* spaced) {
    return QString::fromUtf8(spaced).split(u' ', Qt::SkipEmptyParts);
}

}  // namespace vantrell
