// Tape arithmetic without a window: what a row's texts mean and how totals and
// subtotals add up the figures the tape shows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/numbertext.h"

namespace vantrell {

// A row is a subtotal row exactly when its result text contains "St".
bool IsSubtotalText(std::string_view resultText);

// The 0-based index where the next subtotal's range starts: the newest earlier
// subtotal row, or the first row.
std::size_t SubtotalRangeStart(const std::vector<std::string>& resultTexts);

// Adds the result texts from `first` to the end, each read in the locale; texts
// that are not numbers (subtotal rows) add nothing.
double SumShownFigures(const std::vector<std::string>& resultTexts, std::size_t first,
                       const NumberLocale& locale);

// A row copied from the tape ("30337.86=30,337.86", "=St1=6") read back: the
// figure after its last '=' as the tape wrote it; nothing for text of another
// form (no expression holds '=').
std::optional<std::string> CopiedRowFigure(std::string_view text, const NumberLocale& locale);

// "St2=-0.25": the subtotal's number and the general text of its sum.
std::string SubtotalText(int number, double sum, const NumberLocale& locale);

// One row of the tape as it is shown: a calculation (its expression, value and
// tape text) or a subtotal (no expression, "St2=..." as its text).
struct TapeRow {
    std::string expression;
    double value = 0;
    std::string shown;
    bool subtotal = false;
    bool operator==(const TapeRow&) const = default;
};

// One row a rebuild owes: its expression (empty for a subtotal) and the figure
// it had, which it keeps if the expression no longer evaluates.
struct ReplayStep {
    std::string expression;
    double value = 0;
    bool operator==(const ReplayStep&) const = default;
};

// The whole tape as it is kept, undone and restored: its rows, the subtotals
// numbered so far, the rows a running rebuild still owes, and whether an
// accepted edit's rebuild is yet to begin.
struct TapeSnapshot {
    std::vector<TapeRow> rows;
    int subtotalCount = 0;
    std::vector<ReplayStep> owed;
    bool rebuildDue = false;
    bool operator==(const TapeSnapshot&) const = default;
};

// The tape's one home. The calculator's list, the report window and the
// command line read it; totals add the figures as shown.
class Tape {
public:
    const std::vector<TapeRow>& rows() const { return rows_; }
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    int subtotalCount() const { return subtotalCount_; }

    void AppendCalculation(std::string expression, double value, int decimals, const NumberLocale& locale);
    // Sums the rows since the newest earlier subtotal, appends the subtotal row
    // and returns its sum; nothing on an empty tape.
    std::optional<double> AppendSubtotal(const NumberLocale& locale);
    // The sum of every calculation row's shown figure.
    double GrandTotal(const NumberLocale& locale) const;
    void Remove(std::size_t index);
    // A new expression and its value for the row, shown at `decimals`; a
    // subtotal row becomes a calculation row.
    void Replace(std::size_t index, std::string expression, double value, int decimals,
                 const NumberLocale& locale);
    void Clear();
    // Writes every row again at `decimals`: calculation rows from their values,
    // subtotal rows (numbered from 1) from the figures now shown above them.
    // False when nothing changed.
    bool Reformat(int decimals, const NumberLocale& locale);

    // The rebuild: the rows' expressions and figures are queued (an empty
    // expression stands for a subtotal), the rows emptied, and each step hands
    // out the next queued row. A rebuild begun during another keeps the rows
    // that one still owes.
    void BeginReplay();
    std::optional<ReplayStep> NextReplayStep();
    bool replaying() const { return replaying_; }
    std::size_t pendingReplaySteps() const { return queue_.size() - next_; }
    void StopReplay();

    // The rows, the subtotal count and the owed rows (rebuildDue is the session's).
    TapeSnapshot Snapshot() const;
    void Restore(TapeSnapshot snapshot);

private:
    std::vector<TapeRow> rows_;
    int subtotalCount_ = 0;
    std::vector<ReplayStep> queue_;
    std::size_t next_ = 0;
    bool replaying_ = false;
};

}  // namespace vantrell
