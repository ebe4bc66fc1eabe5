// A long session against the tape: calculations, subtotals, deletes and
// in-place edits, with rebuilds that a second delete or edit sometimes
// interrupts, as hurried hands do. After every step (every rebuild tick
// included) the tape is held against a model kept here: the rows are the ones
// the user left, nothing lost and nothing doubled; each shown figure is the
// one its expression gives; every subtotal and the grand total equal a
// re-summation of the shown figures in tape order, read by a reader of its
// own. Prints the resident memory after the first sheet of calculations (the
// start, once the allocator has warmed up), the middle and the end.
//   tape_soak [CALCULATIONS [SEED]]   (default 10000 calculations, seed 15)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/expressionparser.h"
#include "engine/numbertext.h"
#include "soak_common.h"
#include "tape/tape.h"

namespace {

using vantrell::NumberLocale;
using vantrell::Tape;
using vantrell::soak::IndependentFigure;
using vantrell::soak::ResidentKb;

constexpr int kDecimals = 2;
constexpr int kSheet = 1000;  // calculations between two clears of the tape

[[noreturn]] void Fail(const std::string& what, long step) {
    std::fprintf(stderr, "tape_soak: step %ld: %s\n", step, what.c_str());
    std::exit(1);
}

class Session {
public:
    Session(unsigned seed, const NumberLocale& locale) : expressions_(seed), locale_(locale) {}

    // One random expression the parser accepts, and its value.
    std::pair<std::string, double> Expression() {
        for (;;) {
            std::string text = expressions_.Candidate();
            const auto result = parser_.Evaluate(text);
            if (const double* value = std::get_if<double>(&result)) return {text, *value};
        }
    }

    double Evaluate(const std::string& text) {
        const auto result = parser_.Evaluate(text);
        if (!std::holds_alternative<double>(result))
            Fail("a row's expression no longer evaluates: " + text, -1);
        return std::get<double>(result);
    }

    int Pick(int n) { return expressions_.Pick(n); }

private:
    vantrell::soak::RandomExpressions expressions_;
    NumberLocale locale_;
    vantrell::clsExpressionParser parser_;
};

// What the rows must be once every rebuild is done: an expression, or "" for a subtotal.
using Model = std::vector<std::string>;

class Soak {
public:
    Soak(unsigned seed, const NumberLocale& locale) : session_(seed, locale), locale_(locale) {}

    void Run(long calculations) {
        rss_.push_back(ResidentKb("VmRSS:"));
        while (calculations_ < calculations) {
            Step();
            if (calculations_ > 0 && calculations_ % kSheet == 0 && !tape_.replaying() &&
                sheetDone_ != calculations_) {
                sheetDone_ = calculations_;
                // The user clears the tape; its rows and their memory go.
                tape_.Clear();
                model_.clear();
                Check();
                if (calculations_ == calculations / 2 || calculations_ >= calculations) {
                    rss_.push_back(ResidentKb("VmRSS:"));
                }
                if (calculations_ == kSheet) rss_.front() = ResidentKb("VmRSS:");
            }
        }
        FinishReplay();
        if (rss_.size() < 3) rss_.push_back(ResidentKb("VmRSS:"));
    }

    void Report() const {
        std::printf("calculations: %ld, subtotals: %ld, deletes: %ld, edits: %ld\n", calculations_,
                    subtotals_, deletes_, edits_);
        std::printf("rebuilds: %ld begun, %ld interrupted by another, %ld ticks, every one completed\n",
                    rebuilds_, interrupted_, ticks_);
        std::printf("checks: %ld, largest tape: %zu rows, leading subtotals left out by a rebuild: %ld\n",
                    checks_, largest_, emptySubtotals_);
        std::printf("resident memory kB: start %ld, middle %ld, end %ld, peak %ld\n", rss_[0], rss_[1],
                    rss_[2], ResidentKb("VmHWM:"));
    }

    const std::vector<long>& rss() const { return rss_; }

private:
    void Step() {
        ++step_;
        const int roll = session_.Pick(1000);
        if (tape_.replaying()) {
            // Hurried hands: a delete or an edit now and then before the rebuild ends.
            if (roll < 1 && tape_.size() > 0) {
                ++interrupted_;
                session_.Pick(2) == 0 ? Delete() : Edit();
            } else {
                Tick();
            }
        } else if (roll < 900 || model_.empty()) {
            Calculate();
        } else if (roll < 960) {
            Subtotal();
        } else if (roll < 980) {
            Delete();
        } else {
            Edit();
        }
        Check();
    }

    void Calculate() {
        auto [text, value] = session_.Expression();
        tape_.AppendCalculation(text, value, kDecimals, locale_);
        model_.push_back(text);
        ++calculations_;
    }

    void Subtotal() {
        if (!tape_.AppendSubtotal(locale_)) Fail("a subtotal on a tape with rows gave nothing", step_);
        model_.emplace_back();
        ++subtotals_;
    }

    // Deletes or edits a row shown now; while a rebuild runs that is one of
    // the rows rebuilt so far, which are the model's first rows.
    std::size_t ShownRow() { return static_cast<std::size_t>(session_.Pick(static_cast<int>(tape_.size()))); }

    void Delete() {
        if (tape_.empty()) return;
        const std::size_t row = ShownRow();
        tape_.Remove(row);
        model_.erase(model_.begin() + static_cast<std::ptrdiff_t>(row));
        ++deletes_;
        if (tape_.empty() && !tape_.replaying()) {
            // The window clears the tape when its last row goes.
            tape_.Clear();
            return;
        }
        Begin();
    }

    void Edit() {
        if (tape_.empty()) return;
        const std::size_t row = ShownRow();
        std::string text = session_.Expression().first;
        tape_.Replace(row, text, session_.Evaluate(text), kDecimals, locale_);
        model_[row] = std::move(text);
        ++edits_;
        Begin();
    }

    void Begin() {
        tape_.BeginReplay();
        ++rebuilds_;
        if (tape_.pendingReplaySteps() != model_.size()) Fail("the rebuild did not queue every row", step_);
    }

    // One rebuild tick, as the window's timer runs it.
    void Tick() {
        const std::optional<vantrell::ReplayStep> next = tape_.NextReplayStep();
        ++ticks_;
        if (!next) {
            if (tape_.size() != model_.size()) Fail("a rebuild ended with rows missing", step_);
            return;
        }
        if (next->expression.empty()) {
            // A subtotal with no row before it sums nothing; the window's rebuild
            // leaves it out, as it never makes one on an empty tape.
            if (!tape_.AppendSubtotal(locale_)) {
                if (!tape_.empty() || model_.empty() || !model_.front().empty()) {
                    Fail("a subtotal was refused with rows before it", step_);
                }
                model_.erase(model_.begin());
                ++emptySubtotals_;
            }
        } else {
            tape_.AppendCalculation(next->expression, session_.Evaluate(next->expression), kDecimals,
                                    locale_);
        }
    }

    void FinishReplay() {
        while (tape_.replaying()) {
            Tick();
            Check();
        }
    }

    void Check() {
        ++checks_;
        const auto& rows = tape_.rows();
        largest_ = std::max(largest_, rows.size());
        // While a rebuild runs the rows are the model's first ones; after it, all of them.
        if (rows.size() > model_.size() || (!tape_.replaying() && rows.size() != model_.size())) {
            Fail("rows lost or doubled: " + std::to_string(rows.size()) + " shown, " +
                     std::to_string(model_.size()) + " expected",
                 step_);
        }
        double total = 0;
        double sinceSubtotal = 0;
        int subtotalNumber = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const vantrell::TapeRow& row = rows[i];
            if (model_[i].empty()) {
                ++subtotalNumber;
                const std::string expected = vantrell::SubtotalText(subtotalNumber, sinceSubtotal, locale_);
                if (!row.subtotal || row.shown != expected) {
                    Fail("row " + std::to_string(i) + " shows " + row.shown + ", expected " + expected,
                         step_);
                }
                // The next subtotal starts with this row, which adds nothing.
                sinceSubtotal = 0;
                continue;
            }
            if (row.subtotal || row.expression != model_[i]) {
                Fail("row " + std::to_string(i) + " is " + row.expression + ", expected " + model_[i], step_);
            }
            const std::optional<double> figure = IndependentFigure(row.shown, locale_);
            if (!figure) Fail("row " + std::to_string(i) + " shows no figure: " + row.shown, step_);
            total += *figure;
            sinceSubtotal += *figure;
        }
        const double grand = tape_.GrandTotal(locale_);
        if (!(grand == total || (std::isnan(grand) && std::isnan(total)))) {
            char text[128];
            std::snprintf(text, sizeof text, "grand total %.17g, re-summation %.17g", grand, total);
            Fail(text, step_);
        }
    }

    Session session_;
    NumberLocale locale_;
    Tape tape_;
    Model model_;
    std::vector<long> rss_;
    long step_ = 0, calculations_ = 0, subtotals_ = 0, deletes_ = 0, edits_ = 0;
    long rebuilds_ = 0, interrupted_ = 0, ticks_ = 0, checks_ = 0, sheetDone_ = -1, emptySubtotals_ = 0;
    std::size_t largest_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = vantrell::soak::ReadArguments(argc, argv, "tape_soak", 2 * kSheet);
    if (!arguments) return 2;
    // English and German separators, in turn: the reading must hold in both.
    const NumberLocale locales[] = {{".", ","}, {",", "."}};
    int status = 0;
    for (const NumberLocale& locale : locales) {
        std::printf("locale: decimal '%s', group '%s'\n", locale.decimal.c_str(), locale.group.c_str());
        Soak soak(arguments->seed, locale);
        soak.Run(arguments->calculations);
        soak.Report();
        const auto& rss = soak.rss();
        // Flat: the end no more than a tenth (and 512 kB) above the middle.
        if (rss[2] > rss[1] + std::max(512L, rss[1] / 10)) {
            std::printf("tape_soak: memory grew from %ld kB to %ld kB\n", rss[1], rss[2]);
            status = 1;
        }
    }
    return status;
}
