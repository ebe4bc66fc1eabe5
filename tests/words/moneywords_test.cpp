/*
 * Checks the Chinese uppercase money wording at each level. MoneyAmountText and
 * ConvertTotalToMoneyUpper take a double total: the first gives the two-decimal text, with no 0
 * before the point under 1, and the second gives words or a refusal for amounts that 16 digits
 * cannot hold. ConvertMoneyUpper converts amount text. ConvertUpperGroup and ConvertSpeakWords
 * convert text or numbers with or without 元, and GetUpperDigit gives a single digit. Each TEST_P
 * runs one table of rows, and the plain TESTs loop over inline rows and stream the input into
 * failures.
 */
#include "words/moneywords.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace vantrell {
namespace {

// One total with both the text it should display as and the words, so the rounding of the text and
// of the words are checked together.
struct TotalRow {
    double total;
    std::string amountText;
    std::string words;
};
// Names a failing case by its expected display text, which is easier to read than the double.
void PrintTo(const TotalRow& row, std::ostream* out) { *out << row.amountText; }

class MoneyUpperTotalTest : public testing::TestWithParam<TotalRow> {};

TEST_P(MoneyUpperTotalTest, FormatsTwoDecimalsAndWritesTheWords) {
    const TotalRow& row = GetParam();
    EXPECT_EQ(MoneyAmountText(row.total), row.amountText);
    // None of these rows is refused, not even 0 with its empty words: empty words alone do not
    // mean a refusal.
    const MoneyUpperResult result = ConvertTotalToMoneyUpper(row.total);
    EXPECT_FALSE(result.refused());
    EXPECT_EQ(result.words, row.words);
}

// Zeros inside a group are spoken once: 101 gives 壹佰零壹, and 10001 gives 壹万零壹. A whole multiple of
// 亿 stops at 亿 with no 元 or cents (100000000 gives 壹亿), while 100000000.5 gives 壹亿伍角零分 without 元.
// After 亿 a 零 appears only when the next group's leading digit is zero: compare 100001234 with
// 100000123.
INSTANTIATE_TEST_SUITE_P(
    DesignExamples, MoneyUpperTotalTest,
    testing::Values(
        TotalRow{0, ".00", ""}, TotalRow{0.05, ".05", "伍分"}, TotalRow{0.125, ".13", "壹角叁分"},
        TotalRow{0.25, ".25", "贰角伍分"}, TotalRow{0.5, ".50", "伍角零分"}, TotalRow{1, "1.00", "壹元零分"},
        TotalRow{10, "10.00", "壹拾元零分"}, TotalRow{12.5, "12.50", "壹拾贰元伍角零分"},
        TotalRow{12.345, "12.35", "壹拾贰元叁角伍分"}, TotalRow{101, "101.00", "壹佰零壹元零分"},
        TotalRow{1010, "1010.00", "壹仟零壹拾元零分"}, TotalRow{10001, "10001.00", "壹万零壹元零分"},
        TotalRow{10100, "10100.00", "壹万零壹佰元零分"}, TotalRow{100100, "100100.00", "壹拾万零壹佰元零分"},
        TotalRow{1010000, "1010000.00", "壹佰零壹万元零分"},
        TotalRow{10000001, "10000001.00", "壹仟万零壹元零分"},
        TotalRow{12340567, "12340567.00", "壹仟贰佰叁拾肆万零伍佰陆拾柒元零分"},
        TotalRow{99999999.99, "99999999.99", "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
        TotalRow{100000000, "100000000.00", "壹亿"}, TotalRow{100000000.5, "100000000.50", "壹亿伍角零分"},
        TotalRow{100001234, "100001234.00", "壹亿壹仟贰佰叁拾肆元零分"},
        TotalRow{100000123, "100000123.00", "壹亿零壹佰贰拾叁元零分"},
        TotalRow{100100000, "100100000.00", "壹亿零壹拾万元零分"},
        TotalRow{101234567, "101234567.00", "壹亿壹佰贰拾叁万肆仟伍佰陆拾柒元零分"},
        TotalRow{200000000000, "200000000000.00", "贰仟亿"},
        TotalRow{1234567890123.45, "1234567890123.45",
                 "壹万贰仟叁佰肆拾伍亿陆仟柒佰捌拾玖万零壹佰贰拾叁元肆角伍分"},
        TotalRow{-0.05, "-.05", "负伍分"}, TotalRow{-12.5, "-12.50", "负壹拾贰元伍角"},
        TotalRow{-100, "-100.00", "负壹佰元"},
        TotalRow{-12345678, "-12345678.00", "负壹仟贰佰叁拾肆万伍仟陆佰柒拾捌元"},
        TotalRow{-123456789.5, "-123456789.50", "负壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元伍角零分"}));

INSTANTIATE_TEST_SUITE_P(RoundingAndCarries, MoneyUpperTotalTest,
                         testing::Values(
                             // Ties on the decimal the user sees, never a cent lost to binary.
                             TotalRow{2.675, "2.68", "贰元陆角捌分"}, TotalRow{1.005, "1.01", "壹元壹分"},
                             TotalRow{-2.675, "-2.68", "负贰元陆角捌分"}, TotalRow{0.005, ".01", "壹分"},
                             TotalRow{0.004, ".00", ""},
                             // Rounded to zero, negative or not: no 负.
                             TotalRow{-0.001, ".00", ""}, TotalRow{-0.0, ".00", ""},
                             // A carry across every group boundary.
                             TotalRow{0.995, "1.00", "壹元零分"}, TotalRow{9.995, "10.00", "壹拾元零分"},
                             TotalRow{9999.995, "10000.00", "壹万元零分"},
                             TotalRow{99999999.995, "100000000.00", "壹亿"},
                             TotalRow{999999999999.995, "1000000000000.00", "壹万亿"},
                             // The largest amounts that are converted.
                             TotalRow{1e15, "1000000000000000.00", "壹仟万亿"},
                             TotalRow{9999999999999990.0, "9999999999999990.00",
                                      "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾元零分"},
                             // Beyond fifteen significant digits the amount is what the display shows.
                             TotalRow{1234567890123456.0, "1234567890123460.00",
                                      "壹仟贰佰叁拾肆万伍仟陆佰柒拾捌亿玖仟零壹拾贰万叁仟肆佰陆拾元零分"}));

// An amount counts as too large once it needs 17 digits or more, or once its 15-digit form rounds
// up to that, as the existing comment shows.
TEST(ConvertTotalToMoneyUpper, RefusesWhatSixteenDigitsCannotHold) {
    const double infinity = std::numeric_limits<double>::infinity();
    // 9999999999999998 shows as 1E+16 once written to 15 digits.
    for (double total : {1e16, -1e16, 1e300, 9999999999999998.0, -9999999999999998.0, infinity, -infinity,
                         std::numeric_limits<double>::quiet_NaN()}) {
        // A refusal carries the fixed message and empty words, and this holds for NaN and both
        // infinities as well as for large finite totals.
        const MoneyUpperResult result = ConvertTotalToMoneyUpper(total);
        EXPECT_TRUE(result.refused()) << total;
        EXPECT_EQ(result.refusal, "只能转换16位以下的数值。") << total;
        EXPECT_EQ(result.words, "") << total;
    }
}

// An amount given as text, converted without going through a double.
struct TextRow {
    std::string amount;
    std::string words;
};
// The amount is quoted so that empty or space-padded inputs can be told apart in failure names.
void PrintTo(const TextRow& row, std::ostream* out) { *out << '"' << row.amount << '"'; }

class ConvertMoneyUpperTest : public testing::TestWithParam<TextRow> {};

// Leading zeros are skipped and surrounding spaces trimmed, as in "00001234.00" and "  12.50  ".
// With 17 or more integer digits each digit is spoken in order, every 0 as 零, followed by 元.
TEST_P(ConvertMoneyUpperTest, WritesEveryZeroWhereItIsSpoken) {
    EXPECT_EQ(ConvertMoneyUpper(GetParam().amount), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConvertMoneyUpperTest,
    testing::Values(
        // One non-zero digit in each position.
        TextRow{"1.00", "壹元零分"}, TextRow{"10.00", "壹拾元零分"}, TextRow{"100.00", "壹佰元零分"},
        TextRow{"1000.00", "壹仟元零分"}, TextRow{"10000.00", "壹万元零分"},
        TextRow{"100000.00", "壹拾万元零分"}, TextRow{"1000000.00", "壹佰万元零分"},
        TextRow{"10000000.00", "壹仟万元零分"},
        // Zeros inside and between the groups.
        TextRow{"10010.00", "壹万零壹拾元零分"}, TextRow{"11000000.00", "壹仟壹佰万元零分"},
        TextRow{"10100101.00", "壹仟零壹拾万零壹佰零壹元零分"}, TextRow{"20000.50", "贰万元伍角零分"},
        TextRow{"1.05", "壹元伍分"}, TextRow{"1.50", "壹元伍角零分"}, TextRow{".05", "伍分"},
        TextRow{"00001234.00", "壹仟贰佰叁拾肆元零分"},
        // 亿 with empty lower groups.
        TextRow{"100000001.00", "壹亿零壹元零分"}, TextRow{"100010000.00", "壹亿零壹万元零分"},
        TextRow{"110000000.00", "壹亿壹仟万元零分"},
        TextRow{"1001234567.00", "壹拾亿壹佰贰拾叁万肆仟伍佰陆拾柒元零分"},
        TextRow{"100000000.01", "壹亿壹分"}, TextRow{"1000000000000000.00", "壹仟万亿"},
        TextRow{"-100000000.00", "负壹亿"},
        TextRow{"9999999999999999.99",
                "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
        TextRow{"  12.50  ", "壹拾贰元伍角零分"}, TextRow{"0000000000001234.00", "壹仟贰佰叁拾肆元零分"},
        // Beyond sixteen digits nothing is dropped: digit by digit.
        TextRow{"12345678901234567.50", "壹贰叁肆伍陆柒捌玖零壹贰叁肆伍陆柒元伍角零分"},
        TextRow{"-10000000000000000.00", "负壹零零零零零零零零零零零零零零零零元零分"},
        // Not amounts at all still give words, never a failure.
        TextRow{"", ""}, TextRow{"abc", ""}, TextRow{"-", ""}, TextRow{".", ""}));

// omitYuan set leaves 元 out after the whole part: "12" gives 壹拾贰 rather than 壹拾贰元.
struct GroupRow {
    std::string amount;
    bool omitYuan;
    std::string words;
};
void PrintTo(const GroupRow& row, std::ostream* out) { *out << '"' << row.amount << '"'; }

class ConvertUpperGroupTextTest : public testing::TestWithParam<GroupRow> {};

// Cents are written only as far as the text gives them: "12.5" gives 伍角 with no 分, "12.50" adds
// 零分, and "12.345" ignores the third decimal, giving 肆分.
TEST_P(ConvertUpperGroupTextTest, WritesTheTextAsGiven) {
    EXPECT_EQ(ConvertUpperGroup(GetParam().amount, GetParam().omitYuan), GetParam().words);
}

// Unlike ConvertMoneyUpper, a leading zero in the whole part is spoken here: "05" gives 零伍元. "1x5"
// reads as 105.
INSTANTIATE_TEST_SUITE_P(
    Table, ConvertUpperGroupTextTest,
    testing::Values(GroupRow{"12.50", false, "壹拾贰元伍角零分"}, GroupRow{".50", false, "伍角零分"},
                    GroupRow{"12.5", false, "壹拾贰元伍角"}, GroupRow{"12.345", false, "壹拾贰元叁角肆分"},
                    GroupRow{"12", true, "壹拾贰"}, GroupRow{"12.50", true, "壹拾贰伍角零分"},
                    GroupRow{"15", false, "壹拾伍元"}, GroupRow{"05", false, "零伍元"},
                    // A negative text is converted by its magnitude's value.
                    GroupRow{"-12.50", false, "负壹拾贰元伍角"}, GroupRow{"-12.50", true, "负壹拾贰伍角"},
                    GroupRow{"-.05", false, "负伍分"},
                    // Zero by value.
                    GroupRow{"0", false, ""}, GroupRow{".00", false, ""}, GroupRow{"00000000.00", false, ""},
                    GroupRow{"-0.00", false, ""}, GroupRow{"abc", false, ""},
                    // A character that is no digit counts as 0.
                    GroupRow{"1x5", false, "壹佰零伍元"}));

// The double is read as it shows to 15 digits. 0.1 + 0.2 shows as 0.3, giving 叁角. 1.005 shows as
// 1.005 and keeps two decimals, 1.00, giving 壹元零分. NaN and infinity give empty words here, not a
// refusal.
TEST(ConvertUpperGroup, TakesANumberAsItsFifteenDigitDecimal) {
    struct Row {
        double amount;
        bool omitYuan;
        std::string words;
    };
    const std::vector<Row> rows = {
        {12.5, false, "壹拾贰元伍角"},
        {15, true, "壹拾伍"},
        {0.1 + 0.2, false, "叁角"},
        {0.129, false, "壹角贰分"},  // decimals beyond the second are cut, not rounded
        {1.005, false, "壹元零分"},
        {-100, false, "负壹佰元"},
        {12345678, false, "壹仟贰佰叁拾肆万伍仟陆佰柒拾捌元"},
        {0, false, ""},
        {-0.0, false, ""},
        {std::numeric_limits<double>::quiet_NaN(), false, ""},
        {std::numeric_limits<double>::infinity(), false, ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ConvertUpperGroup(row.amount, row.omitYuan), row.words) << row.amount;
}

// The argument is a double. Only the whole numbers 0 to 9 map to a word; fractions, negatives,
// values above 9 and NaN give an empty string.
TEST(GetUpperDigit, KnowsTheTenDigitsAndNothingElse) {
    const std::vector<std::string> words = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
    for (int digit = 0; digit <= 9; ++digit) EXPECT_EQ(GetUpperDigit(digit), words[digit]);
    for (double other : {-1.0, 10.0, 1.5, -0.5, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(GetUpperDigit(other), "") << other;
    }
}

// Reuses GroupRow; every row sets omitYuan except the 元 cases at the end.
class ConvertSpeakWordsTest : public testing::TestWithParam<GroupRow> {};

TEST_P(ConvertSpeakWordsTest, SpeaksEveryDigitOfTheRun) {
    EXPECT_EQ(ConvertSpeakWords(GetParam().amount, GetParam().omitYuan), GetParam().words);
}

// Leading zeros are never spoken here: "007" gives 柒. Up to 16 digits are grouped under 万 and 亿.
// Unlike ConvertMoneyUpper, no 零 follows 亿 before a low part with leading zeros: "100000123" gives
// 壹亿壹佰贰拾叁.
INSTANTIATE_TEST_SUITE_P(
    Table, ConvertSpeakWordsTest,
    testing::Values(GroupRow{"0", true, ""}, GroupRow{"007", true, "柒"}, GroupRow{"12", true, "壹拾贰"},
                    GroupRow{"100", true, "壹佰"}, GroupRow{"100000000", true, "壹亿"},
                    GroupRow{"100001234", true, "壹亿壹仟贰佰叁拾肆"},
                    GroupRow{"1234567890", true, "壹拾贰亿叁仟肆佰伍拾陆万柒仟捌佰玖拾"},
                    // The low part is taken by its value.
                    GroupRow{"100000123", true, "壹亿壹佰贰拾叁"}, GroupRow{"", true, ""},
                    GroupRow{"0000", true, ""},
                    // Leading zeros do not make a 亿.
                    GroupRow{"000000001", true, "壹"},
                    GroupRow{"0000000012345678", true, "壹仟贰佰叁拾肆万伍仟陆佰柒拾捌"},
                    GroupRow{"9999999999999999", true,
                             "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖"},
                    // Beyond the 亿 levels: digit by digit, nothing cut.
                    GroupRow{"12345678901234567", true, "壹贰叁肆伍陆柒捌玖零壹贰叁肆伍陆柒"},
                    GroupRow{"100000000000000000000", true, "壹零零零零零零零零零零零零零零零零零零零零"},
                    // With 元, written once at the end.
                    GroupRow{"12", false, "壹拾贰元"}, GroupRow{"100001234", false, "壹亿壹仟贰佰叁拾肆元"},
                    GroupRow{"12345678901234567", false, "壹贰叁肆伍陆柒捌玖零壹贰叁肆伍陆柒元"},
                    // Not a digit counts as 0.
                    GroupRow{"1a2", true, "壹佰零贰"}));

}  // namespace
}  // namespace vantrell
