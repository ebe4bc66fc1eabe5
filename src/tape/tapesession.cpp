#include "tape/tapesession.h"

#include <algorithm>

#include "calculator/numberformat.h"

namespace vantrell {

TapeSession::TapeSession(clsExpressionParser& parser, const NumberLocale& locale, const NumberFormat& format)
    : parser_(parser), locale_(locale), format_(format) {}

void TapeSession::AddObserver(TapeObserver& observer) { observers_.push_back(&observer); }

void TapeSession::RemoveObserver(TapeObserver& observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

template <typename Call>
void TapeSession::Tell(Call call) {
    // A copy: an observer may go away while it is told.
    const std::vector<TapeObserver*> observers = observers_;
    for (TapeObserver* observer : observers) call(*observer);
}

double TapeSession::GrandTotal() const { return tape_.GrandTotal(locale_); }

void TapeSession::RecomputeTotal() {
    lastSum_ = tape_.GrandTotal(locale_);
    lastSumIsSubtotal_ = false;
    Tell([](TapeObserver& o) { o.TotalChanged(); });
}

TapeCalculation TapeSession::Calculate(const std::string& expression) {
    TapeCalculation result = parser_.Evaluate(expression);
    if (const double* value = std::get_if<double>(&result)) {
        FinishRebuild();
        Remember();
        tape_.AppendCalculation(expression, *value, format_.DecimalPlaces, locale_);
        Tell([index = tape_.size() - 1](TapeObserver& o) { o.RowAppended(index); });
        RecomputeTotal();
        Keep();
    }
    return result;
}

void TapeSession::AppendSubtotalRow() {
    lastSum_ = tape_.AppendSubtotal(locale_).value_or(0);
    lastSumIsSubtotal_ = true;
    Tell([index = tape_.size() - 1](TapeObserver& o) { o.RowAppended(index); });
    Tell([](TapeObserver& o) { o.TotalChanged(); });
}

std::optional<double> TapeSession::Subtotal() {
    FinishRebuild();
    if (tape_.empty()) return std::nullopt;
    Remember();
    AppendSubtotalRow();
    Keep();
    return lastSum_;
}

DeleteOutcome TapeSession::Delete(std::size_t index) {
    if (index >= tape_.size()) return DeleteOutcome::NotDone;
    Remember();
    tape_.Remove(index);
    Tell([index](TapeObserver& o) { o.RowRemoved(index); });
    // Rows a rebuild still owes are not gone: only with none of them left is
    // the tape empty.
    if (tape_.empty() && tape_.pendingReplaySteps() == 0 && !rebuildDue_) {
        // Nothing is left to total, whatever the user answers to clearing.
        RecomputeTotal();
        Keep();
        return DeleteOutcome::Emptied;
    }
    rebuildDue_ = true;
    BeginDueRebuild();
    return DeleteOutcome::Rebuilding;
}

TapeCalculation TapeSession::Edit(std::size_t index, const std::string& text) {
    if (index >= tape_.size()) return EngineError{0, std::string()};
    TapeCalculation result = parser_.Evaluate(text);
    if (const double* value = std::get_if<double>(&result)) {
        Remember();
        tape_.Replace(index, text, *value, format_.DecimalPlaces, locale_);
        rebuildDue_ = true;
        Tell([index](TapeObserver& o) { o.RowReplaced(index); });
        Keep();
    }
    return result;
}

void TapeSession::BeginDueRebuild() {
    if (!rebuildDue_) return;
    rebuildDue_ = false;
    tape_.BeginReplay();
    Tell([](TapeObserver& o) { o.RowsReset(); });
    Keep();
}

void TapeSession::Clear() {
    Remember();
    rebuildDue_ = false;
    tape_.Clear();
    lastSum_ = 0;
    lastSumIsSubtotal_ = false;
    Tell([](TapeObserver& o) { o.RowsReset(); });
    Tell([](TapeObserver& o) { o.TotalChanged(); });
    Keep();
}

bool TapeSession::Reformat() {
    Tape reformatted = tape_;
    if (!reformatted.Reformat(format_.DecimalPlaces, locale_)) return false;
    tape_ = std::move(reformatted);
    Tell([](TapeObserver& o) { o.RowsReset(); });
    RecomputeTotal();
    Keep();
    return true;
}

RebuildStep TapeSession::Step() {
    const std::optional<ReplayStep> step = tape_.NextReplayStep();
    if (!step) {
        // Only subtotals were left: the tape is empty now, and so is its total.
        if (tape_.empty()) RecomputeTotal();
        Keep();
        return RebuildStep{true, std::nullopt};
    }
    RebuildStep outcome;
    if (step->expression.empty()) {
        // A subtotal over nothing is left out: there is nothing before it.
        if (!tape_.empty()) AppendSubtotalRow();
        return outcome;
    }
    // A row that no longer evaluates (its constant was deleted since) keeps
    // the figure it had: a rebuild never drops a figure from the tape.
    const TapeCalculation result = parser_.Evaluate(step->expression);
    double value = step->value;
    if (const double* now = std::get_if<double>(&result)) {
        value = *now;
    } else {
        outcome.error = std::get<EngineError>(result);
    }
    tape_.AppendCalculation(step->expression, value, format_.DecimalPlaces, locale_);
    Tell([index = tape_.size() - 1](TapeObserver& o) { o.RowAppended(index); });
    RecomputeTotal();
    return outcome;
}

TapeSnapshot TapeSession::Snapshot() const {
    TapeSnapshot snapshot = tape_.Snapshot();
    snapshot.rebuildDue = rebuildDue_;
    return snapshot;
}

// The owed rows are evaluated at once, as FinishedTape() does; the views are
// told once, with the whole tape.
void TapeSession::FinishRebuild() {
    if (!replaying()) return;
    tape_ = FinishedTape();
    rebuildDue_ = false;
    Tell([](TapeObserver& o) { o.RowsReset(); });
    RecomputeTotal();
}

void TapeSession::BeginUndoGroup() {
    if (undoGroups_++ == 0) groupRemembered_ = false;
}

void TapeSession::EndUndoGroup() {
    if (undoGroups_ > 0) --undoGroups_;
}

void TapeSession::Remember() {
    if (undoGroups_ > 0) {
        if (groupRemembered_) return;
        groupRemembered_ = true;
    }
    undo_.push_back(Snapshot());
    if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
    redo_.clear();
}

void TapeSession::Reinstate(TapeSnapshot snapshot) {
    rebuildDue_ = snapshot.rebuildDue;
    tape_.Restore(std::move(snapshot));
    // Rows come back with their figures, shown at the decimals in force now.
    tape_.Reformat(format_.DecimalPlaces, locale_);
    lastSum_ = tape_.GrandTotal(locale_);
    lastSumIsSubtotal_ = false;
    Tell([](TapeObserver& o) { o.RowsReset(); });
    Tell([](TapeObserver& o) { o.TotalChanged(); });
}

bool TapeSession::Undo() {
    if (undo_.empty()) return false;
    redo_.push_back(Snapshot());
    TapeSnapshot earlier = std::move(undo_.back());
    undo_.pop_back();
    Reinstate(std::move(earlier));
    Keep();
    return true;
}

bool TapeSession::Redo() {
    if (redo_.empty()) return false;
    undo_.push_back(Snapshot());
    TapeSnapshot later = std::move(redo_.back());
    redo_.pop_back();
    Reinstate(std::move(later));
    Keep();
    return true;
}

void TapeSession::Restore(TapeSnapshot snapshot) {
    undo_.clear();
    redo_.clear();
    Reinstate(std::move(snapshot));
    // Nothing is left open at start-up: an edit's rebuild that was due begins now.
    BeginDueRebuild();
}

Tape TapeSession::FinishedTape() const {
    Tape finished = tape_;
    if (rebuildDue_) finished.BeginReplay();
    while (const std::optional<ReplayStep> step = finished.NextReplayStep()) {
        if (step->expression.empty()) {
            if (!finished.empty()) finished.AppendSubtotal(locale_);
            continue;
        }
        const TapeCalculation result = parser_.Evaluate(step->expression);
        const double* now = std::get_if<double>(&result);
        finished.AppendCalculation(step->expression, now != nullptr ? *now : step->value,
                                   format_.DecimalPlaces, locale_);
    }
    return finished;
}

void TapeSession::Keep() {
    if (keeper_) keeper_(Snapshot());
}

}  // namespace vantrell
