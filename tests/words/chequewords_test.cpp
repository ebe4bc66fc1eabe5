/*
 * Checks the English cheque wording of amounts, from a double through ConvertEnglishWords and from
 * a display label through ConvertTotalToEnglishWords with a NumberLocale. Each parameterized suite
 * feeds WordsRow cases through the single TEST_P, which compares the whole string exactly. The
 * expected form is the whole part in words, "and", then the cents as two digits over 100. Amounts
 * that reach 1E+15 once shown to 15 digits, and NaN or infinities, give "#Error#". The label test
 * adds how the text is read before converting: separators, a leading number, and an empty label
 * that yields no words.
 */
#include "words/chequewords.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vantrell {
namespace {

// One case: the input amount and the exact text expected back, capitals, commas and hyphens
// included.
struct WordsRow {
    double amount;
    std::string words;
};
// Googletest finds this overload by argument lookup and uses it to name a failing parameter, so
// the failure shows the amount rather than the raw bytes of the struct.
void PrintTo(const WordsRow& row, std::ostream* out) { *out << row.amount; }

class ConvertEnglishWordsTest : public testing::TestWithParam<WordsRow> {};

// Only the first word is capitalised: "Minus twelve", not "Minus Twelve".
TEST_P(ConvertEnglishWordsTest, WritesTheChequeWords) {
    EXPECT_EQ(ConvertEnglishWords(GetParam().amount), GetParam().words);
}

// The rows show the layout. For 1234.56 the thousands group gives "One thousand", then a comma,
// then "two hundred thirty-four", and the cents give "56/100". Tens and units from 21 to 99 are
// hyphenated. "and" appears only before the cents, never between hundreds and tens.
INSTANTIATE_TEST_SUITE_P(
    DesignExamples, ConvertEnglishWordsTest,
    testing::Values(
        WordsRow{0, "Zero and 00/100"}, WordsRow{0.07, "Zero and 07/100"}, WordsRow{0.5, "Zero and 50/100"},
        WordsRow{7.05, "Seven and 05/100"}, WordsRow{12, "Twelve and 00/100"},
        WordsRow{15.99, "Fifteen and 99/100"}, WordsRow{20, "Twenty and 00/100"},
        WordsRow{21, "Twenty-one and 00/100"}, WordsRow{40.4, "Forty and 40/100"},
        WordsRow{100, "One hundred and 00/100"}, WordsRow{101, "One hundred one and 00/100"},
        WordsRow{110, "One hundred ten and 00/100"}, WordsRow{115, "One hundred fifteen and 00/100"},
        WordsRow{999, "Nine hundred ninety-nine and 00/100"}, WordsRow{1000, "One thousand and 00/100"},
        WordsRow{1001, "One thousand, one and 00/100"}, WordsRow{1010, "One thousand, ten and 00/100"},
        WordsRow{1234.56, "One thousand, two hundred thirty-four and 56/100"},
        WordsRow{20000, "Twenty thousand and 00/100"},
        WordsRow{120000, "One hundred twenty thousand and 00/100"},
        WordsRow{1000000, "One million and 00/100"}, WordsRow{1000001, "One million, one and 00/100"},
        WordsRow{1001000, "One million, one thousand and 00/100"},
        WordsRow{1010101, "One million, ten thousand, one hundred one and 00/100"},
        WordsRow{12345678.9,
                 "Twelve million, three hundred forty-five thousand, six hundred seventy-eight and 90/100"},
        WordsRow{2000000000000, "Two trillion and 00/100"},
        WordsRow{999999999999999,
                 "Nine hundred ninety-nine trillion, nine hundred ninety-nine billion, nine "
                 "hundred ninety-nine million, nine hundred ninety-nine thousand, nine hundred "
                 "ninety-nine and 00/100"}));

// A group that is all zeros is left out with its comma. 1000000001000 becomes "One trillion, one
// thousand", with no billion or million group. Eleven to nineteen are single words, as in 19019.
INSTANTIATE_TEST_SUITE_P(
    GroupsAndTeens, ConvertEnglishWordsTest,
    testing::Values(WordsRow{11, "Eleven and 00/100"}, WordsRow{19, "Nineteen and 00/100"},
                    WordsRow{70, "Seventy and 00/100"}, WordsRow{10000, "Ten thousand and 00/100"},
                    WordsRow{1100, "One thousand, one hundred and 00/100"},
                    WordsRow{19019, "Nineteen thousand, nineteen and 00/100"},
                    WordsRow{110000, "One hundred ten thousand and 00/100"},
                    WordsRow{1000100, "One million, one hundred and 00/100"},
                    WordsRow{100100100, "One hundred million, one hundred thousand, one hundred and 00/100"},
                    WordsRow{1000000000, "One billion and 00/100"},
                    WordsRow{1000000001000, "One trillion, one thousand and 00/100"},
                    WordsRow{100000000000000, "One hundred trillion and 00/100"},
                    WordsRow{515000000000, "Five hundred fifteen billion and 00/100"}));

// 2.675 as a double lies just below 2.675, yet the cents are 68, so rounding follows the decimal
// as written. Rounding can carry into the whole part: 0.995 gives "One", and 999999.995 carries
// across two groups to "One million".
INSTANTIATE_TEST_SUITE_P(CentsAndCarries, ConvertEnglishWordsTest,
                         testing::Values(WordsRow{1.005, "One and 01/100"}, WordsRow{2.675, "Two and 68/100"},
                                         WordsRow{0.29, "Zero and 29/100"}, WordsRow{0.995, "One and 00/100"},
                                         WordsRow{999999.995, "One million and 00/100"},
                                         WordsRow{19.999, "Twenty and 00/100"},
                                         WordsRow{0.004, "Zero and 00/100"}));

// "Minus" comes first and the amount's first word then drops its capital. The limit is 1e15 in
// either direction.
INSTANTIATE_TEST_SUITE_P(
    NegativeAndOutOfRange, ConvertEnglishWordsTest,
    testing::Values(WordsRow{-12.5, "Minus twelve and 50/100"}, WordsRow{-0.07, "Minus zero and 07/100"},
                    WordsRow{-1234.56, "Minus one thousand, two hundred thirty-four and 56/100"},
                    // Rounded to nothing, a negative amount has no minus.
                    WordsRow{-0.001, "Zero and 00/100"}, WordsRow{-0.0, "Zero and 00/100"},
                    WordsRow{1e15, "#Error#"}, WordsRow{-1e15, "#Error#"}, WordsRow{1e300, "#Error#"},
                    // Shown to 15 digits this is 1E+15.
                    WordsRow{999999999999999.9, "#Error#"},
                    WordsRow{std::numeric_limits<double>::quiet_NaN(), "#Error#"},
                    WordsRow{std::numeric_limits<double>::infinity(), "#Error#"},
                    WordsRow{-std::numeric_limits<double>::infinity(), "#Error#"}));

// Converts the text of a total label, parsed with the locale's separators, as the window does.
TEST(ConvertTotalToEnglishWords, ReadsTheTotalLabelLikeTheWindow) {
    struct Row {
        std::string label;
        NumberLocale locale;
        // nullopt means no conversion happened, which is distinct from the words for zero.
        std::optional<std::string> words;
    };
    // The default locale reads "." as the decimal point and "," as the group separator, as the
    // first row shows.
    const NumberLocale english;
    // The first argument is the decimal separator and the second the group separator;
    // "1.234.567,89" is read as 1234567.89.
    const NumberLocale german{",", "."};
    // Groups split by a no-break space, with a comma for decimals.
    const NumberLocale french{",", "\u00a0"};
    // Text that parses too large, whether by group digits or by exponent ("1e999"), ends in
    // "#Error#" rather than a number.
    const std::vector<Row> rows = {
        {"1,234.56", english, "One thousand, two hundred thirty-four and 56/100"},
        // An exact half of a cent goes to the even cent.
        {"2.665", english, "Two and 66/100"},
        {"2.675", english, "Two and 68/100"},
        {"0.125", english, "Zero and 12/100"},
        {"0.135", english, "Zero and 14/100"},
        {"2.6651", english, "Two and 67/100"},
        // The longest leading number, 0 when there is none.
        {"12.5abc", english, "Twelve and 50/100"},
        {"abc", english, "Zero and 00/100"},
        {"  7", english, "Seven and 00/100"},
        {"-12.5", english, "Minus twelve and 50/100"},
        {"1,000,000,000,000,000.00", english, "#Error#"},
        {"1e999", english, "#Error#"},
        {"1.234.567,89", german,
         "One million, two hundred thirty-four thousand, five hundred sixty-seven and 89/100"},
        {"1\u00a0234,5", french, "One thousand, two hundred thirty-four and 50/100"},
        // An empty label converts nothing.
        {"", english, std::nullopt},
    };
    // All rows share one test, so the label is streamed into each failure message to show which
    // row failed.
    for (const Row& row : rows)
        EXPECT_EQ(ConvertTotalToEnglishWords(row.label, row.locale), row.words) << row.label;
}

}  // namespace
}  // namespace vantrell
