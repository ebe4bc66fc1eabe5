// The tape's rules in one place: calculate, subtotal, delete, edit, clear, the
// rebuild that follows a delete or an edit, and undo. Windows are views: they
// ask the session to act and redraw from what it tells them.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/expressionparser.h"
#include "tape/tape.h"

namespace vantrell {

struct NumberFormat;

// What a view hears. Rows are read back from the session's tape.
class TapeObserver {
public:
    virtual ~TapeObserver() = default;
    virtual void RowAppended(std::size_t index) = 0;
    virtual void RowRemoved(std::size_t index) = 0;
    virtual void RowReplaced(std::size_t index) = 0;
    // Any row may differ: a rebuild began, the tape was cleared, undone or restored.
    virtual void RowsReset() = 0;
    // The grand total, or after a subtotal the subtotal's sum, changed.
    virtual void TotalChanged() = 0;
};

// How one command ended: the value, or the engine's error with nothing changed.
using TapeCalculation = std::variant<double, EngineError>;

enum class DeleteOutcome {
    NotDone,     // no such row
    Rebuilding,  // the remaining rows are being recalculated
    Emptied,     // no row is left: the caller offers to clear the tape
};

// One step of the rebuild: whether it is over, and the error of a row whose
// expression no longer evaluates (it keeps the figure it had).
struct RebuildStep {
    bool finished = false;
    std::optional<EngineError> error;
};

class TapeSession {
public:
    static constexpr std::size_t kUndoDepth = 200;

    TapeSession(clsExpressionParser& parser, const NumberLocale& locale, const NumberFormat& format);

    const Tape& tape() const { return tape_; }
    void AddObserver(TapeObserver& observer);
    void RemoveObserver(TapeObserver& observer);
    // Called with the whole state after every command and at the end of a
    // rebuild; a rebuild cut short is owed again by the state kept before it.
    void SetKeeper(std::function<void(const TapeSnapshot&)> keeper) { keeper_ = std::move(keeper); }

    // The sum the last total or subtotal computed.
    double lastSum() const { return lastSum_; }
    double GrandTotal() const;
    bool replaying() const { return tape_.replaying() || rebuildDue_; }

    // A row or a subtotal given during a rebuild goes at the end of the tape:
    // the rebuild is finished at once first, so no command lands inside it.
    TapeCalculation Calculate(const std::string& expression);
    // Nothing on an empty tape.
    std::optional<double> Subtotal();
    DeleteOutcome Delete(std::size_t index);
    // Evaluates the new text first: an error leaves the tape as it was. The
    // rebuild is due at once but begins with BeginDueRebuild, so a caller can
    // hold it while an editor closes or a question about another row is open.
    TapeCalculation Edit(std::size_t index, const std::string& text);
    void BeginDueRebuild();
    bool rebuildDue() const { return rebuildDue_; }
    void Clear();
    // The rows follow a change of the decimals: written again from their
    // values, subtotals summed anew. Not a command of its own: undo and redo
    // also show what they bring back at the decimals in force.
    bool Reformat();
    RebuildStep Step();
    // Whether the last sum is a subtotal's (the newest row's) rather than the grand total.
    bool lastSumIsSubtotal() const { return lastSumIsSubtotal_; }

    // The commands between the two calls (a pasted column's rows) are one
    // step for undo and redo.
    void BeginUndoGroup();
    void EndUndoGroup();

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    bool Undo();
    bool Redo();

    TapeSnapshot Snapshot() const;
    // Puts a kept state back (at start-up); the undo history starts afresh.
    void Restore(TapeSnapshot snapshot);
    // The tape as it stands once every owed row is rebuilt, without waiting for
    // the rebuild: what export and print write.
    Tape FinishedTape() const;

private:
    void Remember();
    void FinishRebuild();
    void Reinstate(TapeSnapshot snapshot);
    void Keep();
    void RecomputeTotal();
    void AppendSubtotalRow();
    template <typename Call>
    void Tell(Call call);

    clsExpressionParser& parser_;
    const NumberLocale& locale_;
    const NumberFormat& format_;
    Tape tape_;
    double lastSum_ = 0;
    bool lastSumIsSubtotal_ = false;
    bool rebuildDue_ = false;
    int undoGroups_ = 0;
    bool groupRemembered_ = false;
    std::vector<TapeSnapshot> undo_;
    std::vector<TapeSnapshot> redo_;
    std::vector<TapeObserver*> observers_;
    std::function<void(const TapeSnapshot&)> keeper_;
};

}  // namespace vantrell
