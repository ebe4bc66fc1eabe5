// A long session at the calculator window, driven as a user drives it:
// expressions typed into the entry and entered, subtotals, deletes and in-place
// edits answered Yes, the rebuild each delete or edit starts run one tick at a
// time, and now and then a delete, an edit or a calculation arriving before a
// rebuild has ended, as hurried hands do. After every step (every tick
// included) the window is held against a model kept here: the list shows
// exactly the rows the user left (during a rebuild, the first of them); each
// figure is the one its expression gives at the shown decimals, worked out by
// an evaluator and a rounding of this program's own; every subtotal and the
// grand total in Label5 equal a re-summation of the shown figures in tape
// order. Prints the resident memory after the first sheet of calculations (the
// start, once the allocator has warmed up), the middle and the end.
//   window_soak [CALCULATIONS [SEED]]   (default 10000 calculations, seed 15)
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../calculator/formfixture.h"
#include "platform/recording_sound.h"
#include "soak_common.h"
#include "speech/form2.h"
#include "speech/report.h"
#include "speech/speech.h"

namespace {

using vantrell::FormFixture;
using vantrell::NumberLocale;
using vantrell::TapeButton;
using vantrell::TapeRow;
using vantrell::platform::MessageAnswer;
using vantrell::soak::IndependentFigure;
using vantrell::soak::ResidentKb;

constexpr int kSheet = 1000;  // calculations between two clears of the tape
// Hurried hands act soon after the delete or edit that began a rebuild, or
// else seldom: chances per thousand steps.
constexpr int kHurriedTicks = 5;
constexpr int kHurriedEarly = 20;
constexpr int kHurriedLater = 1;
// Rebuild ticks between two turns of the event loop.
constexpr int kTicksPerTurn = 50;

// The window's questions, as it asks them.
// The delete question names the row (counted from 1) and its texts; the clear
// question the number of rows.
std::string DeleteQuestion(int row, const QTreeWidgetItem& item) {
    const std::string expression = item.text(0).toStdString();
    const std::string figure = item.text(1).toStdString();
    return "删除第 " + std::to_string(row + 1) + " 行（" +
           (expression.empty() ? figure : expression + " = " + figure) + "），总计结果将更新，确定吗？";
}
std::string ClearQuestion(std::size_t rows) {
    if (rows == 0) return "清空纪录，全部数据将丢失，继续吗?";
    return "清空纪录（共 " + std::to_string(rows) + " 行），全部数据将丢失，继续吗?";
}
constexpr const char* kEditQuestion = "总计数据将更新，确定吗？";

// The calculator's expression language as the random expressions use it:
// + and - bind looser than *, / and ^, which share one level and go left to
// right; a sign belongs to one number or bracket; SIN and COS take degrees
// with the calculator's own pi. Written apart from the engine, so that a
// shown figure is checked against a value the program did not compute.
class Evaluator {
public:
    std::optional<double> operator()(std::string_view text) {
        text_ = text;
        at_ = 0;
        ok_ = true;
        const double value = Sum();
        if (!ok_ || at_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    static constexpr double kRadiansPerDegree = 3.14159265358979 / 180;

    bool At(char c) const { return at_ < text_.size() && text_[at_] == c; }
    double Refuse() {
        ok_ = false;
        return 0;
    }
    double Finite(double value) { return std::isfinite(value) ? value : Refuse(); }

    double Sum() {
        double value = Term();
        while (ok_ && (At('+') || At('-'))) {
            const char op = text_[at_++];
            const double right = Term();
            value = Finite(op == '+' ? value + right : value - right);
        }
        return value;
    }
    double Term() {
        double value = Signed();
        while (ok_ && (At('*') || At('/') || At('^'))) {
            const char op = text_[at_++];
            const double right = Signed();
            if (op == '*') {
                value = Finite(value * right);
            } else if (op == '/') {
                value = right == 0 ? Refuse() : Finite(value / right);
            } else {
                value = Finite(std::pow(value, right));
            }
        }
        return value;
    }
    double Signed() {
        double sign = 1;
        if (At('-')) {
            sign = -1;
            ++at_;
        } else if (At('+')) {
            ++at_;
        }
        return sign * Primary();
    }
    double Bracketed() {
        if (!At('(')) return Refuse();
        ++at_;
        const double value = Sum();
        if (!At(')')) return Refuse();
        ++at_;
        return value;
    }
    double Primary() {
        if (at_ >= text_.size()) return Refuse();
        if (At('(')) return Bracketed();
        const char first = text_[at_];
        if (first >= '0' && first <= '9') {
            double value = 0;
            const auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + text_.size(), value,
                                                      std::chars_format::fixed);
            if (error != std::errc()) return Refuse();
            at_ = static_cast<std::size_t>(end - text_.data());
            return value;
        }
        const std::size_t start = at_;
        while (at_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[at_]))) ++at_;
        std::string name(text_.substr(start, at_ - start));
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const double x = Bracketed();
        if (!ok_) return 0;
        if (name == "SIN") return Finite(std::sin(x * kRadiansPerDegree));
        if (name == "COS") return Finite(std::cos(x * kRadiansPerDegree));
        if (name == "SQR") return x < 0 ? Refuse() : std::sqrt(x);
        return Refuse();
    }

    std::string_view text_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// Significant digits and the power of ten of the first: 2.675 is {"2675", 0}.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal ReadScientific(const char* text) {
    Decimal decimal;
    const char* p = text;
    for (; *p != '\0' && *p != 'e'; ++p) {
        if (*p != '.') decimal.digits += *p;
    }
    if (*p == 'e') decimal.exponent = std::atoi(p + 1);
    return decimal;
}

// The calculator's rounding to a fixed number of decimals, an exact half away
// from zero, worked out here from printf and to_chars: the value's decimal to
// 15 significant digits while every shown digit lies within them, else the
// shortest decimal that reads back as the value.
std::string ShownFigure(double value, int decimals, const NumberLocale& locale, bool grouped) {
    const double magnitude = std::fabs(value);
    char text[64];
    std::snprintf(text, sizeof text, "%.14e", magnitude);
    Decimal decimal = ReadScientific(text);
    if (decimal.exponent + 1 + decimals > 15) {
        const auto end =
            std::to_chars(text, text + sizeof text - 1, magnitude, std::chars_format::scientific).ptr;
        *end = '\0';
        decimal = ReadScientific(text);
    }
    // The value in units of the last shown decimal, as a digit string.
    const int keep = decimal.exponent + 1 + decimals;
    std::string units = "0";
    if (keep >= 0) {
        units = decimal.digits.substr(0, static_cast<std::size_t>(keep));
        units.resize(static_cast<std::size_t>(keep), '0');
        const bool up = static_cast<std::size_t>(keep) < decimal.digits.size() &&
                        decimal.digits[static_cast<std::size_t>(keep)] >= '5';
        if (up) {
            std::size_t i = units.size();
            while (i > 0 && units[i - 1] == '9') units[--i] = '0';
            if (i == 0) {
                units.insert(units.begin(), '1');
            } else {
                ++units[i - 1];
            }
        }
        if (units.empty()) units = "0";
    }
    units.erase(0, std::min(units.find_first_not_of('0'), units.size() - 1));
    if (units.size() < static_cast<std::size_t>(decimals) + 1)
        units.insert(0, static_cast<std::size_t>(decimals) + 1 - units.size(), '0');
    const std::string whole = units.substr(0, units.size() - static_cast<std::size_t>(decimals));
    std::string shown = value < 0 && units.find_first_not_of('0') != std::string::npos ? "-" : "";
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (grouped && i > 0 && (whole.size() - i) % 3 == 0) shown += locale.group;
        shown += whole[i];
    }
    if (decimals > 0) shown += locale.decimal + units.substr(whole.size());
    return shown;
}

// A sum as a subtotal shows it, 15 significant digits, read back.
double FifteenDigits(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.14e", value);
    return std::strtod(text, nullptr);
}

// Keeps the reveal's and the rebuild's timers from firing on their own: the
// soak gives their ticks one at a time, and a tick it did not give would leave
// its model behind. The window's other timers run as they would. Counts the
// times the list is painted.
class EventWatch : public QObject {
public:
    explicit EventWatch(FormFixture& window)
        : reveal_(window.timer("Timer1")),
          rebuild_(window.timer("Timer2")),
          list_(window.tape()->viewport()) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~EventWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == list_) ++paints;
        return event->type() == QEvent::Timer && (watched == reveal_ || watched == rebuild_);
    }

    long paints = 0;

private:
    QObject* reveal_;
    QObject* rebuild_;
    QObject* list_;
};

// One row the user left: a calculation or a subtotal.
struct Row {
    std::string expression;  // "" for a subtotal
    QString expressionText;
    std::string figure;  // a calculation's figure as it must be shown
    QString figureText;
    double value = 0;  // that figure read back by the reader here
    bool subtotal = false;
};

class WindowSoak {
public:
    WindowSoak(FormFixture& window, QTreeWidget* reportList, const EventWatch& events, unsigned seed)
        : w_(window),
          events_(events),
          list_(window.tape()),
          reportList_(reportList),
          total_(window.label("Label5")),
          result_(window.label("lblResult")),
          reveal_(window.timer("Timer1")),
          rebuild_(window.timer("Timer2")),
          expressions_(seed) {}

    void Run(long calculations) {
        lastTotal_ = total_->text();
        long nextSheet = kSheet;
        while (calculations_ < calculations) {
            Step();
            if (rebuilding_ || calculations_ < nextSheet) continue;
            nextSheet += kSheet;
            ++step_;
            Clear();
            Settle(false);
            Check();
            if (rssStart_ < 0) rssStart_ = ResidentKb("VmRSS:");
            if (rssMiddle_ < 0 && calculations_ >= calculations / 2) rssMiddle_ = ResidentKb("VmRSS:");
        }
        while (rebuilding_) {
            ++step_;
            Tick();
            Settle(true);
            Check();
        }
        rssEnd_ = ResidentKb("VmRSS:");
        if (begun_ != completed_ + interrupted_ + clearedDuring_) {
            Fail(std::to_string(begun_) + " rebuilds begun, " + std::to_string(completed_) + " completed, " +
                 std::to_string(interrupted_) + " begun again and " + std::to_string(clearedDuring_) +
                 " ended by clearing the tape");
        }
    }

    // Flat: the end no more than a tenth (and 512 kB) above the middle.
    bool MemoryFlat() const { return rssEnd_ <= rssMiddle_ + std::max(512L, rssMiddle_ / 10); }

    void Report() const {
        std::printf(
            "calculations: %ld (%ld typed during a rebuild), subtotals: %ld, deletes: %ld, edits: %ld\n",
            calculations_, typedDuringRebuild_, subtotals_, deletes_, edits_);
        std::printf(
            "rebuilds: %ld begun, %ld interrupted by another, %ld ended by clearing the tape, %ld ticks, "
            "%ld completed\n",
            begun_, interrupted_, clearedDuring_, ticks_, completed_);
        std::printf(
            "checks: %ld, largest tape: %zu rows, results revealed: %ld, leading subtotals left out: %ld\n",
            checks_, largest_, reveals_, leadingSubtotals_);
        std::printf("the list was painted %ld times\n", events_.paints);
        std::printf("resident memory kB: start %ld, middle %ld, end %ld, peak %ld\n", rssStart_, rssMiddle_,
                    rssEnd_, ResidentKb("VmHWM:"));
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        std::fprintf(stderr, "window_soak: step %ld (%s): %s\n", step_, action_.c_str(), what.c_str());
        std::exit(1);
    }

    int Pick(int n) { return expressions_.Pick(n); }
    int shown() const { return rebuilding_ ? shownCount_ : static_cast<int>(rows_.size()); }
    QTreeWidgetItem* item(int row) { return list_->topLevelItem(row); }

    void Step() {
        ++step_;
        bool ticked = false;
        const int roll = Pick(1000);
        if (rebuilding_) {
            const int chance = ticksSinceBegin_ < kHurriedTicks ? kHurriedEarly : kHurriedLater;
            if (roll < chance && shownCount_ > 0) {
                switch (Pick(10)) {
                    case 0:
                    case 1:
                    case 2:
                    case 3:
                        Delete();
                        break;
                    case 4:
                    case 5:
                    case 6:
                        Edit();
                        break;
                    case 7:
                    case 8:
                        Calculate();
                        break;
                    default:
                        Subtotal();
                        break;
                }
            } else {
                Tick();
                ticked = true;
            }
        } else if (roll < 900 || rows_.empty()) {
            Calculate();
        } else if (roll < 960) {
            Subtotal();
        } else if (roll < 980) {
            Delete();
        } else {
            Edit();
        }
        Settle(ticked);
        Check();
    }

    // Between two of the user's actions the event loop runs until it is idle
    // (an accepted edit's rebuild starts from a zero timer, and the window is
    // painted). Between two ticks it runs now and then: painting every tick
    // would make the soak many times longer and show nothing the checks need.
    void Settle(bool ticked) {
        if (!ticked || ticks_ % kTicksPerTurn == 0) {
            QAbstractEventDispatcher* events = QCoreApplication::eventDispatcher();
            for (int round = 0; round < 100 && events->processEvents(QEventLoop::AllEvents); ++round) {
            }
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Clicks the tape strip's button, or presses its key in the entry.
    void TapeCommand(TapeButton button, Qt::Key key) {
        if (Pick(2) == 0) {
            w_.press(key);
        } else {
            const QString name = QStringLiteral("lblListGroup_%1").arg(static_cast<int>(button));
            QTest::mouseClick(w_.form->findChild<QLabel*>(name), Qt::LeftButton);
        }
    }

    Row MakeRow(const std::string& expression, double value) {
        Row row;
        row.expression = expression;
        row.expressionText = QString::fromStdString(expression);
        row.figure = ShownFigure(value, w_.format->DecimalPlaces, w_.locale, true);
        row.figureText = QString::fromStdString(row.figure);
        const std::optional<double> read = IndependentFigure(row.figure, w_.locale);
        if (!read) Fail("this soak cannot read its own figure " + row.figure);
        row.value = *read;
        return row;
    }

    std::pair<std::string, double> NewExpression() {
        for (;;) {
            std::string text = expressions_.Candidate();
            if (const std::optional<double> value = evaluate_(text)) return {text, *value};
        }
    }

    void Calculate() {
        auto [text, value] = NewExpression();
        action_ = "calculation " + text;
        w_.calculate(QString::fromStdString(text));
        Row row = MakeRow(text, value);
        if (rebuilding_) ++typedDuringRebuild_;
        // Entered mid-rebuild, it goes after every row: the rebuild ends at once.
        FinishedByCommand();
        rows_.push_back(std::move(row));
        if (Pick(4) == 0) Reveal(value);
        ++calculations_;
    }

    // A calculation or a subtotal given during a rebuild finishes it at once,
    // as the ticks would have.
    void FinishedByCommand() {
        if (!rebuilding_) return;
        while (shownCount_ < static_cast<int>(rows_.size())) {
            if (rows_[static_cast<std::size_t>(shownCount_)].subtotal && shownCount_ == 0) {
                rows_.erase(rows_.begin());
                ++leadingSubtotals_;
                continue;
            }
            ++shownCount_;
        }
        totalStale_ = false;
        rebuilding_ = false;
        ++completed_;
    }

    // The result appears a character a tick, at the shown decimals.
    void Reveal(double value) {
        for (int ticks = 0; reveal_->isActive(); ++ticks) {
            if (ticks > 100) Fail("the result reveal does not end");
            w_.form->Timer1_Timer();
        }
        const QString expected =
            QString::fromStdString(ShownFigure(value, w_.format->DecimalPlaces, w_.locale, false));
        if (result_->text() != expected) {
            Fail("the result shows " + result_->text().toStdString() + ", expected " +
                 expected.toStdString());
        }
        ++reveals_;
    }

    void Subtotal() {
        action_ = "subtotal";
        TapeCommand(TapeButton::Subtotal, Qt::Key_F10);
        FinishedByCommand();
        // A subtotal on an empty list is nothing.
        if (rows_.empty()) return;
        Row row;
        row.subtotal = true;
        rows_.push_back(std::move(row));
        ++subtotals_;
    }

    void Delete() {
        if (shown() == 0) return;
        const int row = Pick(shown());
        action_ = "delete of row " + std::to_string(row) + (rebuilding_ ? " during a rebuild" : "");
        list_->setCurrentItem(item(row));
        w_.dialogs->AnswerNext(MessageAnswer::Yes);
        questions_.push_back(DeleteQuestion(row, *item(row)));
        rows_.erase(rows_.begin() + row);
        // With no row left, shown or owed, the window offers to clear the tape.
        const bool last = rows_.empty();
        if (last) {
            w_.dialogs->AnswerNext(MessageAnswer::Ok);
            questions_.push_back(ClearQuestion(0));
        }
        TapeCommand(TapeButton::DeleteOne, Qt::Key_F11);
        ++deletes_;
        if (last) {
            if (rebuilding_) ++clearedDuring_;
            rebuilding_ = false;
        } else {
            Begin();
        }
    }

    void Edit() {
        if (shown() == 0) return;
        const int row = Pick(shown());
        std::pair<std::string, double> next = NewExpression();
        while (next.first == rows_[static_cast<std::size_t>(row)].expression) next = NewExpression();
        action_ = "edit of row " + std::to_string(row) + " to " + next.first +
                  (rebuilding_ ? " during a rebuild" : "");
        list_->setCurrentItem(item(row));
        list_->setFocus();
        const QModelIndex index = list_->model()->index(row, 0);
        list_->edit(index);
        auto* editor = qobject_cast<QLineEdit*>(list_->indexWidget(index));
        if (editor == nullptr) Fail("no editor opened on the row");
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromStdString(next.first));
        w_.dialogs->AnswerNext(MessageAnswer::Yes);
        questions_.push_back(kEditQuestion);
        QTest::keyClick(editor, Qt::Key_Return);
        rows_[static_cast<std::size_t>(row)] = MakeRow(next.first, next.second);
        ++edits_;
        Begin();
    }

    void Begin() {
        if (rebuilding_) ++interrupted_;
        ++begun_;
        rebuilding_ = true;
        shownCount_ = 0;
        ticksSinceBegin_ = 0;
        // Until a calculation comes back the total from before stays.
        if (!totalStale_) staleTotal_ = lastTotal_;
        totalStale_ = true;
    }

    void Tick() {
        action_ = "rebuild tick " + std::to_string(ticksSinceBegin_ + 1);
        w_.form->Timer2_Timer();
        ++ticks_;
        ++ticksSinceBegin_;
        if (shownCount_ == static_cast<int>(rows_.size())) {
            rebuilding_ = false;
            ++completed_;
        } else if (rows_[static_cast<std::size_t>(shownCount_)].subtotal && shownCount_ == 0) {
            // A subtotal with nothing before it sums nothing; the window
            // never makes one on an empty list.
            rows_.erase(rows_.begin());
            ++leadingSubtotals_;
        } else {
            if (!rows_[static_cast<std::size_t>(shownCount_)].subtotal) totalStale_ = false;
            ++shownCount_;
        }
    }

    void Clear() {
        action_ = "clearing the tape for a new sheet";
        w_.dialogs->AnswerNext(MessageAnswer::Ok);
        questions_.push_back(ClearQuestion(rows_.size()));
        TapeCommand(TapeButton::ClearAll, Qt::Key_F12);
        rows_.clear();
    }

    void Check() {
        ++checks_;
        CheckQuestions();
        CheckState();
        const int count = shown();
        if (list_->topLevelItemCount() != count || static_cast<int>(w_.tapeRows->size()) != count) {
            Fail("rows lost or doubled: the list shows " + std::to_string(list_->topLevelItemCount()) +
                 ", the tape holds " + std::to_string(w_.tapeRows->size()) + ", expected " +
                 std::to_string(count) + " of " + std::to_string(rows_.size()));
        }
        largest_ = std::max(largest_, static_cast<std::size_t>(count));
        const std::vector<TapeRow>& tapeRows = w_.tapeRows->rows();
        double total = 0;
        double sinceSubtotal = 0;
        int subtotalNumber = 0;
        for (int i = 0; i < count; ++i) {
            const Row& expected = rows_[static_cast<std::size_t>(i)];
            const QTreeWidgetItem* shownRow = item(i);
            const TapeRow& kept = tapeRows[static_cast<std::size_t>(i)];
            if (expected.subtotal) {
                ++subtotalNumber;
                CheckSubtotal(i, subtotalNumber, sinceSubtotal, shownRow->text(1).toStdString());
                if (!shownRow->text(0).isEmpty() || kept.shown != shownRow->text(1).toStdString())
                    Fail("row " + std::to_string(i) + ": the subtotal's list and tape texts differ");
                CheckReportRow(i, kept);
                sinceSubtotal = 0;
                continue;
            }
            if (shownRow->text(0) != expected.expressionText || shownRow->text(1) != expected.figureText ||
                kept.expression != expected.expression || kept.shown != expected.figure) {
                Fail("row " + std::to_string(i) + " shows " + shownRow->text(0).toStdString() + " = " +
                     shownRow->text(1).toStdString() + " (the tape holds " + kept.expression + " = " +
                     kept.shown + "), expected " + expected.expression + " = " + expected.figure);
            }
            CheckReportRow(i, kept);
            total += expected.value;
            sinceSubtotal += expected.value;
        }
        if (reportList_->topLevelItemCount() != count) {
            Fail("the report holds " + std::to_string(reportList_->topLevelItemCount()) + " rows, the list " +
                 std::to_string(count));
        }
        CheckTotal(count, total);
        w_.speech->calls.clear();
        w_.report->calls.clear();
    }

    void CheckState() {
        if (w_.form->replaying() != rebuilding_) {
            Fail(rebuilding_ ? "the rebuild ended early or never began" : "a rebuild runs that should not");
        }
        // In the program the timer gives the ticks; a rebuild without it would never end.
        if (rebuild_->isActive() != rebuilding_) {
            Fail(rebuilding_ ? "the rebuild's timer stopped" : "the rebuild's timer runs on");
        }
    }

    void CheckQuestions() {
        const auto& asked = w_.dialogs->shown();
        bool same = asked.size() == questions_.size();
        for (std::size_t i = 0; same && i < asked.size(); ++i) same = asked[i].text == questions_[i];
        if (!same) {
            std::string text = "the window asked";
            for (const auto& box : asked) text += " [" + box.text + "]";
            text += ", expected";
            for (const std::string& question : questions_) text += " [" + question + "]";
            Fail(text);
        }
        w_.dialogs->Clear();
        questions_.clear();
    }

    void CheckSubtotal(int row, int number, double sum, const std::string& shownText) {
        const std::string prefix = "St" + std::to_string(number) + "=";
        const std::optional<double> figure =
            shownText.rfind(prefix, 0) == 0 ? IndependentFigure(shownText.substr(prefix.size()), w_.locale)
                                            : std::nullopt;
        if (!figure || *figure != FifteenDigits(sum)) {
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.14e", sum);
            Fail("row " + std::to_string(row) + " shows " + shownText + ", expected " + prefix + " " +
                 expected);
        }
    }

    // The report window shows every tape row, numbered from 1.
    void CheckReportRow(int index, const TapeRow& kept) {
        const QTreeWidgetItem* row = reportList_->topLevelItem(index);
        if (row == nullptr || row->text(0) != QString::number(index + 1) ||
            row->text(1).toStdString() != kept.expression || row->text(2).toStdString() != kept.shown) {
            Fail("the report's row " + std::to_string(index + 1) + " differs from the tape");
        }
    }

    // Label5, at the shown decimals without grouping; an emptied tape shows nothing or zero.
    void CheckTotal(int count, double total) {
        const QString shownTotal = total_->text();
        if (rebuilding_ && totalStale_) {
            if (shownTotal != staleTotal_) {
                Fail("before a calculation came back the total shows " + shownTotal.toStdString() +
                     ", expected the earlier " + staleTotal_.toStdString());
            }
        } else if (count == 0) {
            const std::optional<double> figure = IndependentFigure(shownTotal.toStdString(), w_.locale);
            if (!shownTotal.isEmpty() && figure != 0.0)
                Fail("an empty tape's total shows " + shownTotal.toStdString());
        } else {
            const std::string expected = ShownFigure(total, w_.format->DecimalPlaces, w_.locale, false);
            if (shownTotal.toStdString() != expected)
                Fail("the total shows " + shownTotal.toStdString() + ", the shown figures add to " +
                     expected);
        }
        lastTotal_ = shownTotal;
    }

    FormFixture& w_;
    const EventWatch& events_;
    QTreeWidget* list_;
    QTreeWidget* reportList_;
    QLabel* total_;
    QLabel* result_;
    QTimer* reveal_;
    QTimer* rebuild_;
    vantrell::soak::RandomExpressions expressions_;
    Evaluator evaluate_;
    // What the rows must be once every rebuild is done.
    std::vector<Row> rows_;
    bool rebuilding_ = false;
    int shownCount_ = 0;
    int ticksSinceBegin_ = 0;
    bool totalStale_ = false;
    QString staleTotal_;
    QString lastTotal_;
    std::vector<std::string> questions_;
    std::string action_ = "start";
    long rssStart_ = -1, rssMiddle_ = -1, rssEnd_ = -1;
    long step_ = 0, calculations_ = 0, typedDuringRebuild_ = 0, subtotals_ = 0, deletes_ = 0, edits_ = 0;
    long begun_ = 0, interrupted_ = 0, completed_ = 0, ticks_ = 0, checks_ = 0, reveals_ = 0;
    long leadingSubtotals_ = 0, clearedDuring_ = 0;
    std::size_t largest_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = vantrell::soak::ReadArguments(argc, argv, "window_soak", 2 * kSheet);
    if (!arguments) return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The readers and printf here take a point, whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");

    FormFixture window;
    window.open();
    // The real report window, following the session as in the program; its voice is silent.
    vantrell::platform::RecordingSound silence;
    vantrell::Speech voice(*window.dialogs, silence, window.session->tape(), *window.format, window.locale);
    vantrell::Report report(*window.session, voice);
    report.Attach(*window.form);
    auto* reportList = report.form().findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    const EventWatch events(window);
    WindowSoak soak(window, reportList, events, arguments->seed);
    soak.Run(arguments->calculations);
    soak.Report();
    if (!soak.MemoryFlat()) {
        std::printf("window_soak: resident memory grew more than a tenth from the middle to the end\n");
        return 1;
    }
    window.close();
    return 0;
}
