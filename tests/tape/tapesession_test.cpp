// The tape's rules without a window: each command, the rebuild with
// interruptions, undo and redo of each command, and what views are told.
#include "tape/tapesession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/numberformat.h"
#include "engine/expressionparser.h"

namespace vantrell {
namespace {

// Every row as "expression|shown", the way the tape shows it.
std::vector<std::string> Rows(const Tape& tape) {
    std::vector<std::string> rows;
    // A subtotal row has an empty expression, so it comes out with nothing before the bar, as in
    // "|St1=3000".
    for (const TapeRow& row : tape.rows()) rows.push_back(row.expression + "|" + row.shown);
    return rows;
}

// Logs each observer call as a word plus the row index, in call order, so a test can compare the
// exact sequence of notices a command sends.
struct Recorder : TapeObserver {
    std::vector<std::string> heard;
    void RowAppended(std::size_t i) override { heard.push_back("append " + std::to_string(i)); }
    void RowRemoved(std::size_t i) override { heard.push_back("remove " + std::to_string(i)); }
    void RowReplaced(std::size_t i) override { heard.push_back("replace " + std::to_string(i)); }
    void RowsReset() override { heard.push_back("reset"); }
    void TotalChanged() override { heard.push_back("total"); }
};

// The parser, locale and format are declared before session because members are built in
// declaration order and session is constructed from them; tests later change format.DecimalPlaces
// or the parser's constants and expect the session to follow.
class SessionTest : public ::testing::Test {
protected:
    NumberLocale locale;
    clsExpressionParser parser;
    NumberFormat format;
    TapeSession session{parser, locale, format};
    // Every snapshot handed to the keeper, in order; kept.back() is the latest kept state.
    std::vector<TapeSnapshot> kept;

    void SetUp() override {
        // The keeper is set before any command runs, so the first command's state is caught too.
        session.SetKeeper([this](const TapeSnapshot& s) { kept.push_back(s); });
    }
    // An ASSERT inside a void helper returns only from the helper: the first expression that
    // yields an error is reported with its text, and the expressions after it are not entered.
    void Enter(std::initializer_list<const char*> expressions) {
        for (const char* e : expressions)
            ASSERT_TRUE(std::holds_alternative<double>(session.Calculate(e))) << e;
    }
    // Counts the steps that did not report finished. After Delete(0) on 1, 2, St, 5, St, four rows
    // are owed and the count is 4.
    int Finish() {
        int steps = 0;
        while (!session.Step().finished) ++steps;
        return steps;
    }
};

TEST_F(SessionTest, CalculateSubtotalAndTotalsFollowTheShownFigures) {
    Recorder views;
    session.AddObserver(views);
    Enter({"1000", "2000"});
    EXPECT_EQ(session.Subtotal(), 3000.0);
    Enter({"1/3", "1/3", "1/3"});
    // At two decimals each 1/3 shows as 0.33, and the subtotal adds the shown figures: 0.33 × 3 =
    // 0.99, not 1.
    EXPECT_EQ(session.Subtotal(), 0.99);
    EXPECT_EQ(Rows(session.tape()),
              (std::vector<std::string>{"1000|1,000.00", "2000|2,000.00", "|St1=3000", "1/3|0.33", "1/3|0.33",
                                        "1/3|0.33", "|St2=0.99"}));
    // 3000 + 0.99 is a floating sum, hence the near-equal check.
    EXPECT_DOUBLE_EQ(session.GrandTotal(), 3000.99);
    // The very first row sends an append for index 0 and then a total notice, before anything
    // else.
    EXPECT_EQ(views.heard.front(), "append 0");
    EXPECT_EQ(views.heard[1], "total");
    // A failed expression changes nothing and is not kept.
    const std::size_t keptBefore = kept.size();
    // "2+" is incomplete, so an EngineError comes back and the tape keeps its 7 rows.
    const TapeCalculation failed = session.Calculate("2+");
    ASSERT_TRUE(std::holds_alternative<EngineError>(failed));
    EXPECT_EQ(session.tape().size(), 7u);
    EXPECT_EQ(kept.size(), keptBefore);
    // views is a local and the fixture's session outlives it, so it is detached before the test
    // returns.
    session.RemoveObserver(views);
}

TEST_F(SessionTest, DeleteRebuildsRenumberingSubtotalsAndEmptiesOnTheLastRow) {
    Enter({"1", "2"});
    session.Subtotal();
    Enter({"5"});
    session.Subtotal();
    // Deleting a row that is not the only one empties the tape and queues the rest for replay.
    EXPECT_EQ(session.Delete(0), DeleteOutcome::Rebuilding);
    EXPECT_TRUE(session.replaying());
    EXPECT_TRUE(session.tape().empty());
    EXPECT_EQ(Finish(), 4);
    EXPECT_FALSE(session.replaying());
    // Replayed, St1 covers only the 2 instead of 1 + 2 = 3, and St2 still covers the 5.
    EXPECT_EQ(Rows(session.tape()), (std::vector<std::string>{"2|2.00", "|St1=2", "5|5.00", "|St2=5"}));
    // Index 9 is past the end: nothing happens and no rebuild starts.
    EXPECT_EQ(session.Delete(9), DeleteOutcome::NotDone);

    session.Clear();
    Enter({"702.34"});
    Recorder views;
    session.AddObserver(views);
    // Deleting the only row empties the tape at once, with no replay: just one remove and one
    // total notice.
    EXPECT_EQ(session.Delete(0), DeleteOutcome::Emptied);
    EXPECT_TRUE(session.tape().empty());
    // The total is told to be nothing, whatever the clear question's answer.
    EXPECT_EQ(session.lastSum(), 0.0);
    EXPECT_EQ(views.heard, (std::vector<std::string>{"remove 0", "total"}));
}

// A receipt typed, or a subtotal asked for, while a rebuild runs belongs after
// every row already on the tape: the rebuild is finished at once, the new row
// goes at the end, and no earlier subtotal changes.
TEST_F(SessionTest, ARowOrSubtotalGivenDuringARebuildGoesAtTheEnd) {
    // A command given mid-rebuild, with the rows and lastSum expected once it is done.
    struct Case {
        const char* name;
        void (*command)(TapeSession&);
        std::vector<std::string> rows;
        double total;
    };
    // Each case starts from 1, 2, St1=3, 3, 4; deleting row 0 leaves 2, St, 3, 4 to replay. The
    // calculation's 109 is 2 + 3 + 4 + 100; after a subtotal lastSum is that subtotal, 3 + 4 = 7.
    const Case cases[] = {
        {"a calculation",
         [](TapeSession& s) { s.Calculate("100"); },
         {"2|2.00", "|St1=2", "3|3.00", "4|4.00", "100|100.00"},
         109},
        {"a subtotal",
         [](TapeSession& s) { s.Subtotal(); },
         {"2|2.00", "|St1=2", "3|3.00", "4|4.00", "|St2=7"},
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared each time so one case's rows never reach the next.
        session.Clear();
        Enter({"1", "2"});
        session.Subtotal();
        Enter({"3", "4"});
        session.Delete(0);
        session.Step();  // "2" is back, the rest still owed
        ASSERT_TRUE(session.replaying());
        // The rebuild is finished before the command acts, so St2 sums only 3 and 4, and St1 stays
        // 2.
        c.command(session);
        EXPECT_FALSE(session.replaying());
        EXPECT_EQ(Rows(session.tape()), c.rows);
        EXPECT_EQ(session.lastSum(), c.total);
        // The state kept after the command matches the tape and owes nothing, so nothing is left
        // to replay from it.
        EXPECT_EQ(kept.back().rows, session.tape().rows());
        EXPECT_TRUE(kept.back().owed.empty());
        // Undo takes back the new row only: the finished rebuild stays.
        ASSERT_TRUE(session.Undo());
        EXPECT_EQ(Rows(session.tape()), (std::vector<std::string>{"2|2.00", "|St1=2", "3|3.00", "4|4.00"}));
    }
    // So also while an accepted edit's rebuild is still due.
    session.Clear();
    Enter({"1", "2"});
    // Row 0 becomes 5 and a rebuild is due; entering 7 runs that rebuild first, so 7 lands after
    // every row.
    ASSERT_TRUE(std::holds_alternative<double>(session.Edit(0, "5")));
    Enter({"7"});
    EXPECT_FALSE(session.replaying());
    EXPECT_EQ(Rows(session.tape()), (std::vector<std::string>{"5|5.00", "2|2.00", "7|7.00"}));
}

// A pasted column's rows come and go as one undo step.
TEST_F(SessionTest, AnUndoGroupIsOneStep) {
    Enter({"1"});
    // Three rows and a subtotal go in between Begin and End.
    session.BeginUndoGroup();
    Enter({"2", "3", "4"});
    session.Subtotal();
    session.EndUndoGroup();
    Enter({"5"});
    ASSERT_TRUE(session.Undo());
    // The first Undo takes back only the 5, leaving 1, 2, 3, 4 and the subtotal.
    EXPECT_EQ(session.tape().size(), 5u);
    ASSERT_TRUE(session.Undo());
    EXPECT_EQ(Rows(session.tape()), (std::vector<std::string>{"1|1.00"}));
    ASSERT_TRUE(session.Redo());
    EXPECT_EQ(session.tape().size(), 5u);
    // A group with nothing in it leaves no step.
    session.BeginUndoGroup();
    session.EndUndoGroup();
    // This Undo therefore reaches past the empty group to the pasted one, going from 5 rows back
    // to 1.
    ASSERT_TRUE(session.Undo());
    EXPECT_EQ(session.tape().size(), 1u);
}

TEST_F(SessionTest, AnEditWaitsForItsRebuildAndARefusedEditChangesNothing) {
    Enter({"1", "2"});
    session.Subtotal();
    const TapeSnapshot before = session.Snapshot();
    // "2+" is refused, and the snapshot must be identical to the one taken before.
    EXPECT_TRUE(std::holds_alternative<EngineError>(session.Edit(0, "2+")));
    EXPECT_EQ(session.Snapshot(), before);
    // Row 2 is the subtotal row; the edit turns it into a calculation showing 20.00.
    EXPECT_TRUE(std::holds_alternative<double>(session.Edit(2, "10*2")));
    // The row shows its new figure at once; the rebuild is due but held.
    EXPECT_EQ(session.tape().rows()[2].shown, "20.00");
    EXPECT_TRUE(session.rebuildDue());
    // A command while held acts on the rows as they are, then the rebuild runs.
    session.Subtotal();
    // The subtotal above summed the rows as they stood, 1 + 2 + 20 = 23; only now does the held
    // rebuild start, and Finish runs it out.
    session.BeginDueRebuild();
    Finish();
    EXPECT_EQ(Rows(session.tape()), (std::vector<std::string>{"1|1.00", "2|2.00", "10*2|20.00", "|St1=23"}));
}

TEST_F(SessionTest, ARowThatNoLongerEvaluatesKeepsItsFigureAndSaysWhy) {
    // Both calls give no value on success, as the asserts expect.
    ASSERT_FALSE(parser.AddConstant("A", 4).has_value());
    Enter({"A*2", "3"});
    ASSERT_FALSE(parser.RemoveConstant("A").has_value());
    // Deleting the 3 replays A*2, which no longer evaluates now that A is gone: the step carries
    // the error, and the row keeps its stored 8.00 (4 × 2).
    session.Delete(1);
    const RebuildStep step = session.Step();
    ASSERT_TRUE(step.error.has_value());
    Finish();
    EXPECT_EQ(Rows(session.tape()), (std::vector<std::string>{"A*2|8.00"}));
}

TEST_F(SessionTest, UndoAndRedoRestoreEachCommandExactly) {
    struct Case {
        const char* name;
        void (*command)(TapeSession&);
    };
    const Case cases[] = {
        {"calculate", [](TapeSession& s) { s.Calculate("40"); }},
        {"subtotal", [](TapeSession& s) { s.Subtotal(); }},
        {"delete", [](TapeSession& s) { s.Delete(1); }},
        {"edit",
         [](TapeSession& s) {
             // The held rebuild is started here so the loop below can step it to the end.
             s.Edit(0, "9");
             s.BeginDueRebuild();
         }},
        {"clear", [](TapeSession& s) { s.Clear(); }},
    };
    // Each case starts from 1, 2, St1=3, 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.Clear();
        Enter({"1", "2"});
        session.Subtotal();
        Enter({"3"});
        const TapeSnapshot before = session.Snapshot();
        const double totalBefore = session.GrandTotal();
        c.command(session);
        while (session.replaying()) session.Step();
        // Delete and edit leave a rebuild running; it has been stepped to the end, so this is the
        // settled tape.
        const TapeSnapshot after = session.Snapshot();
        ASSERT_NE(after, before);
        ASSERT_TRUE(session.Undo());
        EXPECT_EQ(session.Snapshot(), before);
        EXPECT_EQ(session.GrandTotal(), totalBefore);
        // Undo also hands the restored state to the keeper.
        EXPECT_EQ(kept.back(), before);
        ASSERT_TRUE(session.Redo());
        EXPECT_EQ(session.Snapshot(), after);
        // The single Redo brings back the only undone step, so none is left.
        EXPECT_FALSE(session.CanRedo());
    }
}

TEST_F(SessionTest, UndoDuringARebuildGivesAConsistentTape) {
    Enter({"1", "2", "3", "4"});
    const TapeSnapshot before = session.Snapshot();
    // Deleting row 3 starts a rebuild of 1, 2, 3; one step in, Undo must land on the whole
    // four-row tape, not a half-built one.
    session.Delete(3);
    session.Step();
    ASSERT_TRUE(session.replaying());
    ASSERT_TRUE(session.Undo());
    EXPECT_FALSE(session.replaying());
    EXPECT_EQ(session.Snapshot(), before);
    // Redo goes back into the rebuild, which then ends as it would have.
    ASSERT_TRUE(session.Redo());
    EXPECT_TRUE(session.replaying());
    Finish();
    EXPECT_EQ(Rows(session.tape()), (std::vector<std::string>{"1|1.00", "2|2.00", "3|3.00"}));
}

TEST_F(SessionTest, UndoKeepsAHundredStepsAndANewCommandDropsTheRedos) {
    for (int i = 0; i < 150; ++i) Enter({"1"});
    int undone = 0;
    while (session.Undo()) ++undone;
    // At least 100 of the 150 single-row steps are kept; after undoing all of them, 150 minus that
    // count rows remain.
    EXPECT_GE(undone, 100);
    EXPECT_EQ(session.tape().size(), 150u - static_cast<std::size_t>(undone));
    ASSERT_TRUE(session.Redo());
    // Any new command after a redo drops every step still waiting to be redone.
    Enter({"5"});
    EXPECT_FALSE(session.CanRedo());
}

TEST_F(SessionTest, TheFinishedTapeIsWhatTheRebuildWillLeave) {
    Enter({"1", "2", "3"});
    session.Subtotal();
    Enter({"10"});
    // The decimals change before the delete, so the replayed rows show four places.
    format.DecimalPlaces = 4;
    session.Delete(0);
    session.Step();
    // Taken mid-rebuild, this predicts the end without stepping; it is compared once the real
    // rebuild has finished.
    const Tape finished = session.FinishedTape();
    Finish();
    EXPECT_EQ(Rows(finished), Rows(session.tape()));
    EXPECT_EQ(finished.GrandTotal(locale), session.GrandTotal());
    EXPECT_EQ(Rows(finished).back(), "10|10.0000");
}

TEST_F(SessionTest, RowsFollowTheDecimalsWithSubtotalsSummedAnew) {
    Enter({"1/3", "2/3"});
    session.Subtotal();
    Enter({"5"});
    session.Subtotal();
    format.DecimalPlaces = 4;
    // True because the shown figures changed; St1 is 0.3333 + 0.6667 summed anew, which is 1.
    EXPECT_TRUE(session.Reformat());
    EXPECT_EQ(Rows(session.tape()),
              (std::vector<std::string>{"1/3|0.3333", "2/3|0.6667", "|St1=1", "5|5.0000", "|St2=5"}));
    EXPECT_EQ(session.GrandTotal(), 6.0);
    // Same decimals again: nothing changes and false comes back.
    EXPECT_FALSE(session.Reformat());
    format.DecimalPlaces = 0;
    session.Reformat();
    // At zero places 1/3 shows 0 and 2/3 rounds to 1, so St1 is 0 + 1 = 1.
    EXPECT_EQ(Rows(session.tape()), (std::vector<std::string>{"1/3|0", "2/3|1", "|St1=1", "5|5", "|St2=5"}));
    // An undo shows what it brings back at the decimals in force.
    ASSERT_TRUE(session.Undo());
    // Undo removes the last subtotal, and the rows that remain still show zero places.
    EXPECT_EQ(Rows(session.tape()), (std::vector<std::string>{"1/3|0", "2/3|1", "|St1=1", "5|5"}));
}

TEST_F(SessionTest, KeptStateRestoresTheTapeAndAnOwedRebuild) {
    Enter({"1", "2"});
    session.Subtotal();
    Enter({"3"});
    session.Delete(0);
    session.Step();
    // Taken mid-rebuild, this kept state carries the owed rows, so a fresh session restored from
    // it resumes replaying.
    const TapeSnapshot interrupted = kept.back();
    TapeSession restarted(parser, locale, format);
    // A second session on the same parser, locale and format, as after a restart.
    restarted.Restore(interrupted);
    EXPECT_TRUE(restarted.replaying());
    // Both sessions are run to the end before their rows are compared.
    while (!restarted.Step().finished) {
    }
    Finish();
    EXPECT_EQ(Rows(restarted.tape()), Rows(session.tape()));
    // 5 is St1=2 plus the replayed 3.
    EXPECT_EQ(restarted.GrandTotal(), 5.0);
    // Restore brings back no undo history.
    EXPECT_FALSE(restarted.CanUndo());
}

}  // namespace
}  // namespace vantrell
