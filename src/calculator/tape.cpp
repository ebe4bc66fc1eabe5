/*
 * Keeps the tape's rows and adds them up by the texts they show, not by their stored values: a
 * subtotal sums the shown figures since the newest subtotal row, and the grand total sums them
 * all. A replay moves every row's expression into a queue, empties the tape, and hands the
 * expressions back one at a time until the queue runs out. Clearing also ends any replay.
 */
#include "calculator/tape.h"

#include <cmath>

#include "engine/expressionparser.h"

namespace vantrell {

bool IsSubtotalText(std::string_view resultText) { return resultText.find("St") != std::string_view::npos; }

std::size_t SubtotalRangeStart(const std::vector<std::string>& resultTexts) {
    // The walk goes backwards from the last row. For {"1","St1=1","2","3"} it returns 1, so the
    // range starts at that subtotal row itself. With no subtotal row it returns 0.
    for (std::size_t i = resultTexts.size(); i-- > 0;) {
        if (IsSubtotalText(resultTexts[i])) return i;
    }
    return 0;
}

double SumShownFigures(const std::vector<std::string>& resultTexts, std::size_t first,
                       const NumberLocale& locale) {
    double sum = 0;
    for (std::size_t i = first; i < resultTexts.size(); ++i) {
        // A text that ReadLocaleNumber cannot read is skipped.
        if (auto value = ReadLocaleNumber(resultTexts[i], locale)) sum += *value;
    }
    return sum;
}

std::string SubtotalText(int number, double sum, const NumberLocale& locale) {
    const std::string figure = std::isfinite(sum) ? GeneralText(sum, locale) : std::string(kOverflowMessage);
    return "St" + std::to_string(number) + "=" + figure;
}

}  // namespace vantrell

namespace vantrell {
namespace {

std::vector<std::string> ShownTexts(const std::vector<TapeRow>& rows) {
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    for (const TapeRow& row : rows) texts.push_back(row.shown);
    return texts;
}

}  // namespace

void Tape::AppendCalculation(std::string expression, double value, int decimals, const NumberLocale& locale) {
    // The shown text is made now with the current decimals. Totals add this text, so a later
    // change of decimals does not alter rows already on the tape.
    rows_.push_back(TapeRow{std::move(expression), value, TapeText(value, decimals, locale), false});
}

std::optional<double> Tape::AppendSubtotal(const NumberLocale& locale) {
    // An empty tape gives no subtotal and leaves the counter as it is.
    if (rows_.empty()) return std::nullopt;
    const std::vector<std::string> texts = ShownTexts(rows_);
    const double sum = SumShownFigures(texts, SubtotalRangeStart(texts), locale);
    // The counter rises before the text is made, so the first subtotal reads St1. Only Clear and
    // BeginReplay reset it.
    ++subtotalCount_;
    rows_.push_back(TapeRow{std::string(), sum, SubtotalText(subtotalCount_, sum, locale), true});
    return sum;
}

double Tape::GrandTotal(const NumberLocale& locale) const {
    return SumShownFigures(ShownTexts(rows_), 0, locale);
}

void Tape::Remove(std::size_t index) {
    if (index < rows_.size()) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Tape::Replace(std::size_t index, std::string expression) {
    if (index >= rows_.size()) return;
    rows_[index].expression = std::move(expression);
    // Only the expression and the subtotal flag change here. The row's value and shown text stay
    // as they were.
    rows_[index].subtotal = false;
}

void Tape::Clear() {
    rows_.clear();
    subtotalCount_ = 0;
    StopReplay();
}

void Tape::BeginReplay() {
    std::vector<std::string> queue;
    queue.reserve(rows_.size() + pendingReplaySteps());
    for (const TapeRow& row : rows_) queue.push_back(row.subtotal ? std::string() : row.expression);
    // If a replay is already running, the steps not yet handed out are queued after the current
    // rows, so starting again keeps them. A subtotal row queues an empty step.
    if (replaying_)
        queue.insert(queue.end(), queue_.begin() + static_cast<std::ptrdiff_t>(next_), queue_.end());
    queue_ = std::move(queue);
    next_ = 0;
    replaying_ = true;
    // The rows are emptied so the replayed steps can rebuild them.
    rows_.clear();
    subtotalCount_ = 0;
}

std::optional<std::string> Tape::NextReplayStep() {
    if (!replaying_) return std::nullopt;
    // Once the queue is used up, the replay ends and gives nullopt, the same answer as when no
    // replay is running.
    if (next_ >= queue_.size()) {
        StopReplay();
        return std::nullopt;
    }
    return queue_[next_++];
}

void Tape::StopReplay() {
    queue_.clear();
    next_ = 0;
    replaying_ = false;
}

}  // namespace vantrell
