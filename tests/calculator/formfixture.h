// A calculator window with every outside dependency replaced by a recorder.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "app/calculatorcore.h"
#include "app/windowrouter.h"
#include "calculator/expressionform.h"
#include "calculator/numberformat.h"
#include "engine/expressionparser.h"
#include "platform/clipboard.h"
#include "platform/recording_dialogs.h"
#include "recording_peers.h"
#include "tape/tape.h"
#include "tape/tapesession.h"

namespace vantrell {

// Stands up the calculator window over a fresh core, with recorders in place of the dialogs,
// clipboard, speech, report and keeping; open() builds it and close() takes the window down.
struct FormFixture {
    NumberLocale locale;
    // Made as main() makes it.
    std::unique_ptr<CalculatorCore> core;
    // These four point into core, so they are valid only until the next open() replaces core.
    clsExpressionParser* parser = nullptr;
    NumberFormat* format = nullptr;
    TapeSession* session = nullptr;
    const Tape* tapeRows = nullptr;
    std::unique_ptr<platform::RecordingDialogs> dialogs;
    std::unique_ptr<RecordingSpeech> speech;
    std::unique_ptr<RecordingReport> report;
    std::unique_ptr<WindowRouter> router;
    std::unique_ptr<platform::RecordingClipboard> clipboard;
    // Unlike the other peers, keeping is never recreated, so what it records carries across open()
    // and close() for the fixture's whole life.
    RecordingKeeping keeping;
    std::unique_ptr<ExpressionForm> form;

    // With `kept`, the window starts on that tape, as after a restart.
    void open(const TapeSnapshot* kept = nullptr) {
        // The core takes locale as it is now, so a test sets locale before calling open().
        core = std::make_unique<CalculatorCore>(locale);
        parser = &core->parser;
        format = &core->format;
        session = &core->session;
        tapeRows = &session->tape();
        // The tape is restored after the pointers are taken but before the form exists, so the
        // form's first look shows the kept rows.
        if (kept != nullptr) session->Restore(*kept);
        dialogs = std::make_unique<platform::RecordingDialogs>();
        speech = std::make_unique<RecordingSpeech>();
        report = std::make_unique<RecordingReport>();
        router = std::make_unique<WindowRouter>(*report);
        clipboard = std::make_unique<platform::RecordingClipboard>();
        form = std::make_unique<ExpressionForm>(
            core->Services(*dialogs, *clipboard, *speech, *report, *router, keeping));
        // The router gets the form's address only once the form has been built.
        router->setMainWindow(form.get());
        form->show();
    }
    void close() {
        // The form goes first, then the router that holds its address; core and the recorders stay
        // until the next open() replaces them.
        form.reset();
        router.reset();
    }

    // Each lookup finds a child by object name and type, and gives null if none matches.
    QLineEdit* entry() { return form->findChild<QLineEdit*>(QStringLiteral("ExprText")); }
    QLabel* label(const char* name) { return form->findChild<QLabel*>(QString::fromLatin1(name)); }
    QTreeWidget* tape() { return form->findChild<QTreeWidget*>(QStringLiteral("ListView1")); }
    QTimer* timer(const char* name) { return form->findChild<QTimer*>(QString::fromLatin1(name)); }

    void type(const QString& keys) { QTest::keyClicks(entry(), keys); }
    void press(Qt::Key key) { QTest::keyClick(entry(), key); }
    void calculate(const QString& expression) {
        type(expression);
        press(Qt::Key_Return);
    }
    // Runs the result reveal to its end, tick by tick.
    void revealToEnd() {
        // Calls the timer slot directly instead of waiting for real ticks, and stops after 100
        // calls even if the timer stays active.
        for (int ticks = 0; timer("Timer1")->isActive() && ticks < 100; ++ticks) form->Timer1_Timer();
    }
    // Runs the tape rebuild to its end, tick by tick.
    int replayToEnd() {
        // Returns how many ticks the rebuild took, capped at 1000.
        int ticks = 0;
        while (timer("Timer2")->isActive() && ticks < 1000) {
            form->Timer2_Timer();
            ++ticks;
        }
        return ticks;
    }
    QStringList rows() {
        QStringList lines;
        const QStringList expressions = form->TapeExpressions();
        const QStringList results = form->TapeResults();
        // Pairs by index, so results must hold one entry per expression; expression "3+4" with
        // result text "7.00" gives "3+4|7.00".
        for (int i = 0; i < expressions.size(); ++i) lines << expressions[i] + QLatin1Char('|') + results[i];
        return lines;
    }
    static int countOf(const std::vector<std::string>& calls, const std::string& call) {
        // Counts exact matches only, giving 0 when the call never appears.
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

}  // namespace vantrell
