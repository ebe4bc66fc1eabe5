/*
 * Keeps the tape's rows and the arithmetic over their shown texts. Totals and subtotals read each
 * row's displayed figure back in the locale, so they add what the user sees rather than the stored
 * values. A subtotal's range runs from the newest earlier subtotal row. A rebuild moves every row
 * into a queue and empties the tape, and the caller pulls steps one at a time to append the new
 * results. Snapshots carry the steps still queued, so restoring one resumes an unfinished rebuild.
 */
#include "tape/tape.h"

#include <cmath>

#include "engine/expressionparser.h"

namespace vantrell {

namespace {

// The rules read the result texts in place, whether plain texts or the tape's
// rows: totals run after every calculation, so nothing is copied for them.
const std::string& ShownText(const std::string& text) { return text; }
const std::string& ShownText(const TapeRow& row) { return row.shown; }

template <typename Row>
std::size_t RangeStart(const std::vector<Row>& rows) {
    // Scans backwards and includes the subtotal row itself in the range, where it adds nothing.
    // For rows "5", "St1=5", "3", "4", the range starts at index 1 and sums to 7.
    for (std::size_t i = rows.size(); i-- > 0;) {
        if (IsSubtotalText(ShownText(rows[i]))) return i;
    }
    // With no subtotal yet, the range covers the whole tape.
    return 0;
}

template <typename Row>
double SumFrom(const std::vector<Row>& rows, std::size_t first, const NumberLocale& locale) {
    double sum = 0;
    for (std::size_t i = first; i < rows.size(); ++i) {
        if (auto value = ReadLocaleNumber(ShownText(rows[i]), locale)) sum += *value;
    }
    return sum;
}

}  // namespace

std::optional<std::string> CopiedRowFigure(std::string_view text, const NumberLocale& locale) {
    // rfind takes the last '=', so "=St1=6" yields "6". Spaces around the figure are trimmed
    // before it is checked.
    const std::size_t equals = text.rfind('=');
    if (equals == std::string_view::npos) return std::nullopt;
    std::string_view figure = text.substr(equals + 1);
    while (!figure.empty() && figure.front() == ' ') figure.remove_prefix(1);
    while (!figure.empty() && figure.back() == ' ') figure.remove_suffix(1);
    // The figure is returned as written, grouping included, only when it reads as a number in the
    // locale.
    if (figure.empty() || !ReadLocaleNumber(figure, locale)) return std::nullopt;
    return std::string(figure);
}

// Any text containing "St" counts, wherever it appears in the text.
bool IsSubtotalText(std::string_view resultText) { return resultText.find("St") != std::string_view::npos; }

std::size_t SubtotalRangeStart(const std::vector<std::string>& resultTexts) {
    return RangeStart(resultTexts);
}

double SumShownFigures(const std::vector<std::string>& resultTexts, std::size_t first,
                       const NumberLocale& locale) {
    return SumFrom(resultTexts, first, locale);
}

std::string SubtotalText(int number, double sum, const NumberLocale& locale) {
    // An infinite or NaN sum shows the overflow message instead of a figure.
    const std::string figure = std::isfinite(sum) ? GeneralText(sum, locale) : std::string(kOverflowMessage);
    return "St" + std::to_string(number) + "=" + figure;
}

void Tape::AppendCalculation(std::string expression, double value, int decimals, const NumberLocale& locale) {
    // The shown text is fixed here; a later change of decimals takes effect only through Reformat.
    rows_.push_back(TapeRow{std::move(expression), value, TapeText(value, decimals, locale), false});
}

std::optional<double> Tape::AppendSubtotal(const NumberLocale& locale) {
    // An empty tape gets no subtotal row, and the count does not advance.
    if (rows_.empty()) return std::nullopt;
    const double sum = SumFrom(rows_, RangeStart(rows_), locale);
    ++subtotalCount_;
    // Numbering continues from the last subtotal, and only Clear, Reformat or a rebuild resets it.
    rows_.push_back(TapeRow{std::string(), sum, SubtotalText(subtotalCount_, sum, locale), true});
    return sum;
}

double Tape::GrandTotal(const NumberLocale& locale) const { return SumFrom(rows_, 0, locale); }

void Tape::Remove(std::size_t index) {
    // An out-of-range index is ignored. Subtotal rows after the removed row keep their figures
    // until Reformat or a rebuild.
    if (index < rows_.size()) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Tape::Replace(std::size_t index, std::string expression, double value, int decimals,
                   const NumberLocale& locale) {
    if (index >= rows_.size()) return;
    rows_[index].expression = std::move(expression);
    rows_[index].value = value;
    rows_[index].shown = TapeText(value, decimals, locale);
    rows_[index].subtotal = false;
}

void Tape::Clear() {
    rows_.clear();
    subtotalCount_ = 0;
    StopReplay();
}

bool Tape::Reformat(int decimals, const NumberLocale& locale) {
    // In place: a kept tape of a thousand rows is reformatted at every start.
    bool changed = false;
    // Each subtotal is the sum of the figures newly shown since the previous one, so rounding at
    // the new decimals carries into it.
    double sinceSubtotal = 0;
    int number = 0;
    for (TapeRow& row : rows_) {
        double value = row.value;
        std::string shown;
        if (row.subtotal) {
            value = sinceSubtotal;
            shown = SubtotalText(++number, sinceSubtotal, locale);
            sinceSubtotal = 0;
        } else {
            shown = TapeText(row.value, decimals, locale);
            if (auto figure = ReadLocaleNumber(shown, locale)) sinceSubtotal += *figure;
        }
        // A row is rewritten only when its text or value differs, and the flag records whether any
        // row did.
        if (shown != row.shown || value != row.value) {
            row.shown = std::move(shown);
            row.value = value;
            changed = true;
        }
    }
    // Renumbering alone, as after a subtotal was removed, also counts as a change.
    if (number != subtotalCount_) {
        subtotalCount_ = number;
        changed = true;
    }
    return changed;
}

void Tape::BeginReplay() {
    std::vector<ReplayStep> queue;
    queue.reserve(rows_.size() + pendingReplaySteps());
    for (const TapeRow& row : rows_)
        queue.push_back(ReplayStep{row.subtotal ? std::string() : row.expression, row.value});
    // Steps a running rebuild has not yet handed out follow the current rows, so none is lost. The
    // queue must be built before rows_ is cleared.
    if (replaying_)
        queue.insert(queue.end(), queue_.begin() + static_cast<std::ptrdiff_t>(next_), queue_.end());
    queue_ = std::move(queue);
    next_ = 0;
    replaying_ = true;
    rows_.clear();
    subtotalCount_ = 0;
}

std::optional<ReplayStep> Tape::NextReplayStep() {
    if (!replaying_) return std::nullopt;
    // Reaching the end stops the replay, so replaying() turns false on the call that returns
    // nothing.
    if (next_ >= queue_.size()) {
        StopReplay();
        return std::nullopt;
    }
    return queue_[next_++];
}

TapeSnapshot Tape::Snapshot() const {
    TapeSnapshot snapshot;
    snapshot.rows = rows_;
    snapshot.subtotalCount = subtotalCount_;
    // Only steps not yet handed out are saved; those already replayed are among the rows.
    if (replaying_) snapshot.owed.assign(queue_.begin() + static_cast<std::ptrdiff_t>(next_), queue_.end());
    return snapshot;
}

void Tape::Restore(TapeSnapshot snapshot) {
    rows_ = std::move(snapshot.rows);
    subtotalCount_ = snapshot.subtotalCount;
    queue_ = std::move(snapshot.owed);
    next_ = 0;
    // An empty owed list means no rebuild was running, so none resumes.
    replaying_ = !queue_.empty();
}

void Tape::StopReplay() {
    queue_.clear();
    next_ = 0;
    replaying_ = false;
}

}  // namespace vantrell
