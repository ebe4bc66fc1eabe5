/*
 * Checks the number text functions against tables of expected results, covering rounding,
 * formatting and reading. Rounding looks at the value as it is written to 15 significant digits,
 * so a tie there goes away from zero, or to even when asked, even when the binary value lies just
 * below or above it. The formatting tests expect a locale's decimal separator and, for tape text,
 * its group separator. General text uses 15 significant digits and single precision text uses 7,
 * each switching to an E form outside a range. Reading must accept only a whole number in the
 * locale, keep typed digits, or take a leading prefix.
 */
#include "engine/numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vantrell {
namespace {

// Non-finite inputs shared by the tests that expect the texts "NaN", "Infinity" and "-Infinity"
// and a pass-through from the double-returning functions.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One table case: the value, how many decimals to keep, and the exact text expected from
// RoundedDigits.
struct RoundingRow {
    double value;
    int decimals;
    std::string digits;
};
// GoogleTest finds this overload by argument lookup and uses it to name a failing parameter,
// instead of dumping the struct's bytes.
void PrintTo(const RoundingRow& row, std::ostream* out) { *out << row.value << " to " << row.decimals; }

class RoundedDigitsTest : public testing::TestWithParam<RoundingRow> {};

TEST_P(RoundedDigitsTest, RoundsTheVisibleDecimalHalfAwayFromZero) {
    const RoundingRow& row = GetParam();
    // The expected text is read back with std::stod, so RoundToDecimals must return the double
    // nearest the same decimal and not a separately rounded binary value.
    EXPECT_EQ(RoundedDigits(row.value, row.decimals), row.digits);
    // The double form is the same decimal read back.
    EXPECT_EQ(RoundToDecimals(row.value, row.decimals), std::stod(row.digits));
}

// Trace of the first row: 2.675 is stored as 2.67499999999999982..., which written to 15
// significant digits is 2.67500000000000. That is a tie at the second decimal, so it goes up to
// "2.68" where plain binary rounding would give 2.67. The 17-digit rows expect every digit past
// the fifteenth to come from the double's own value, not zeros or noise.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundedDigitsTest,
    testing::Values(
        // Ties that the binary value would round the other way.
        RoundingRow{2.675, 2, "2.68"}, RoundingRow{1.005, 2, "1.01"}, RoundingRow{-2.675, 2, "-2.68"},
        RoundingRow{0.125, 2, "0.13"}, RoundingRow{1.0005, 3, "1.001"}, RoundingRow{8.345, 2, "8.35"},
        RoundingRow{12.345, 2, "12.35"}, RoundingRow{0.285, 2, "0.29"},
        // Whole-number ties go away from zero, not to even.
        RoundingRow{0.5, 0, "1"}, RoundingRow{1.5, 0, "2"}, RoundingRow{2.5, 0, "3"},
        RoundingRow{-2.5, 0, "-3"}, RoundingRow{0.49999999999999994, 0, "1"},  // seen as 0.5
        // Below a half and above it.
        RoundingRow{2.674999, 2, "2.67"}, RoundingRow{2.675001, 2, "2.68"}, RoundingRow{0.004, 2, "0.00"},
        RoundingRow{0.005, 2, "0.01"}, RoundingRow{0.0049, 2, "0.00"},
        // Carries through nines into a new digit.
        RoundingRow{9.995, 2, "10.00"}, RoundingRow{999.9999, 2, "1000.00"}, RoundingRow{-99.5, 0, "-100"},
        // Zero never carries a sign.
        RoundingRow{-0.001, 2, "0.00"}, RoundingRow{-0.0, 2, "0.00"}, RoundingRow{0.0, 0, "0"},
        RoundingRow{-0.4, 0, "0"}, RoundingRow{-1e-300, 8, "0.00000000"},
        // Padding, digits beyond the fifteenth and large magnitudes.
        RoundingRow{1234.5, 2, "1234.50"}, RoundingRow{100, 0, "100"}, RoundingRow{0.1, 8, "0.10000000"},
        RoundingRow{1.0 / 3.0, 8, "0.33333333"}, RoundingRow{2.0 / 3.0, 4, "0.6667"},
        // Past fifteen digits every digit shown is the value's own, none lost or invented.
        RoundingRow{123456789012345678.0, 2, "123456789012345680.00"},
        RoundingRow{1000000000000001.0, 2, "1000000000000001.00"},
        RoundingRow{1000000000000001.0 + 2 + 4, 2, "1000000000000007.00"},
        RoundingRow{123459044 + 5.0 / 6.0, 8, "123459044.83333333"},
        RoundingRow{123459044 + 5.0 / 6.0, 4, "123459044.8333"}, RoundingRow{0.285 * 100, 0, "29"},
        RoundingRow{-1000000000000001.0, 0, "-1000000000000001"},
        RoundingRow{1e20, 0, "100000000000000000000"}, RoundingRow{0.1 + 0.2, 2, "0.30"},
        RoundingRow{1e-5, 4, "0.0000"}, RoundingRow{5e-5, 4, "0.0001"},
        // Negative counts of decimals mean none.
        RoundingRow{2.5, -3, "3"}));

TEST(RoundedDigits, TieRuleToEvenLooksAtTheVisibleDecimal) {
    struct Row {
        double value;
        int decimals;
        std::string digits;
    };
    const std::vector<Row> rows = {
        {2.665, 2, "2.66"},  // binary 2.66500000000000003..., a tie once written to 15 digits
        {2.675, 2, "2.68"},  {0.125, 2, "0.12"},  {0.135, 2, "0.14"},  {2.5, 0, "2"},
        {3.5, 0, "4"},       {-2.5, 0, "-2"},     {0.5, 0, "0"},       {1.5, 0, "2"},
        {2.6651, 2, "2.67"}, {-0.005, 2, "0.00"}, {9.995, 2, "10.00"}, {1.0, 2, "1.00"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(RoundedDigits(row.value, row.decimals, RoundingTie::ToEven), row.digits) << row.value;
        // Checks the numeric form with the same tie rule, so text and double cannot disagree.
        EXPECT_EQ(RoundToDecimals(row.value, row.decimals, RoundingTie::ToEven), std::stod(row.digits))
            << row.value;
    }
}

// The decimals count plays no part for non-finite input. RoundToDecimals returns NaN and
// infinities unchanged rather than throwing or clamping.
TEST(RoundedDigits, NonFiniteValuesHaveDefinedTexts) {
    EXPECT_EQ(RoundedDigits(kNaN, 2), "NaN");
    EXPECT_EQ(RoundedDigits(kInfinity, 2), "Infinity");
    EXPECT_EQ(RoundedDigits(-kInfinity, 2), "-Infinity");
    EXPECT_TRUE(std::isnan(RoundToDecimals(kNaN, 2)));
    EXPECT_EQ(RoundToDecimals(-kInfinity, 2), -kInfinity);
}

// Multiplying max by 100 goes past the double range, so a result computed by scaling up would be
// infinite; the test requires a finite result. The smallest denormal must round to exactly 0, and
// a tiny negative value must give +0, with no sign bit.
TEST(RoundToDecimals, KeepsExtremeFiniteValuesFinite) {
    const double largest = std::numeric_limits<double>::max();
    EXPECT_TRUE(std::isfinite(RoundToDecimals(largest, 2)));
    EXPECT_EQ(RoundToDecimals(std::numeric_limits<double>::denorm_min(), 2), 0.0);
    EXPECT_FALSE(std::signbit(RoundToDecimals(-1e-9, 2)));
}

// fixed is the expected FixedText with no grouping; tape is the expected TapeText, which groups
// the integer digits in threes.
struct FormatRow {
    double value;
    int decimals;
    NumberLocale locale;
    std::string fixed;
    std::string tape;
};
void PrintTo(const FormatRow& row, std::ostream* out) { *out << row.value << " -> " << row.tape; }

// NumberLocale takes the decimal separator first and the group separator second, as the English
// and German pairs show.
const NumberLocale kEnglish{".", ","};
const NumberLocale kGerman{",", "."};
// The group separator here is a no-break space, a two-byte UTF-8 sequence, so grouping must insert
// a string and not a single char.
const NumberLocale kFrench{",", "\u00a0"};
const NumberLocale kSwiss{".", "'"};

class FixedAndTapeTextTest : public testing::TestWithParam<FormatRow> {};

TEST_P(FixedAndTapeTextTest, WritesTheRoundedDigitsWithTheLocaleSeparators) {
    const FormatRow& row = GetParam();
    EXPECT_EQ(FixedText(row.value, row.decimals, row.locale), row.fixed);
    EXPECT_EQ(TapeText(row.value, row.decimals, row.locale), row.tape);
}

// 999.999 shows that grouping is applied after rounding: the carry makes four integer digits, so
// the tape text becomes "1,000.00".
INSTANTIATE_TEST_SUITE_P(
    Table, FixedAndTapeTextTest,
    testing::Values(
        FormatRow{1234.5, 2, kEnglish, "1234.50", "1,234.50"}, FormatRow{0.5, 2, kEnglish, "0.50", "0.50"},
        FormatRow{-1234567.891, 2, kEnglish, "-1234567.89", "-1,234,567.89"},
        FormatRow{123, 2, kEnglish, "123.00", "123.00"},
        FormatRow{999.999, 2, kEnglish, "1000.00", "1,000.00"},
        FormatRow{123456.5, 0, kEnglish, "123457", "123,457"}, FormatRow{-0.001, 2, kEnglish, "0.00", "0.00"},
        FormatRow{-0.0, 0, kEnglish, "0", "0"}, FormatRow{2.675, 2, kGerman, "2,68", "2,68"},
        FormatRow{1234567.125, 2, kGerman, "1234567,13", "1.234.567,13"},
        FormatRow{-9876543.21, 4, kFrench, "-9876543,2100", "-9\u00a0876\u00a0543,2100"},
        FormatRow{1e6, 8, kSwiss, "1000000.00000000", "1'000'000.00000000"},
        FormatRow{100000, 0, kSwiss, "100000", "100'000"},
        FormatRow{1000000000000001.0, 2, kEnglish, "1000000000000001.00", "1,000,000,000,000,001.00"}));

// Non-finite texts ignore the locale; German gives "-Infinity" with no separator changes.
TEST(FixedAndTapeText, NonFiniteValuesHaveDefinedTexts) {
    EXPECT_EQ(FixedText(kNaN, 2), "NaN");
    EXPECT_EQ(TapeText(kInfinity, 2), "Infinity");
    EXPECT_EQ(TapeText(-kInfinity, 0, kGerman), "-Infinity");
}

// Shared by the GeneralText and SinglePrecisionText tables: an input double and its exact expected
// text.
struct GeneralRow {
    double value;
    std::string text;
};
void PrintTo(const GeneralRow& row, std::ostream* out) { *out << row.value << " -> " << row.text; }

class GeneralTextTest : public testing::TestWithParam<GeneralRow> {};

TEST_P(GeneralTextTest, WritesFifteenSignificantDigits) {
    EXPECT_EQ(GeneralText(GetParam().value), GetParam().text);
}

// At 15 significant digits, 999999999999999.9 rounds to 1000000000000000, which reaches 1E+15 and
// so takes the exponent form. The exponent always carries a sign and at least two digits, as in
// E-05, E+15 and E+100. 5e-324 shows 15 digits of the denormal's exact value.
INSTANTIATE_TEST_SUITE_P(
    Table, GeneralTextTest,
    testing::Values(GeneralRow{0, "0"}, GeneralRow{-0.0, "0"}, GeneralRow{1, "1"}, GeneralRow{-1.5, "-1.5"},
                    GeneralRow{0.1 + 0.2, "0.3"}, GeneralRow{1.0 / 3.0, "0.333333333333333"},
                    GeneralRow{2.0 / 3.0, "0.666666666666667"}, GeneralRow{1234567.891, "1234567.891"},
                    GeneralRow{100, "100"}, GeneralRow{123456789012345.0, "123456789012345"},
                    // The exponent form starts at 1E+15, also when rounding reaches it.
                    GeneralRow{999999999999999.0, "999999999999999"},
                    GeneralRow{999999999999999.4, "999999999999999"}, GeneralRow{999999999999999.9, "1E+15"},
                    GeneralRow{1e15, "1E+15"}, GeneralRow{-1e15, "-1E+15"}, GeneralRow{1.5e20, "1.5E+20"},
                    GeneralRow{1234567890123456789.0, "1.23456789012346E+18"}, GeneralRow{1e100, "1E+100"},
                    GeneralRow{1.7976931348623157e308, "1.79769313486232E+308"},
                    // Plain from 1E-04, exponent form below it.
                    GeneralRow{0.0001, "0.0001"}, GeneralRow{0.00012345, "0.00012345"},
                    GeneralRow{0.00009, "9E-05"}, GeneralRow{0.0000999999999999999999, "0.0001"},
                    GeneralRow{1e-5, "1E-05"}, GeneralRow{-2.5e-7, "-2.5E-07"},
                    GeneralRow{5e-324, "4.94065645841247E-324"},
                    GeneralRow{std::numeric_limits<double>::quiet_NaN(), "NaN"},
                    GeneralRow{std::numeric_limits<double>::infinity(), "Infinity"},
                    GeneralRow{-std::numeric_limits<double>::infinity(), "-Infinity"}));

// Only the decimal separator is swapped, also inside the mantissa of the E form. The group
// separator is never inserted.
TEST(GeneralText, UsesTheLocaleDecimalSeparatorAndNoGrouping) {
    EXPECT_EQ(GeneralText(1234567.25, kGerman), "1234567,25");
    EXPECT_EQ(GeneralText(1.5e20, kGerman), "1,5E+20");
    EXPECT_EQ(GeneralText(0.0001, kFrench), "0,0001");
}

class SinglePrecisionTextTest : public testing::TestWithParam<GeneralRow> {};

TEST_P(SinglePrecisionTextTest, WritesTheFloatWithSevenSignificantDigits) {
    EXPECT_EQ(SinglePrecisionText(GetParam().value), GetParam().text);
}

// The value is first narrowed to float. 16777217 has no float, so it becomes 16777216 and then
// "1.677722E+07". 9999999.6 becomes the float 10000000 and so "1E+07". 3.4028234663852886e38 is
// the largest float.
INSTANTIATE_TEST_SUITE_P(
    Table, SinglePrecisionTextTest,
    testing::Values(GeneralRow{1.0 / 3.0, "0.3333333"}, GeneralRow{123456789, "1.234568E+08"},
                    GeneralRow{0.1, "0.1"}, GeneralRow{-2.5, "-2.5"}, GeneralRow{0, "0"},
                    GeneralRow{-0.0, "0"}, GeneralRow{9999999, "9999999"}, GeneralRow{10000000, "1E+07"},
                    GeneralRow{9999999.6, "1E+07"}, GeneralRow{16777217, "1.677722E+07"},
                    GeneralRow{1234.5678, "1234.568"}, GeneralRow{0.0001, "0.0001"},
                    GeneralRow{1e-5, "1E-05"},
                    // Beyond the float range: infinite or zero, as single precision makes them.
                    GeneralRow{1e39, "Infinity"}, GeneralRow{-1e300, "-Infinity"}, GeneralRow{1e-50, "0"},
                    GeneralRow{3.4028234663852886e38, "3.402823E+38"},
                    GeneralRow{std::numeric_limits<double>::quiet_NaN(), "NaN"}));

TEST(SinglePrecisionText, UsesTheLocaleDecimalSeparator) {
    EXPECT_EQ(SinglePrecisionText(1.0 / 3.0, kGerman), "0,3333333");
    EXPECT_EQ(SinglePrecisionText(123456789, kGerman), "1,234568E+08");
}

// value holds the expected result; std::nullopt means the text must be refused.
struct LocaleReadingRow {
    std::string text;
    NumberLocale locale;
    std::optional<double> value;
};
void PrintTo(const LocaleReadingRow& row, std::ostream* out) { *out << '"' << row.text << '"'; }

class ReadLocaleNumberTest : public testing::TestWithParam<LocaleReadingRow> {};

// The whole text, apart from surrounding whitespace, must form one number; any leftover character
// refuses it.
TEST_P(ReadLocaleNumberTest, ReadsOnlyWholeNumbers) {
    const LocaleReadingRow& row = GetParam();
    EXPECT_EQ(ReadLocaleNumber(row.text, row.locale), row.value) << '"' << row.text << '"';
}

// Group separators may sit between any integer digits ("1,2,3" gives 123), but not at the start or
// end, doubled, or after the decimal point. The French locale also takes a plain space as the
// group separator, while German refuses one. German reads "12.5" as 125 because its dot is the
// group separator. Underflow gives 0, but overflow, inf, nan and hex are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadLocaleNumberTest,
    testing::Values(
        LocaleReadingRow{"12.5", kEnglish, 12.5}, LocaleReadingRow{"  -12.5\t", kEnglish, -12.5},
        LocaleReadingRow{"+7", kEnglish, 7.0}, LocaleReadingRow{"1,234,567.25", kEnglish, 1234567.25},
        LocaleReadingRow{"1,2,3", kEnglish, 123.0}, LocaleReadingRow{".5", kEnglish, 0.5},
        LocaleReadingRow{"5.", kEnglish, 5.0}, LocaleReadingRow{"1.5e3", kEnglish, 1500.0},
        LocaleReadingRow{"1.5E-3", kEnglish, 0.0015}, LocaleReadingRow{"2e+2", kEnglish, 200.0},
        LocaleReadingRow{"-0", kEnglish, -0.0}, LocaleReadingRow{"0.1", kEnglish, 0.1},
        LocaleReadingRow{"1e-400", kEnglish, 0.0}, LocaleReadingRow{"1.234.567,5", kGerman, 1234567.5},
        LocaleReadingRow{"3,25", kGerman, 3.25}, LocaleReadingRow{"1\u00a0234,5", kFrench, 1234.5},
        LocaleReadingRow{"1 234,5", kFrench, 1234.5}, LocaleReadingRow{"1'000'000", kSwiss, 1000000.0},
        // Not numbers.
        LocaleReadingRow{"", kEnglish, std::nullopt}, LocaleReadingRow{"   ", kEnglish, std::nullopt},
        LocaleReadingRow{"-", kEnglish, std::nullopt}, LocaleReadingRow{".", kEnglish, std::nullopt},
        LocaleReadingRow{"12a", kEnglish, std::nullopt}, LocaleReadingRow{"1 2", kEnglish, std::nullopt},
        LocaleReadingRow{",123", kEnglish, std::nullopt}, LocaleReadingRow{"123,", kEnglish, std::nullopt},
        LocaleReadingRow{"1,,2", kEnglish, std::nullopt}, LocaleReadingRow{"1.5.2", kEnglish, std::nullopt},
        LocaleReadingRow{"1.2,3", kEnglish, std::nullopt}, LocaleReadingRow{"1e", kEnglish, std::nullopt},
        LocaleReadingRow{"1e+", kEnglish, std::nullopt}, LocaleReadingRow{"e5", kEnglish, std::nullopt},
        LocaleReadingRow{"--1", kEnglish, std::nullopt}, LocaleReadingRow{"1e999", kEnglish, std::nullopt},
        LocaleReadingRow{"-1e309", kEnglish, std::nullopt}, LocaleReadingRow{"inf", kEnglish, std::nullopt},
        LocaleReadingRow{"nan", kEnglish, std::nullopt}, LocaleReadingRow{"0x10", kEnglish, std::nullopt},
        LocaleReadingRow{"12.5", kGerman, 125.0}, LocaleReadingRow{"1 234,5", kGerman, std::nullopt}));

// A 20-digit exponent is beyond long long, so the reader must not wrap it. The exponent counts
// only with a non-zero mantissa: 0e+huge is 0. A huge negative exponent underflows to 0 rather
// than failing.
TEST(ReadLocaleNumber, OverflowFailsWhateverTheDigits) {
    EXPECT_EQ(ReadLocaleNumber(std::string(400, '9')), std::nullopt);
    EXPECT_EQ(ReadLocaleNumber("1e99999999999999999999"), std::nullopt);
    EXPECT_EQ(ReadLocaleNumber("0e99999999999999999999"), 0.0);
    EXPECT_EQ(ReadLocaleNumber("1e-99999999999999999999"), 0.0);
    EXPECT_EQ(ReadLocaleNumber("1.7976931348623157e308"), std::numeric_limits<double>::max());
}

// The expected decimal is (negative ? -1 : 1) × digits × 10^exponent, with leading and trailing
// zeros removed from digits. For example " -0012.500 " gives "125" and -1, that is 12.5.
struct DecimalRow {
    std::string text;
    NumberLocale locale;
    bool negative;
    std::string digits;
    long long exponent;
};
void PrintTo(const DecimalRow& row, std::ostream* out) { *out << '"' << row.text << '"'; }

class ReadLocaleDecimalTest : public testing::TestWithParam<DecimalRow> {};

// The digits as typed, with no rounding to a double on the way.
TEST_P(ReadLocaleDecimalTest, KeepsEveryTypedDigit) {
    const DecimalRow& row = GetParam();
    // ASSERT stops the case on refusal, since the checks after it dereference the optional.
    const std::optional<TypedDecimal> decimal = ReadLocaleDecimal(row.text, row.locale);
    ASSERT_TRUE(decimal.has_value());
    EXPECT_EQ(decimal->negative, row.negative);
    EXPECT_EQ(decimal->digits, row.digits);
    EXPECT_EQ(decimal->exponent, row.exponent);
}

// "1,234.5e3" traces as digits 12345 with exponent -1 from the decimal place plus 3, giving 2.
// Zero, even "-0", is empty digits, exponent 0 and not negative.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadLocaleDecimalTest,
    testing::Values(DecimalRow{"1.0000000000001", kEnglish, false, "10000000000001", -13},
                    DecimalRow{"1.00000000000000000001", kEnglish, false, "100000000000000000001", -20},
                    DecimalRow{"1e-14", kEnglish, false, "1", -14},
                    DecimalRow{" -0012.500 ", kEnglish, true, "125", -1},
                    DecimalRow{"1,234.5e3", kEnglish, false, "12345", 2},
                    DecimalRow{"1.234,5", kGerman, false, "12345", -1},
                    DecimalRow{"-0", kEnglish, false, "", 0}, DecimalRow{"0.000", kEnglish, false, "", 0},
                    DecimalRow{"2500", kEnglish, false, "25", 2}));

// Each text also appears as refused in the ReadLocaleNumber table, which ties the two readers to
// one grammar. The default locale is used.
TEST(ReadLocaleDecimal, RefusesWhatReadLocaleNumberRefuses) {
    for (const char* text : {"", "12a", "1,,2", "1e", "--1", ".", "inf"}) {
        EXPECT_EQ(ReadLocaleDecimal(text), std::nullopt) << text;
    }
}

// ShortestDecimal gives the fewest digits that read back as the same double, so 0.1 yields "1" and
// -1, not its long binary expansion. Zero yields empty digits like ReadLocaleDecimal.
TEST(ShortestDecimal, IsTheDecimalThatReadsAsTheDouble) {
    const struct {
        double value;
        bool negative;
        std::string digits;
        long long exponent;
    } rows[] = {{0.1, false, "1", -1},     {1.0000000000001, false, "10000000000001", -13},
                {-2.5, true, "25", -1},    {1e300, false, "1", 300},
                {1500, false, "15", 2},    {0, false, "", 0},
                {5e-324, false, "5", -324}};
    for (const auto& row : rows) {
        const TypedDecimal decimal = ShortestDecimal(row.value);
        EXPECT_EQ(decimal.negative, row.negative) << row.value;
        EXPECT_EQ(decimal.digits, row.digits) << row.value;
        EXPECT_EQ(decimal.exponent, row.exponent) << row.value;
    }
}

// GeneralText writes the largest double rounded up past it; that text must read back.
TEST(ReadLocaleNumber, ReadsTheLargestDoubleAsShown) {
    // GeneralText(max) is "1.79769313486232E+308", which is above max. The test requires exactly
    // that text, in either locale, to read as max, while a 16-digit text just past it and 1.8E+308
    // fail as overflow.
    constexpr double kMax = std::numeric_limits<double>::max();
    EXPECT_EQ(ReadLocaleNumber(GeneralText(kMax)), kMax);
    EXPECT_EQ(ReadLocaleNumber(GeneralText(-kMax)), -kMax);
    EXPECT_EQ(ReadLocaleNumber("1,79769313486232E+308", {",", "."}), kMax);
    EXPECT_EQ(ReadLocaleNumber("1.797693134862321E+308"), std::nullopt);
    EXPECT_EQ(ReadLocaleNumber("1.8E+308"), std::nullopt);
}

// Unlike ReadLocaleNumber, this reader never fails. It skips leading whitespace, stops at the
// first character that cannot continue a number, and gives 0 when no digits come first. It reads
// no group separators, so "1,234.5" gives 1. An incomplete exponent such as "2e+" is dropped,
// leaving 2. Overflow clamps to plus or minus max instead of refusing.
TEST(ReadLeadingNumber, ReadsTheLongestNumericPrefix) {
    struct Row {
        std::string text;
        double value;
    };
    const std::vector<Row> rows = {
        {"12.5", 12.5},
        {"  12.5abc", 12.5},
        {"-3.25 kg", -3.25},
        {"+4", 4},
        {".5", 0.5},
        {"5.", 5},
        {"1.5e3", 1500},
        {"1.5E-2x", 0.015},
        {"2e", 2},
        {"2e+", 2},
        {"2ex", 2},
        {"1.2.3", 1.2},
        {"1,234.5", 1},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {".", 0},
        {"-.", 0},
        {"- 5", 0},
        {"--5", 0},
        {"1e-999", 0},
        {"12 34", 12},
        {"0.1", 0.1},
        {"\t7", 7},
        {"x12", 0},
        {"1e999", std::numeric_limits<double>::max()},
        {"-1e999", -std::numeric_limits<double>::max()},
    };
    for (const Row& row : rows) EXPECT_EQ(ReadLeadingNumber(row.text), row.value) << '"' << row.text << '"';
}

// 4503599627370495.5 is 2^52 - 0.5, an exact tie between an odd and an even integer, so it goes to
// ...496. At 2^52 + 1 every double is already an integer and is returned unchanged.
TEST(RoundHalfEven, SendsAnExactHalfToTheEvenNeighbour) {
    struct Row {
        double value;
        double rounded;
    };
    const std::vector<Row> rows = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {1.5, 2},
        {2.4999, 2},
        {2.5001, 3},
        {-2.6, -3},
        {-0.4, 0},
        {7, 7},
        {1e300, 1e300},
        {4503599627370497.0, 4503599627370497.0},
        {4503599627370495.5, 4503599627370496.0},
    };
    for (const Row& row : rows) EXPECT_EQ(RoundHalfEven(row.value), row.rounded) << row.value;
    EXPECT_TRUE(std::isnan(RoundHalfEven(kNaN)));
    EXPECT_EQ(RoundHalfEven(-kInfinity), -kInfinity);
}

}  // namespace
}  // namespace vantrell
