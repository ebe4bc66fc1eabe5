// A typist's hands at the real window, for a long while: a seeded stream of
// keys at 50 to 250 ms a key, typed into whatever has the keyboard and never
// waiting for a box. Figures, slips and their corrections, error boxes typed
// over and boxes answered, subtotals, deletes, clearing, undo and redo, pasted
// columns (some with a bad line, then its correction typed), in-place edits,
// and restarts of the window over the tape its session kept. After every step,
// once the window is at rest, the tape, the list and the total are held against
// a model of what the typist meant, kept here apart from the window's code: the
// rows in the order they were typed, with undo and redo stacks of row lists of
// its own, figures worked out in whole cents. No figure may be invented, lost
// or moved. Every box the window shows is counted and its question read.
// It runs on an X display under openbox (tests/platform/on_openbox.sh), where
// the keyboard goes where a desktop sends it.
//   typist_soak [STEPS [SEED]]   (default 1000 steps, seed 15)
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../calculator/realboxes.h"
#include "soak_common.h"

namespace {

using vantrell::RealBoxesWindow;
using vantrell::Typist;
using vantrell::soak::ResidentKb;

// As deep as the window's undo goes: older steps fall off the bottom.
constexpr std::size_t kUndoDepth = 200;
// A sheet longer than this is cleared, so that rebuilds stay a typist's wait.
constexpr std::size_t kLongestSheet = 36;

// A row as the typist meant it: an expression and its figure in cents, or a subtotal.
struct Row {
    std::string expression;
    long long cents = 0;
    bool subtotal = false;
};
using Rows = std::vector<Row>;

// 1234567 cents as the tape shows them: "12,345.67".
std::string TapeFigure(long long cents) {
    const bool negative = cents < 0;
    const long long magnitude = negative ? -cents : cents;
    const std::string whole = std::to_string(magnitude / 100);
    std::string shown = negative ? "-" : "";
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) shown += ',';
        shown += whole[i];
    }
    const long long fraction = magnitude % 100;
    shown += '.';
    shown += static_cast<char>('0' + fraction / 10);
    shown += static_cast<char>('0' + fraction % 10);
    return shown;
}

// A sum as a subtotal names it: no grouping, no trailing zeros ("52.6", "155").
std::string PlainFigure(long long cents) {
    if (cents == 0) return "0";
    const bool negative = cents < 0;
    const long long magnitude = negative ? -cents : cents;
    std::string shown = (negative ? "-" : "") + std::to_string(magnitude / 100);
    const long long fraction = magnitude % 100;
    if (fraction != 0) {
        shown += '.';
        shown += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) shown += static_cast<char>('0' + fraction % 10);
    }
    return shown;
}

// What the typist meant the tape to hold, and the steps undo and redo walk.
class Intent {
public:
    const Rows& rows() const { return rows_; }

    void Calculate(const Row& row) { Command(With(rows_, row)); }
    // A pasted column's rows come and go as one step.
    void Column(const Rows& column) {
        if (column.empty()) return;
        Rows after = rows_;
        after.insert(after.end(), column.begin(), column.end());
        Command(std::move(after));
    }
    void Subtotal() {
        if (rows_.empty()) return;
        Command(With(rows_, Row{std::string(), 0, true}));
    }
    void DeleteNewest() {
        Rows after = rows_;
        after.pop_back();
        Command(std::move(after));
    }
    void Edit(std::size_t index, const Row& row) {
        Rows after = rows_;
        after[index] = row;
        Command(std::move(after));
    }
    void Clear() { Command(Rows{}); }
    void Undo() { Walk(undo_, redo_); }
    void Redo() { Walk(redo_, undo_); }
    // A window opened again remembers nothing to undo.
    void Restart() {
        undo_.clear();
        redo_.clear();
    }

    // Each row as "expression|figure"; a subtotal sums the figures since the one before.
    QStringList Shown() const {
        QStringList shown;
        long long sinceSubtotal = 0;
        int subtotals = 0;
        for (const Row& row : rows_) {
            if (row.subtotal) {
                shown << QString::fromStdString("|St" + std::to_string(++subtotals) + "=" +
                                                PlainFigure(sinceSubtotal));
                sinceSubtotal = 0;
            } else {
                shown << QString::fromStdString(row.expression + "|" + TapeFigure(row.cents));
                sinceSubtotal += row.cents;
            }
        }
        return shown;
    }
    // The total label: the calculations' sum without grouping, nothing on an empty tape.
    QString Total() const {
        if (rows_.empty()) return QString();
        long long sum = 0;
        for (const Row& row : rows_) sum += row.subtotal ? 0 : row.cents;
        const bool negative = sum < 0;
        const long long magnitude = negative ? -sum : sum;
        char text[48];
        std::snprintf(text, sizeof text, "%s%lld.%02lld", negative ? "-" : "", magnitude / 100,
                      magnitude % 100);
        return QString::fromLatin1(text);
    }

private:
    static Rows With(Rows rows, const Row& row) {
        rows.push_back(row);
        return rows;
    }
    void Command(Rows after) {
        undo_.push_back(rows_);
        if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
        redo_.clear();
        rows_ = std::move(after);
    }
    void Walk(std::vector<Rows>& from, std::vector<Rows>& to) {
        if (from.empty()) return;
        to.push_back(rows_);
        rows_ = std::move(from.back());
        from.pop_back();
    }

    Rows rows_;
    std::vector<Rows> undo_;
    std::vector<Rows> redo_;
};

// Every message box the window shows, read as it shows.
class BoxCounter : public QObject {
public:
    BoxCounter() { qApp->installEventFilter(this); }
    ~BoxCounter() override { qApp->removeEventFilter(this); }
    BoxCounter(const BoxCounter&) = delete;
    BoxCounter& operator=(const BoxCounter&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) texts << box->text();
        }
        return false;
    }
    QStringList texts;
};

// The boxes a step should bring up: an exact question, or the start of a message.
struct Box {
    QString text;
    bool wholeText = true;
};

class TypistSoak {
public:
    TypistSoak(unsigned seed, long steps)
        : random_(seed), paces_(seed * 7919U + 1), steps_(steps), started_(std::chrono::steady_clock::now()) {
        Open(std::make_unique<RealBoxesWindow>(QStringList{}));
    }

    void Run() {
        for (step_ = 1; step_ <= steps_; ++step_) {
            Step();
            if (step_ == std::max(1L, steps_ / 10)) rssStart_ = ResidentKb("VmRSS:");
            if (step_ == steps_ / 2) rssMiddle_ = ResidentKb("VmRSS:");
            if (step_ % 100 == 0) {
                std::printf("step %ld: %ld keys, %ld boxes, %zu rows on the tape, resident %ld kB, %.0f s\n",
                            step_, keys_, boxes_, intent_.rows().size(), ResidentKb("VmRSS:"), Seconds());
                std::fflush(stdout);
            }
        }
        rssEnd_ = ResidentKb("VmRSS:");
    }

    void Report() const {
        std::printf("steps: %ld, keys: %ld, boxes: %ld, rows typed: %ld, largest tape: %zu rows\n", steps_,
                    keys_, boxes_, rowsTyped_, largest_);
        std::printf(
            "figures: %ld, errors typed over: %ld, errors closed by Enter: %ld, subtotals: %ld, deletes: "
            "%ld, "
            "delete questions refused: %ld, slips on F11: %ld\n",
            counts_[kFigure], counts_[kErrorTypedOver], counts_[kErrorClosed], counts_[kSubtotal],
            counts_[kDelete], counts_[kDeleteRefused], counts_[kDeleteSlip]);
        std::printf(
            "clears refused: %ld, clears: %ld, slips on F12: %ld, undo/redo: %ld, pasted columns: %ld (%ld "
            "with a "
            "bad line), edits: %ld, restarts: %ld, keys during a rebuild: %ld steps\n",
            counts_[kClearRefused], counts_[kClear], counts_[kClearSlip], counts_[kUndoRedo], counts_[kPaste],
            badColumns_, counts_[kEdit], counts_[kRestart], typedDuringRebuild_);
        std::printf("resident memory kB: start %ld, middle %ld, end %ld, peak %ld; %.0f s\n", rssStart_,
                    rssMiddle_, rssEnd_, ResidentKb("VmHWM:"), Seconds());
    }

    bool MemoryFlat() const { return rssEnd_ <= rssMiddle_ + std::max(2048L, rssMiddle_ / 10); }

private:
    enum Action {
        kFigure,
        kErrorTypedOver,
        kErrorClosed,
        kSubtotal,
        kDelete,
        kDeleteRefused,
        kDeleteSlip,
        kClearRefused,
        kClear,
        kClearSlip,
        kUndoRedo,
        kPaste,
        kEdit,
        kRestart,
        kActions
    };
    static constexpr const char* kNames[kActions] = {
        "a figure and Enter",
        "a bad expression, Enter, the next figure typed over its box, Enter",
        "a bad expression, Enter, Enter alone, a figure over it, Enter",
        "F10",
        "F11 and Y",
        "F11 and N",
        "F11, then figures and Enter (a slip)",
        "F12 and Esc",
        "F12 and Enter",
        "F12, then figures and Enter (a slip)",
        "undo and redo",
        "a pasted column",
        "an in-place edit",
        "a restart",
    };
    static constexpr int kWeights[kActions] = {22, 8, 6, 6, 7, 3, 4, 3, 2, 3, 10, 10, 8, 3};

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool Chance(int percent) { return Pick(100) < percent; }
    double Seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    }

    Action Choose() {
        if (intent_.rows().size() > kLongestSheet) return kClear;
        int total = 0;
        for (int weight : kWeights) total += weight;
        int pick = Pick(total);
        for (int action = 0; action < kActions; ++action) {
            if (pick < kWeights[action]) return static_cast<Action>(action);
            pick -= kWeights[action];
        }
        return kFigure;
    }

    // A figure's text and its value in cents: whole, with one or two
    // decimals, a sum, a difference or a product.
    Row Figure() {
        const auto number = [this](long long& cents) {
            const int whole = Pick(Chance(70) ? 1000 : 100000);
            cents = whole * 100LL;
            std::string text = std::to_string(whole);
            if (Chance(40)) {
                const int tenths = Pick(10);
                text += "." + std::to_string(tenths);
                cents += tenths * 10;
                if (Chance(60)) {
                    const int hundredths = Pick(10);
                    text += std::to_string(hundredths);
                    cents += hundredths;
                }
            }
            return text;
        };
        long long a = 0;
        long long b = 0;
        switch (Pick(6)) {
            case 0: {
                std::string text = number(a);
                text += "+" + number(b);
                return Row{text, a + b, false};
            }
            case 1: {
                std::string text = number(a);
                text += "-" + number(b);
                return Row{text, a - b, false};
            }
            case 2: {
                const int x = Pick(1000);
                const int y = Pick(100);
                return Row{std::to_string(x) + "*" + std::to_string(y), x * y * 100LL, false};
            }
            default: {
                std::string text = number(a);
                return Row{text, a, false};
            }
        }
    }

    // Expressions the calculator cannot work out.
    std::string Bad() {
        const std::string n = std::to_string(1 + Pick(999));
        switch (Pick(5)) {
            case 0:
                return n + "+";
            case 1:
                return n + "*";
            case 2:
                return "(" + n;
            case 3:
                return n + "**";
            default:
                return n + "*/" + std::to_string(1 + Pick(99));
        }
    }

    // The figure's keys, now and then with a wrong last key taken back.
    QString Keys(const Row& row) {
        QString keys = QString::fromStdString(row.expression);
        if (Chance(15)) keys += QString::number(Pick(10)) + QStringLiteral("\b");
        return keys;
    }

    void Step() {
        const Action action = Choose();
        action_ = kNames[action];
        expectedBoxes_.clear();
        ++counts_[action];
        QString script;
        bool rebuilds = false;
        switch (action) {
            case kFigure: {
                const Row row = Figure();
                script = Keys(row) + "\n";
                Calculate(row);
                break;
            }
            case kErrorTypedOver:
            case kErrorClosed: {
                const Row row = Figure();
                script = QString::fromStdString(Bad()) + "\n";
                if (action == kErrorClosed) script += "\n";
                script += Keys(row) + "\n";
                expectedBoxes_.push_back({QString(), false});
                Calculate(row);
                break;
            }
            case kSubtotal:
                script = QStringLiteral("{F10}");
                intent_.Subtotal();
                break;
            case kDelete:
            case kDeleteRefused:
            case kDeleteSlip:
                if (intent_.rows().empty()) {
                    script = Keys(Calculate(Figure())) + "\n";
                    action_ = kNames[kFigure];
                    break;
                }
                SelectNewest();
                expectedBoxes_.push_back({DeleteQuestion(), true});
                script = QStringLiteral("{F11}");
                if (action == kDeleteRefused) {
                    script += QStringLiteral("n");
                } else if (action == kDeleteSlip) {
                    script += Keys(Calculate(Figure())) + "\n";
                } else if (intent_.rows().size() == 1) {
                    // The only row gone, the window offers to clear what is left: nothing.
                    script += QStringLiteral("y");
                    intent_.DeleteNewest();
                    expectedBoxes_.push_back({QStringLiteral("清空纪录，全部数据将丢失，继续吗?"), true});
                    if (Chance(50)) {
                        script += QStringLiteral("\n");
                        intent_.Clear();
                    } else {
                        script += QStringLiteral("\x1b");
                    }
                } else {
                    script += QStringLiteral("y");
                    intent_.DeleteNewest();
                    rebuilds = true;
                    // Typed on at once, during the rebuild the delete began.
                    if (Chance(40)) {
                        script += Keys(Calculate(Figure())) + "\n";
                    } else if (Chance(15)) {
                        script += QStringLiteral("{F10}");
                        intent_.Subtotal();
                    }
                }
                break;
            case kClearRefused:
            case kClear:
            case kClearSlip:
                expectedBoxes_.push_back({ClearQuestion(intent_.rows().size()), true});
                script = QStringLiteral("{F12}");
                if (action == kClearRefused) {
                    script += QStringLiteral("\x1b");
                } else if (action == kClear) {
                    script += QStringLiteral("\n");
                    intent_.Clear();
                } else {
                    script += Keys(Calculate(Figure())) + "\n";
                }
                break;
            case kUndoRedo: {
                const int presses = 1 + Pick(3);
                for (int i = 0; i < presses; ++i) {
                    if (Chance(65)) {
                        script += QStringLiteral("{^Z}");
                        intent_.Undo();
                    } else {
                        script += QStringLiteral("{^Y}");
                        intent_.Redo();
                    }
                }
                break;
            }
            case kPaste:
                script = Paste();
                break;
            case kEdit:
                rebuilds = OpenEditor(script);
                if (!rebuilds) {
                    script = Keys(Calculate(Figure())) + "\n";
                    action_ = kNames[kFigure];
                }
                break;
            case kRestart:
                Restart();
                break;
            case kActions:
                break;
        }
        script_ = script;
        if (trace_) std::fprintf(stderr, "step %ld (%s): %s\n", step_, action_, Readable(script).c_str());
        Type(script, rebuilds);
        Check();
        previous_ = std::string(action_) + ", keys \"" + Readable(script) + "\"";
    }

    const Row& Calculate(const Row& row) {
        intent_.Calculate(row);
        ++rowsTyped_;
        lastRow_ = row;
        return lastRow_;
    }

    // A column of 2 to 6 lines, now and then with one bad line: its box is
    // typed over at once, or closed with Enter first, and the correction and
    // the lines below it are entered together.
    QString Paste() {
        const int lines = 2 + Pick(5);
        const int bad = Chance(40) ? Pick(lines) : -1;
        QStringList column;
        Rows before;
        Rows after;
        for (int i = 0; i < lines; ++i) {
            if (i == bad) {
                column << QString::fromStdString(Bad());
                continue;
            }
            const Row row = Figure();
            column << QString::fromStdString(row.expression);
            (bad >= 0 && i > bad ? after : before).push_back(row);
        }
        rowsTyped_ += static_cast<long>(before.size() + after.size());
        QGuiApplication::clipboard()->setText(column.join(QLatin1Char('\n')) +
                                              (Chance(30) ? QStringLiteral("\n") : QString()));
        intent_.Column(before);
        QString script = QStringLiteral("{^V}");
        if (bad < 0) return script;
        ++badColumns_;
        expectedBoxes_.push_back({QStringLiteral("第 %1 行：").arg(bad + 1), false});
        const Row correction = Figure();
        ++rowsTyped_;
        if (Chance(50)) script += QStringLiteral("\n");
        script += Keys(correction) + "\n";
        after.insert(after.begin(), correction);
        intent_.Column(after);
        return script;
    }

    // Opens the in-place editor on a calculation row as a double-click does;
    // the script types the new expression over it, Enter and Y.
    bool OpenEditor(QString& script) {
        std::vector<int> calculations;
        for (std::size_t i = 0; i < intent_.rows().size(); ++i) {
            if (!intent_.rows()[i].subtotal) calculations.push_back(static_cast<int>(i));
        }
        if (calculations.empty()) return false;
        const int index = calculations[static_cast<std::size_t>(Pick(static_cast<int>(calculations.size())))];
        QTreeWidget* list = window_->list;
        QTreeWidgetItem* item = list->topLevelItem(index);
        if (item == nullptr) Fail("the list has no row " + std::to_string(index + 1) + " to edit");
        list->setCurrentItem(item);
        list->setFocus();
        list->editItem(item, 0);
        QLineEdit* editor = nullptr;
        for (int wait = 0; wait < 200 && editor == nullptr; ++wait) {
            for (QLineEdit* open : list->findChildren<QLineEdit*>()) {
                if (open->isVisible()) editor = open;
            }
            if (editor == nullptr) QTest::qWait(5);
        }
        if (editor == nullptr) Fail("no editor opened on row " + std::to_string(index + 1));
        editor->selectAll();
        const Row row = Figure();
        ++rowsTyped_;
        script = Keys(row) + "\ny";
        expectedBoxes_.push_back({QStringLiteral("总计数据将更新，确定吗？"), true});
        intent_.Edit(static_cast<std::size_t>(index), row);
        if (Chance(30)) script += Keys(Calculate(Figure())) + "\n";
        return true;
    }

    // The window the typist works in is the active one, as on a desktop: a
    // box that closes gives the keyboard back to the control that had it.
    void Open(std::unique_ptr<RealBoxesWindow> window) {
        window_ = std::move(window);
        window_->form.activateWindow();
        if (!QTest::qWaitForWindowActive(&window_->form)) Fail("the window did not become active");
    }

    // The typist puts the newest row under the cursor before F11.
    void SelectNewest() {
        QTreeWidget* list = window_->list;
        if (list->topLevelItemCount() == 0) Fail("the list shows no row to select");
        list->setCurrentItem(list->topLevelItem(list->topLevelItemCount() - 1));
    }

    QString DeleteQuestion() const {
        const Row& newest = intent_.rows().back();
        const QStringList shown = intent_.Shown();
        const QString figure = shown.back().section(QLatin1Char('|'), 1);
        const QString texts =
            newest.subtotal ? figure
                            : QString::fromStdString(newest.expression) + QStringLiteral(" = ") + figure;
        return QStringLiteral("删除第 %1 行（%2），总计结果将更新，确定吗？").arg(shown.size()).arg(texts);
    }
    static QString ClearQuestion(std::size_t rows) {
        if (rows == 0) return QStringLiteral("清空纪录，全部数据将丢失，继续吗?");
        return QStringLiteral("清空纪录（共 %1 行），全部数据将丢失，继续吗?").arg(rows);
    }

    // The session's kept tape survives the window; the new one starts with no history.
    void Restart() {
        const vantrell::TapeSnapshot kept = window_->core.session.Snapshot();
        window_.reset();
        QApplication::processEvents();
        Open(std::make_unique<RealBoxesWindow>(kept));
        intent_.Restart();
    }

    void Type(const QString& script, bool rebuilds) {
        BoxCounter boxes;
        std::unique_ptr<Typist> typist;
        if (!script.isEmpty()) {
            typist = std::make_unique<Typist>(window_->form, script, [this] {
                return std::uniform_int_distribution<int>(50, 250)(paces_);
            });
            keys_ += static_cast<long>(typist->keys());
        }
        bool sawRebuild = false;
        // At rest: every key handled, no box up, no rebuild running, for 300 ms.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        auto restSince = std::chrono::steady_clock::now();
        bool resting = false;
        for (;;) {
            QTest::qWait(10);
            const bool rebuilding = window_->core.session.replaying() || !window_->rebuilt();
            if (rebuilding && typist && !typist->done()) sawRebuild = true;
            const bool atRest =
                (!typist || typist->done()) && QApplication::activeModalWidget() == nullptr && !rebuilding;
            const auto now = std::chrono::steady_clock::now();
            if (!atRest) {
                resting = false;
            } else if (!resting) {
                resting = true;
                restSince = now;
            } else if (now - restSince >= std::chrono::milliseconds(300)) {
                break;
            }
            if (now > deadline) {
                QWidget* box = QApplication::activeModalWidget();
                auto* message = qobject_cast<QMessageBox*>(box);
                Fail(std::string("the window did not come to rest within 60 s") +
                     (message != nullptr ? ": a box stays up, " + message->text().toStdString()
                      : box != nullptr   ? ": a modal window stays up"
                                         : ""));
            }
        }
        if (rebuilds && sawRebuild) ++typedDuringRebuild_;
        boxes_ += boxes.texts.size();
        shownBoxes_ = boxes.texts;
    }

    void Check() {
        const QStringList expected = intent_.Shown();
        const QStringList rows = window_->rows();
        if (rows != expected) Fail("the tape differs from what was typed");
        QStringList listed;
        for (int i = 0; i < window_->list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = window_->list->topLevelItem(i);
            listed << item->text(0) + QLatin1Char('|') + item->text(1);
        }
        if (listed != rows) Fail("the list differs from the tape: " + Join(listed));
        if (!window_->entry->text().isEmpty())
            Fail("keys are left in the entry: \"" + window_->entry->text().toStdString() + "\"");
        // An empty tape's total shows nothing, or the 0 a new window starts with.
        const bool emptyTotal = intent_.rows().empty() && window_->total() == QStringLiteral("0");
        if (window_->total() != intent_.Total() && !emptyTotal) {
            Fail("the total shows \"" + window_->total().toStdString() + "\", the rows add to \"" +
                 intent_.Total().toStdString() + "\"");
        }
        bool sameBoxes = shownBoxes_.size() == static_cast<qsizetype>(expectedBoxes_.size());
        for (std::size_t i = 0; sameBoxes && i < expectedBoxes_.size(); ++i) {
            const Box& box = expectedBoxes_[i];
            const QString& shown = shownBoxes_[static_cast<qsizetype>(i)];
            sameBoxes = box.wholeText ? shown == box.text : shown.startsWith(box.text);
        }
        if (!sameBoxes) {
            std::string wanted;
            for (const Box& box : expectedBoxes_)
                wanted += " [" + (box.text.isEmpty() ? std::string("an error") : box.text.toStdString()) +
                          (box.wholeText ? "" : "…") + "]";
            Fail("the boxes shown were" + Join(shownBoxes_, " [", "]") + ", expected" + wanted);
        }
        largest_ = std::max(largest_, intent_.rows().size());
    }

    static std::string Join(const QStringList& texts, const char* before = " ", const char* after = "") {
        std::string joined;
        for (const QString& text : texts) joined += before + text.toStdString() + after;
        return joined.empty() ? " (none)" : joined;
    }

    // The keys as the typist pressed them, readable on one line.
    static std::string Readable(const QString& script) {
        QString text = script;
        text.replace(QLatin1Char('\n'), QStringLiteral("⏎"));
        text.replace(QLatin1Char('\x1b'), QStringLiteral("{Esc}"));
        text.replace(QLatin1Char('\b'), QStringLiteral("{BS}"));
        return text.toStdString();
    }

    [[noreturn]] void Fail(const std::string& what) const {
        std::fprintf(stderr,
                     "typist_soak: step %ld (%s), keys \"%s\": %s\n  the step before: %s\n  expected:%s\n"
                     "  the tape:%s\n  the entry: \"%s\"\n",
                     step_, action_, Readable(script_).c_str(), what.c_str(), previous_.c_str(),
                     Join(intent_.Shown()).c_str(), Join(window_->rows()).c_str(),
                     window_->entry->text().toStdString().c_str());
        std::exit(1);
    }

    std::mt19937 random_;
    std::mt19937 paces_;
    long steps_;
    std::chrono::steady_clock::time_point started_;
    std::unique_ptr<RealBoxesWindow> window_;
    Intent intent_;
    Row lastRow_;
    const char* action_ = "start";
    QString script_;
    std::string previous_ = "none";
    // TYPIST_SOAK_TRACE=1 writes each step's keys as they are typed.
    const bool trace_ = !qEnvironmentVariableIsEmpty("TYPIST_SOAK_TRACE");
    std::vector<Box> expectedBoxes_;
    QStringList shownBoxes_;
    long step_ = 0, keys_ = 0, boxes_ = 0, rowsTyped_ = 0, badColumns_ = 0, typedDuringRebuild_ = 0;
    long counts_[kActions] = {};
    long rssStart_ = -1, rssMiddle_ = -1, rssEnd_ = -1;
    std::size_t largest_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // Steps, not calculations: a step is a few seconds of typing.
    const auto arguments = vantrell::soak::ReadArguments(argc, argv, "typist_soak", 10);
    if (!arguments) return 2;
    const long steps = argc > 1 ? arguments->calculations : 1000;
    QApplication application(argc, argv);
    // Offscreen no window is ever active: after a box closes, no control has
    // the keyboard, and a person's next keys would be lost to the soak, not to
    // the window. The soak runs where a window manager gives the keyboard back.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        std::fprintf(stderr, "typist_soak: needs a desktop (run it under tests/platform/on_openbox.sh)\n");
        return 2;
    }
    std::setlocale(LC_NUMERIC, "C");
    TypistSoak soak(arguments->seed, steps);
    soak.Run();
    soak.Report();
    if (!soak.MemoryFlat()) {
        std::printf("typist_soak: resident memory grew more than a tenth from the middle to the end\n");
        return 1;
    }
    return 0;
}
