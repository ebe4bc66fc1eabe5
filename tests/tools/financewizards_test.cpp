/*
 * Drives the finance wizards of clsAssets through scripted dialog replies and checks every box
 * they show, in order, with its kind, title and text. A Box both scripts a reply and names the box
 * the wizard is expected to show. TranscriptDialogs feeds the replies to a
 * platform::RecordingDialogs and records each call it receives as one line, and Expected renders
 * the same boxes the same way, so the two vectors compare as whole transcripts. Builder helpers
 * assemble the repeated runs of questions for each wizard, and parameterised suites hold one
 * dialogue per row. Separate tests read the payment schedule that Ppmt1 reports, cell by cell,
 * straight from RecordingDialogs.
 */
#include "tools/financewizards.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/recording_dialogs.h"

namespace vantrell {
namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// Describe indexes its table of names with this value, so the enumerators must stay in the table's
// order. Message boxes are told apart only by their buttons.
enum class Kind { Input, YesNo, Ok, Other };

// One box of a wizard's dialogue, with the user's reply to it.
struct Box {
    Kind kind;
    std::string text;
    std::string title;
    std::optional<std::string> typed;  // an input box's entry; nothing is Cancel
    // The reply to a yes/no or ok box. Say leaves it Ok, and the constructor queues it for every
    // box that is not an input, Ok boxes included.
    MessageAnswer answer = MessageAnswer::Ok;
};

// The title defaults to empty, which is how the boxes of the loan and investment wizards are
// expected to appear.
Box In(std::string prompt, std::optional<std::string> typed, std::string title = {}) {
    return {Kind::Input, std::move(prompt), std::move(title), std::move(typed)};
}
// An input box whose reply is nullopt, which the rows treat as the user cancelling.
Box Cancel(std::string prompt, std::string title = {}) {
    return In(std::move(prompt), std::nullopt, std::move(title));
}
Box Ask(std::string question, MessageAnswer answer, std::string title = {}) {
    return {Kind::YesNo, std::move(question), std::move(title), std::nullopt, answer};
}
// A box with only an Ok button; typed stays nullopt and answer stays Ok.
Box Say(std::string text, std::string title = {}) {
    return {Kind::Ok, std::move(text), std::move(title), std::nullopt};
}

// Renders one transcript line as kind, bracketed title and text; for example Describe(Kind::Ok,
// "t", "x") gives "ok [t] x".
std::string Describe(Kind kind, const std::string& title, const std::string& text) {
    const char* kinds[] = {"input", "yes/no", "ok", "other"};
    return std::string(kinds[static_cast<int>(kind)]) + " [" + title + "] " + text;
}

// Answers through the scripted double and keeps inputs and messages in one
// sequence with their titles, so a transcript can be compared as a whole.
class TranscriptDialogs : public platform::Dialogs {
public:
    // Hands each scripted reply to the double in list order: an input box's entry goes to TypeNext
    // and any other box's answer to AnswerNext. Every message box therefore takes one queued
    // answer in turn, Ok ones included.
    explicit TranscriptDialogs(const std::vector<Box>& replies) {
        for (const Box& box : replies) {
            if (box.kind == Kind::Input) {
                script_.TypeNext(box.typed);
            } else {
                script_.AnswerNext(box.answer);
            }
        }
    }

    MessageAnswer Message(const std::string& text, const std::string& title, MessageIcon icon,
                          MessageButtons buttons) override {
        // Any button set other than YesNo or Ok is recorded as other. No scripted Box uses that
        // kind, so such a box fails the transcript comparison.
        const Kind kind = buttons == MessageButtons::YesNo ? Kind::YesNo
                          : buttons == MessageButtons::Ok  ? Kind::Ok
                                                           : Kind::Other;
        // Every box is expected without an icon; streaming the text into the failure message names
        // the box that broke this.
        EXPECT_EQ(icon, MessageIcon::None) << text;
        // Recorded before delegating, so boxes enter the transcript in the order the wizard shows
        // them.
        transcript.push_back(Describe(kind, title, text));
        return script_.Message(text, title, icon, buttons);
    }

    std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                     const std::string& initial) override {
        // The wizards are expected never to prefill an input box.
        EXPECT_EQ(initial, "") << prompt;
        transcript.push_back(Describe(Kind::Input, title, prompt));
        return script_.Input(prompt, title, initial);
    }

    // Public so that RunWizards can return it once the wizards have finished.
    std::vector<std::string> transcript;

private:
    platform::RecordingDialogs script_;
};

// Renders the scripted boxes exactly as TranscriptDialogs renders calls. An extra, missing,
// reordered or retitled box therefore makes the two vectors differ.
std::vector<std::string> Expected(const std::vector<Box>& boxes) {
    std::vector<std::string> lines;
    for (const Box& box : boxes) lines.push_back(Describe(box.kind, box.title, box.text));
    return lines;
}

// Runs wizards by list index on one clsAssets and returns what was shown.
std::vector<std::string> RunWizards(const std::vector<int>& wizards, const std::vector<Box>& replies,
                                    const NumberLocale& locale = {}) {
    TranscriptDialogs dialogs(replies);
    // One clsAssets serves every listed wizard, so anything it keeps between runs shows in the
    // transcript, as the "npv run twice" row checks.
    clsAssets assets(dialogs, locale);
    // Indexes outside 0 to 9 are expected to show nothing; see WizardDispatch.
    for (int index : wizards) assets.RunWizard(index);
    return dialogs.transcript;
}

// Indexes handed to RunWizard, from 0 for saving to 9 for npv; only their position matters.
enum Wizard {
    kSaving = 0,
    kLoanInterests,
    kCaptalGainRate,
    kLoanPeriod,
    kSyd1,
    kSln1,
    kPv1,
    kPpmt1,
    kPmt1,
    kNpv1
};

// One parameter row: a name for test output, the wizard indexes to run in order, and the boxes
// that both script the replies and form the expected transcript.
struct DialogueRow {
    std::string name;
    std::vector<int> wizards;
    std::vector<Box> boxes;
};
// Lets googletest print a row by its name instead of dumping its bytes.
void PrintTo(const DialogueRow& row, std::ostream* out) { *out << row.name; }

class WizardDialogueTest : public testing::TestWithParam<DialogueRow> {};

TEST_P(WizardDialogueTest, ShowsEveryBoxInOrder) {
    const DialogueRow& row = GetParam();
    // A row's boxes serve twice: as the replies fed in and as the transcript expected out.
    EXPECT_EQ(RunWizards(row.wizards, row.boxes), Expected(row.boxes));
}

// Titles shared by the titled wizards. Loan and investment boxes carry no title, and kHint titles
// the rate-of-return warnings.
const std::string kSavingTitle = "计算存款本息";
const std::string kPvTitle = "计算养老金的现值";
const std::string kDepreciationTitle = "计算成本折旧";
const std::string kHint = "提示";
constexpr auto kYes = MessageAnswer::Yes;
constexpr auto kNo = MessageAnswer::No;

// The five saving questions under the saving title. Rows vary only the rate and the months; the
// deposit of 100, the Yes for month end and the balance of 1000 are fixed.
std::vector<Box> SavingBoxes(std::optional<std::string> rate, std::string months) {
    const std::string& t = kSavingTitle;
    return {In("您计划每月存入多少元？", "100", t), In("您的存款利息是多少？（年利率）", std::move(rate), t),
            In("您计划储蓄多少个月?", months, t), Ask("您是在月底存款吗?", kYes, t),
            In("您的户头上现在已有多少钱?", "1000", t)};
}

// Two overloads let Then take single boxes and whole runs of boxes in one argument list.
void Append(std::vector<Box>& boxes, Box box) { boxes.push_back(std::move(box)); }
void Append(std::vector<Box>& boxes, const std::vector<Box>& more) {
    boxes.insert(boxes.end(), more.begin(), more.end());
}

// A dialogue put together from boxes and runs of boxes.
template <typename... Tail>
std::vector<Box> Then(std::vector<Box> head, Tail... tail) {
    (Append(head, std::move(tail)), ...);
    // The fold has called Append once per tail argument, left to right; Then(SavingBoxes("3",
    // "12"), Say(...)) gives the five saving boxes followed by the result.
    return head;
}

// The four loan questions, untitled. The rate question is passed in because the schedule wizard
// asks it with a full-width question mark. The third question is either the months or the monthly
// payment.
std::vector<Box> LoanBoxes(const std::string& rateQuestion, std::optional<std::string> loan,
                           std::string third, std::string thirdAnswer, MessageAnswer endOfMonth) {
    return {In("贷款金额=?", std::move(loan)), In(rateQuestion, "6"),
            In(std::move(third), std::move(thirdAnswer)), Ask("月底付款吗?", endOfMonth)};
}

// Twenty periods, 50,000 a period and a future value of 1,000,000 are fixed; only the rate and the
// end-of-month answer vary.
std::vector<Box> PvBoxes(std::string rate, MessageAnswer endOfMonth) {
    const std::string& t = kPvTitle;
    return {In("年利率=?", std::move(rate), t), In("付款总期数=?", "20", t),
            In("每年收到金额=?", "50,000", t), In("未来总值=?", "1,000,000", t),
            Ask("您是在月底付款吗?", endOfMonth, t)};
}

// Prompts shared by every depreciation row, and asked again after a refused life or year.
const std::string kLifeQuestion = "资产的可用年限=?  （单位:月)";
const std::string kYearQuestion = "要计算几年的折旧?";

// Cost, then salvage fixed at 1000; a nullopt cost makes the first box a cancel.
std::vector<Box> CostBoxes(std::optional<std::string> cost = "10000") {
    return {In("资产初始成本 = ?", std::move(cost), kDepreciationTitle),
            In("资产在可用年限退出后的价值=?", "1000", kDepreciationTitle)};
}
Box Life(std::optional<std::string> months) {
    return In(kLifeQuestion, std::move(months), kDepreciationTitle);
}
Box Year(std::optional<std::string> year) { return In(kYearQuestion, std::move(year), kDepreciationTitle); }

// YearPrompt(2) builds the income prompt for year 2; the npv and rate-of-return rows number their
// incomes the same way.
std::string YearPrompt(int year) { return "第 " + std::to_string(year) + " 年的实际收入是多少？"; }

// The guess is fixed at 0.1, and one income box follows per entry, numbered from year 1. Where
// fewer than twenty incomes are given, rows end the list with an empty entry, and the result
// follows it.
std::vector<Box> NpvBoxes(std::string rate, std::string cost, const std::vector<std::string>& incomes) {
    std::vector<Box> boxes = {In("估计实际回报率是多少？(最低由 10% 开始,填入 0.1)", "0.1"),
                              In("设置固定实际回报率=?  (例：0.0625)", std::move(rate)),
                              In("项目初始成本是多少？（此值为负值，如-70000）", std::move(cost))};
    for (std::size_t i = 0; i < incomes.size(); ++i)
        boxes.push_back(In(YearPrompt(static_cast<int>(i) + 1), incomes[i]));
    return boxes;
}

// The first questions of the rate-of-return wizard, as many as there are entries.
std::vector<Box> GainBoxes(const std::vector<std::optional<std::string>>& entries) {
    // Indexed by entry position, so entries holds one to three items. A nullopt entry makes that
    // question a cancel, and the rows end there.
    const char* questions[] = {"要计算几年的回报率？(最低2年,最高20年。)",
                               "估计实质报酬率是多少？(例如 10% ,填入 0.1)",
                               "事业初始成本是多少？（此值为负值，如-70000）"};
    std::vector<Box> boxes;
    for (std::size_t i = 0; i < entries.size(); ++i) boxes.push_back(In(questions[i], entries[i]));
    return boxes;
}

// Appends one income box per entry to the given boxes, numbered from year 1; a nullopt income is a
// cancel.
std::vector<Box> Incomes(std::vector<Box> boxes, const std::vector<std::optional<std::string>>& incomes) {
    for (std::size_t i = 0; i < incomes.size(); ++i)
        boxes.push_back(In(YearPrompt(static_cast<int>(i) + 1), incomes[i]));
    return boxes;
}

// Nineteen copies of each, then last; Twenty("1000", "5000") is 1000 for years 1 to 19 and 5000
// for year 20.
std::vector<std::optional<std::string>> Twenty(const std::string& each, const std::string& last) {
    std::vector<std::optional<std::string>> incomes(19, each);
    incomes.push_back(last);
    return incomes;
}

// Gives NpvBoxes the plain strings it takes, with nullopt turned into an empty string.
std::vector<std::string> Strings(const std::vector<std::optional<std::string>>& entries) {
    std::vector<std::string> out;
    for (const auto& entry : entries) out.push_back(entry.value_or(""));
    return out;
}

const std::string kGainResult = "这几笔流动资金构成的内部回报率为 ";

// A cancelled box ends the dialogue with nothing further shown; an unreadable or too small entry
// shows an Ok message and then the same question again. In the first row, 3 % a year is 0.25 % a
// month, so the 1000 already saved grows to about 1,030.42 and twelve deposits of 100 to about
// 1,216.64, which sum to 2,247.05. The 10000 loan at 6 % over 12 months pays about 860.664 a
// month, so the interest is 12 × 860.664 − 10000 = 327.97.
INSTANTIATE_TEST_SUITE_P(
    LoansAndSavings, WizardDialogueTest,
    testing::Values(
        DialogueRow{
            "saving",
            {kSaving},
            Then(SavingBoxes("3", "12"), Say("12 月后您的存款本金加利息共计： 2,247.05.", kSavingTitle))},
        // The rate as a fraction means the same; the months are shown as typed.
        DialogueRow{"saving, months shown as typed",
                    {kSaving},
                    Then(SavingBoxes("0.03", "12.0"),
                         Say("12.0 月后您的存款本金加利息共计： 2,247.05.", kSavingTitle))},
        // A rate is read by its size: -5 is -5 %, as 5 is 5 %.
        DialogueRow{
            "saving at a rate of -5",
            {kSaving},
            Then(SavingBoxes("-5", "12"), Say("12 月后您的存款本金加利息共计： 2,124.01.", kSavingTitle))},
        DialogueRow{
            "saving at a rate of -0.05",
            {kSaving},
            Then(SavingBoxes("-0.05", "12"), Say("12 月后您的存款本金加利息共计： 2,124.01.", kSavingTitle))},
        DialogueRow{"saving, cancelled rate ends at once",
                    {kSaving},
                    {In("您计划每月存入多少元？", "100", kSavingTitle),
                     Cancel("您的存款利息是多少？（年利率）", kSavingTitle)}},
        DialogueRow{
            "saving, months not a number are asked again",
            {kSaving},
            {In("您计划每月存入多少元？", "100", kSavingTitle),
             In("您的存款利息是多少？（年利率）", "3", kSavingTitle),
             In("您计划储蓄多少个月?", "a year", kSavingTitle),
             Say("填入的储蓄月数不是有效数字，请重新填入。", kSavingTitle),
             In("您计划储蓄多少个月?", "12", kSavingTitle), Ask("您是在月底存款吗?", kYes, kSavingTitle),
             In("您的户头上现在已有多少钱?", "1000", kSavingTitle),
             Say("12 月后您的存款本金加利息共计： 2,247.05.", kSavingTitle)}},
        DialogueRow{
            "saving, 0 months are asked again",
            {kSaving},
            {In("您计划每月存入多少元？", "100", kSavingTitle),
             In("您的存款利息是多少？（年利率）", "3", kSavingTitle),
             In("您计划储蓄多少个月?", "0", kSavingTitle), Say("月数至少为 1，请重新填入。", kSavingTitle),
             Cancel("您计划储蓄多少个月?", kSavingTitle)}},
        DialogueRow{"loan interests",
                    {kLoanInterests},
                    Then(LoanBoxes("贷款年利率=?", "10000", "分多少个月偿还=?", "12", kYes),
                         Say("利息总额： 327.97"))},
        DialogueRow{"loan interests, paid at the start",
                    {kLoanInterests},
                    Then(LoanBoxes("贷款年利率=?", "10000", "分多少个月偿还=?", "12", kNo),
                         Say("利息总额： 276.59"))},
        // A hundred billion months at 6 %: 50 a month of interest, less nothing owed at the end.
        DialogueRow{"loan interests over a hundred billion months",
                    {kLoanInterests},
                    Then(LoanBoxes("贷款年利率=?", "10000", "分多少个月偿还=?", "100000000000", kYes),
                         Say("利息总额： 4,999,999,990,000.00"))},
        DialogueRow{"loan interests over no month",
                    {kLoanInterests},
                    {In("贷款金额=?", "10000"), In("贷款年利率=?", "6"), In("分多少个月偿还=?", "0"),
                     Say("月数至少为 1，请重新填入。"), Cancel("分多少个月偿还=?")}},
        DialogueRow{"loan period rounded up",
                    {kLoanPeriod},
                    Then(LoanBoxes("贷款年利率=?", "10000", "每月还贷金额=？", "1000", kYes),
                         Say("需 11 个月还清贷款."))},
        // 842.388672841054 a month pays 10000 at 2 % off in 12 months; the
        // rounding error that makes it 12.000000000000016 costs no 13th month.
        DialogueRow{"loan period of whole months",
                    {kLoanPeriod},
                    Then({In("贷款金额=?", "10000"), In("贷款年利率=?", "2"),
                          In("每月还贷金额=？", "842.388672841054"), Ask("月底付款吗?", kYes)},
                         Say("需 12 个月还清贷款."))},
        DialogueRow{"loan period, payment below the interest",
                    {kLoanPeriod},
                    Then(LoanBoxes("贷款年利率=?", "10000", "每月还贷金额=？", "40", kYes),
                         Say("每月还贷金额不够支付利息，贷款永远还不清。"))},
        DialogueRow{
            "loan period, payment in letters",
            {kLoanPeriod},
            {In("贷款金额=?", "10000"), In("贷款年利率=?", "6"), In("每月还贷金额=？", "one thousand"),
             Say("填入的每月还贷金额不是有效数字，请重新填入。"), In("每月还贷金额=？", "1000"),
             Ask("月底付款吗?", kYes), Say("需 11 个月还清贷款.")}},
        DialogueRow{"monthly payment",
                    {kPmt1},
                    Then(LoanBoxes("贷款年利率=?", "10000", "分多少个月偿还=?", "12", kYes),
                         Say("每月还贷的本金加利息总额： 860.66"))},
        DialogueRow{"monthly payment, cancelled loan ends at once", {kPmt1}, {Cancel("贷款金额=?")}},
        DialogueRow{
            "schedule of one month",
            {kPpmt1},
            Then(LoanBoxes("贷款年利率=？", "10000", "分多少个月偿还=?", "1", kYes),
                 Ask("每月还贷的本金加利息总额为： 10,050.00.\r\r是否要本金同利息的明细报告？ ", kYes),
                 Say("月份  偿还金额   本金   利息\r\r1\t10,050.00\t10,000.00\t50.00\r\r"))},
        DialogueRow{"schedule declined",
                    {kPpmt1},
                    Then(LoanBoxes("贷款年利率=？", "10000", "分多少个月偿还=?", "36", kYes),
                         Ask("每月还贷的本金加利息总额为： 304.22.\r\r是否要本金同利息的明细报告？ ", kNo))},
        DialogueRow{"schedule, empty months are asked again",
                    {kPpmt1},
                    {In("贷款金额=?", "10000"), In("贷款年利率=？", "6"), In("分多少个月偿还=?", ""),
                     Say("填入的还款月数不是有效数字，请重新填入。"), Cancel("分多少个月偿还=?")}},
        DialogueRow{"pension paid at the start",
                    {kPv1},
                    Then(PvBoxes("8.25", kNo), Say("养老金的现值 =  316,811.96.", kPvTitle))},
        DialogueRow{"pension paid at the end",
                    {kPv1},
                    Then(PvBoxes("0.0825", kYes), Say("养老金的现值 =  277,054.60.", kPvTitle))},
        // 1 is 100 %, not 1 %: 100 in a year is worth 50 now.
        DialogueRow{"pension at a rate of exactly 1",
                    {kPv1},
                    {In("年利率=?", "1", kPvTitle), In("付款总期数=?", "1", kPvTitle),
                     In("每年收到金额=?", "100", kPvTitle), In("未来总值=?", "0", kPvTitle),
                     Ask("您是在月底付款吗?", kYes, kPvTitle), Say("养老金的现值 =  50.00.", kPvTitle)}},
        DialogueRow{"pension at a rate of -100 %",
                    {kPv1},
                    Then(PvBoxes("-1", kYes), Say("这组数据无法计算，请检查输入的数据。", kPvTitle))}));

// Cost 10000 and salvage 1000 throughout, so 9000 is depreciated. With a 36-month life the syd
// rows expect 9000 × 3/6 = 4,500 for year 1 and 9000 × 1/6 = 1,500 for year 3, and the sln rows
// 9000 / 3 = 3,000 a year. A 13-month life counts as two years, so the year question allows only 1
// or 2, syd year 2 is 9000 × 1/3 = 3,000, and sln gives 4,500.
INSTANTIATE_TEST_SUITE_P(
    Depreciation, WizardDialogueTest,
    testing::Values(
        DialogueRow{"syd asks again for a short life and an impossible year",
                    {kSyd1},
                    Then(CostBoxes(), Life("11"), Say("资产的可用年限应大于等于一年."), Life("36"), Year("4"),
                         Say("输入最小为 1 但不大于 3", kDepreciationTitle), Year("0"),
                         Say("输入最小为 1 但不大于 3", kDepreciationTitle), Year("1"),
                         Say("第 1 年的折旧值为： 4,500.00.", kDepreciationTitle))},
        DialogueRow{"syd of year 3",
                    {kSyd1},
                    Then(CostBoxes(), Life("36"), Year("3"),
                         Say("第 3 年的折旧值为： 1,500.00.", kDepreciationTitle))},
        // 13 months are 2 years; 2.5 is year 2 (a half goes to the even year).
        DialogueRow{
            "syd counts a started year",
            {kSyd1},
            Then(CostBoxes(), Life("13"), Year("3"), Say("输入最小为 1 但不大于 2", kDepreciationTitle),
                 Year("2.5"), Say("第 2 年的折旧值为： 3,000.00.", kDepreciationTitle))},
        DialogueRow{"syd, cancelled cost ends at once",
                    {kSyd1},
                    {In("资产初始成本 = ?", std::nullopt, kDepreciationTitle)}},
        DialogueRow{"syd, cancelled life ends at once", {kSyd1}, Then(CostBoxes(), Life(std::nullopt))},
        DialogueRow{"syd, year beyond a 16-bit number is asked again",
                    {kSyd1},
                    Then(CostBoxes(), Life("36"), Year("40000"),
                         Say("输入最小为 1 但不大于 3", kDepreciationTitle), Year(std::nullopt))},
        DialogueRow{"sln asks again for a short life",
                    {kSln1},
                    Then(CostBoxes(), Life("11"), Say("资产寿命应大于一年。", kDepreciationTitle), Life("36"),
                         Say("每年折旧： 3,000.00"))},
        DialogueRow{
            "sln counts a started year", {kSln1}, Then(CostBoxes(), Life("13"), Say("每年折旧： 4,500.00"))},
        DialogueRow{"sln, unreadable salvage is asked again",
                    {kSln1},
                    {In("资产初始成本 = ?", "10000", kDepreciationTitle),
                     In("资产在可用年限退出后的价值=?", "some", kDepreciationTitle),
                     Say("填入的资产残值不是有效数字，请重新填入。", kDepreciationTitle),
                     In("资产在可用年限退出后的价值=?", "1000", kDepreciationTitle), Life("36"),
                     Say("每年折旧： 3,000.00")}}));

// The npv wizard discounts the cost as the first period too. With 6.25 read as 6.25 % (as is
// 0.0625), −70000/1.0625 + 22000/1.0625² + 25000/1.0625³ = −25,551.80. The rate-of-return wizard
// asks for years, guess and cost first. It warns under kHint for years outside 2 to 20, for a cost
// that is not negative or is too big, and for incomes that give no result. A cancelled income ends
// the wizard with no further box.
INSTANTIATE_TEST_SUITE_P(
    Investments, WizardDialogueTest,
    testing::Values(
        DialogueRow{"npv",
                    {kNpv1},
                    Then(NpvBoxes("0.0625", "-70000", {"22000", "25000", "28000", "31000", ""}),
                         Say("每笔投资净现值 = 19,312.57."))},
        // A second run counts only its own incomes.
        DialogueRow{
            "npv run twice",
            {kNpv1, kNpv1},
            Then(NpvBoxes("0.0625", "-70000", {"22000", "25000", "28000", "31000", ""}),
                 Say("每笔投资净现值 = 19,312.57."), NpvBoxes("6.25", "-70000", {"22000", "25000", ""}),
                 Say("每笔投资净现值 = -25,551.80."))},
        // The 20th income is the last question and is counted.
        DialogueRow{"npv of twenty years",
                    {kNpv1},
                    Then(NpvBoxes("0.1", "-10000", Strings(Twenty("1000", "5000"))),
                         Say("每笔投资净现值 = -810.78."))},
        DialogueRow{"npv, cancelled income ends at once",
                    {kNpv1},
                    Then(NpvBoxes("0.0625", "-70000", {"22000"}), Cancel(YearPrompt(2)))},
        DialogueRow{"npv, cancelled first question ends at once",
                    {kNpv1},
                    {Cancel("估计实际回报率是多少？(最低由 10% 开始,填入 0.1)")}},
        DialogueRow{"npv, unreadable income is asked again",
                    {kNpv1},
                    Then(NpvBoxes("0.0625", "-70000", {"22000", "lots"}),
                         Say("填入的第 2 年的实际收入不是有效数字，请重新填入。"), In(YearPrompt(2), "25000"),
                         In(YearPrompt(3), "28000"), In(YearPrompt(4), "31000"), In(YearPrompt(5), ""),
                         Say("每笔投资净现值 = 19,312.57."))},
        DialogueRow{
            "npv, unreadable cost is asked again",
            {kNpv1},
            Then(NpvBoxes("0.0625", "-seventy", {}), Say("填入的项目初始成本不是有效数字，请重新填入。"),
                 Cancel("项目初始成本是多少？（此值为负值，如-70000）"))},
        DialogueRow{
            "npv, unreadable rate is asked again",
            {kNpv1},
            {In("估计实际回报率是多少？(最低由 10% 开始,填入 0.1)", "0.1"),
             In("设置固定实际回报率=?  (例：0.0625)", "high"), Say("填入的回报率不是有效数字，请重新填入。"),
             Cancel("设置固定实际回报率=?  (例：0.0625)")}},
        DialogueRow{
            "rate of return",
            {kCaptalGainRate},
            Then(Incomes(GainBoxes({"5", "0.1", "-70000"}), {"12000", "15000", "18000", "21000", "26000"}),
                 Say(kGainResult + "8.66 %"))},
        // 4.5 years are 4 (a half goes to the even number). "12,000" is twelve
        // thousand; other text is read from its start, blanks skipped.
        DialogueRow{"rate of return, incomes read leniently",
                    {kCaptalGainRate},
                    Then(Incomes(GainBoxes({"4.5", "0.1", "-70,000"}),
                                 {"12,000", " 15 000 ", "18000 a year", "21000"}),
                         Say(kGainResult + "-2.12 %"))},
        DialogueRow{"rate of return over one year",
                    {kCaptalGainRate},
                    Then(GainBoxes({"1"}), Say("数据有误.(最低2年,最高20年。)", kHint))},
        DialogueRow{"rate of return over 21 years",
                    {kCaptalGainRate},
                    Then(GainBoxes({"21"}), Say("数据有误.(最低2年,最高20年。)", kHint))},
        DialogueRow{"rate of return with a positive cost",
                    {kCaptalGainRate},
                    Then(GainBoxes({"5", "0.1", "70000"}), Say("数据应为负值。", kHint))},
        DialogueRow{
            "rate of return, cancelled years end at once", {kCaptalGainRate}, GainBoxes({std::nullopt})},
        DialogueRow{"rate of return, cancelled guess ends at once",
                    {kCaptalGainRate},
                    GainBoxes({"5", std::nullopt})},
        DialogueRow{"rate of return, years beyond a 16-bit number",
                    {kCaptalGainRate},
                    Then(GainBoxes({"40000"}), Say("数据有误.(最低2年,最高20年。)", kHint))},
        DialogueRow{"rate of return, unreadable guess is asked again",
                    {kCaptalGainRate},
                    Then(GainBoxes({"5", "ten percent"}), Say("填入的估计报酬率不是有效数字，请重新填入。"),
                         Cancel("估计实质报酬率是多少？(例如 10% ,填入 0.1)"))},
        DialogueRow{"rate of return, cost beyond single precision",
                    {kCaptalGainRate},
                    Then(GainBoxes({"5", "0.1", "-1e39"}), Say("事业初始成本太大，无法计算。", kHint))},
        DialogueRow{"rate of return, cancelled income ends silently",
                    {kCaptalGainRate},
                    Incomes(GainBoxes({"5", "0.1", "-70000"}), {"12000", "15000", std::nullopt})},
        DialogueRow{"rate of return with no income",
                    {kCaptalGainRate},
                    Then(Incomes(GainBoxes({"3", "0.1", "-70000"}), {"0", "0", "nothing"}),
                         Say("填入的第 3 年的实际收入不是有效数字，请重新填入。"), In(YearPrompt(3), "0"),
                         Say("数据无理。", kHint))}));

// Indexes just outside the list at both ends, and far beyond it, are expected to show no box at
// all.
TEST(WizardDispatch, IndexesOutsideTheListRunNothing) { EXPECT_TRUE(RunWizards({-1, 10, 1000}, {}).empty()); }

TEST(WizardLocale, EntriesFollowTheLocaleAndResultsKeepOneFormat) {
    // With this locale the entries take a decimal comma and a thousands point, so "0,03" is 0.03
    // and "1.000" is 1000. The result is still written with a thousands comma and a decimal point.
    const NumberLocale german{",", "."};
    const std::string& t = kSavingTitle;
    const std::vector<Box> saving = {
        In("您计划每月存入多少元？", "100", t),      In("您的存款利息是多少？（年利率）", "0,03", t),
        In("您计划储蓄多少个月?", "12", t),          Ask("您是在月底存款吗?", kYes, t),
        In("您的户头上现在已有多少钱?", "1.000", t), Say("12 月后您的存款本金加利息共计： 2,247.05.", t)};
    EXPECT_EQ(RunWizards({kSaving}, saving, german), Expected(saving));
    // The suite's rate-of-return row with its entries written for this locale, and the same 8.66 %
    // result.
    const std::vector<Box> gain =
        Then(Incomes(GainBoxes({"5", "0,1", "-70.000"}), {"12.000", "15000", "18000", "21000", "26000"}),
             Say(kGainResult + "8.66 %"));
    EXPECT_EQ(RunWizards({kCaptalGainRate}, gain, german), Expected(gain));
}

// months is passed as typed; firstYearNotice says whether a notice box precedes the report; lines
// is the number of month lines expected, at most 12.
struct ScheduleRow {
    std::string months;
    MessageAnswer endOfMonth;
    bool firstYearNotice;
    int lines;
};
void PrintTo(const ScheduleRow& row, std::ostream* out) { *out << row.months << " months"; }

// Splits at every occurrence of separator and keeps empty parts, so Split("a\r\rb\r\r", "\r\r")
// gives a, b and an empty last part. Text without the separator comes back whole.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos;
         start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// Drops the thousands commas before reading, so "10,050.00" becomes 10050; stod throws on
// unreadable text, which fails the test.
double Amount(std::string text) {
    std::erase(text, ',');
    return std::stod(text);
}

class ScheduleTest : public testing::TestWithParam<ScheduleRow> {};

// The report is a table: a header, then a line per month of "month, payment,
// principal, interest" separated by tabs; lines end in two carriage returns.
TEST_P(ScheduleTest, ReportsTheFirstYearAsTabSeparatedLines) {
    const ScheduleRow& row = GetParam();
    platform::RecordingDialogs dialogs;
    // A loan of 10000 at 6 % with the row's months, then the end-of-month answer and a Yes to the
    // offered report, in the order the wizard asks.
    for (const char* entry : {"10000", "6"}) dialogs.TypeNext(entry);
    dialogs.TypeNext(row.months);
    dialogs.AnswerNext(row.endOfMonth);
    dialogs.AnswerNext(MessageAnswer::Yes);
    clsAssets(dialogs, {}).Ppmt1();

    const auto& shown = dialogs.shown();
    // The expected counts take shown() to hold message boxes only: the end-of-month question, the
    // total with its report offer, the notice for longer loans, and the report.
    ASSERT_EQ(shown.size(), row.firstYearNotice ? 4u : 3u);
    if (row.firstYearNotice) {
        EXPECT_EQ(shown[2].text, "Only first year will be shown.”");
    }
    // The report is the last box and is expected to have no title.
    const std::string& report = shown.back().text;
    EXPECT_EQ(shown.back().title, "");
    std::vector<std::string> lines = Split(report, "\r\r");
    ASSERT_EQ(lines.back(), "");  // the last line ends in a break too
    // Dropped so that lines holds only the header and the month lines.
    lines.pop_back();
    // The header plus one line per month, for example 13 lines for a 12-month row.
    ASSERT_EQ(static_cast<int>(lines.size()), row.lines + 1);
    EXPECT_EQ(lines[0], "月份  偿还金额   本金   利息");
    double previousPrincipal = 0;
    for (int month = 1; month <= row.lines; ++month) {
        const std::vector<std::string> cells = Split(lines[static_cast<std::size_t>(month)], "\t");
        ASSERT_EQ(cells.size(), 4u) << lines[static_cast<std::size_t>(month)];
        EXPECT_EQ(cells[0], std::to_string(month));
        EXPECT_EQ(cells[1], Split(lines[1], "\t")[1]);  // the same payment every month
        // The principal grows as the debt shrinks; the interest is the rest.
        // Paid at the start, the first payment is all principal.
        const bool allPrincipal = month == 1 && row.endOfMonth == kNo;
        if (allPrincipal) {
            EXPECT_EQ(cells[3], "0.00");
        } else if (month > 2 || row.endOfMonth == kYes) {
            EXPECT_GT(Amount(cells[2]), previousPrincipal);
        }
        // Each cell is printed rounded to cents, and the tolerance allows for that rounding.
        EXPECT_NEAR(Amount(cells[2]) + Amount(cells[3]), Amount(cells[1]), 0.0051);
        // Kept so the next month's principal can be compared with it.
        previousPrincipal = Amount(cells[2]);
    }
}

// The 12- and 6-month rows show all their months. The 13-, 36- and 12.5-month rows show the notice
// and only the first 12 months.
INSTANTIATE_TEST_SUITE_P(Lengths, ScheduleTest,
                         testing::Values(ScheduleRow{"12", kYes, false, 12},
                                         ScheduleRow{"36", kYes, true, 12}, ScheduleRow{"6", kYes, false, 6},
                                         ScheduleRow{"13", kNo, true, 12},
                                         ScheduleRow{"12.5", kYes, true, 12}));

TEST(Schedule, InterestIsThePaymentLessTheRoundedPrincipal) {
    platform::RecordingDialogs dialogs;
    for (const char* entry : {"10000", "6", "12"}) dialogs.TypeNext(entry);
    dialogs.AnswerNext(MessageAnswer::Yes);
    dialogs.AnswerNext(MessageAnswer::Yes);
    clsAssets(dialogs, {}).Ppmt1();
    ASSERT_EQ(dialogs.shown().size(), 3u);
    const std::vector<std::string> lines = Split(dialogs.shown().back().text, "\r\r");
    ASSERT_GE(lines.size(), 3u);
    // At 6 % a year the first month's interest is 10000 × 0.005 = 50.00, which leaves 810.66 of
    // the 860.66 payment as principal.
    EXPECT_EQ(lines[1], "1\t860.66\t810.66\t50.00");
    // Month 2's interest is 860.66 less the rounded principal 814.72, which is 45.94. That is not
    // the 45.95 that 0.5 % of the 9,189.34 still owed would round to.
    EXPECT_EQ(lines[2], "2\t860.66\t814.72\t45.94");
}

}  // namespace
}  // namespace vantrell

namespace vantrell {
namespace {

// A billion months: the payment is the month's interest, and the first
// year's payments are all interest.
TEST(Schedule, ABillionMonthsPayTheirInterest) {
    platform::RecordingDialogs dialogs;
    // At 6 % the payment over so many months rounds to the month's interest, 10000 × 0.005 =
    // 50.00.
    for (const char* entry : {"10000", "6", "1000000000"}) dialogs.TypeNext(entry);
    dialogs.AnswerNext(MessageAnswer::Yes);
    dialogs.AnswerNext(MessageAnswer::Yes);
    clsAssets(dialogs, {}).Ppmt1();
    // Four boxes, the first-year notice among them, since the loan runs longer than a year.
    ASSERT_EQ(dialogs.shown().size(), 4u);
    EXPECT_EQ(dialogs.shown()[1].text,
              "每月还贷的本金加利息总额为： 50.00.\r\r是否要本金同利息的明细报告？ ");
    const std::vector<std::string> lines = Split(dialogs.shown().back().text, "\r\r");
    // The header, twelve month lines, and the empty part after the last break.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[1], "1\t50.00\t0.00\t50.00");
    EXPECT_EQ(lines[12], "12\t50.00\t0.00\t50.00");
}

}  // namespace
}  // namespace vantrell
