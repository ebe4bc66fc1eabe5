// The natural and scientific presentations of stored values.
#include "converter/presentation.h"

#include <gtest/gtest.h>

#include <string>

using namespace vantrell;
using namespace vantrell::converter;

namespace {

// A row pairs a stored text and a decimal count with the exact text SciText must give; for
// "0.62137" at 2 decimals the mantissa 6.2137 rounds to 6.21 and the exponent is -1, giving
// "6.21E-1".
struct SciCase {
    const char* stored;
    int decimals;
    const char* shown;
};

class SciTextTest : public testing::TestWithParam<SciCase> {};

TEST_P(SciTextTest, Shows) {
    const SciCase& c = GetParam();
    // The default NumberLocale gives "." as the point in every expected text here, which is why
    // "-1234,5" needs the German locale later.
    EXPECT_EQ(SciText(c.stored, c.decimals, NumberLocale{}), c.shown) << c.stored << " with " << c.decimals;
}

// With 0 decimals the point is still written ("1.E+3"), and "999.5" at 0 decimals rounds to 1000,
// which moves the exponent from 2 to 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, SciTextTest,
    testing::Values(SciCase{"1000", 2, "1.00E+3"}, SciCase{"0.62137", 2, "6.21E-1"},
                    SciCase{"-1234.5", 2, "-1.23E+3"}, SciCase{"0", 2, "0.00E+0"},
                    SciCase{"1000", 0, "1.E+3"}, SciCase{"1", 2, "1.00E+0"}, SciCase{"1E+18", 2, "1.00E+18"},
                    // The exponent is chosen after rounding.
                    SciCase{"9.996", 2, "1.00E+1"}, SciCase{"-9.996", 2, "-1.00E+1"},
                    SciCase{"999.5", 0, "1.E+3"}, SciCase{"0.000999", 1, "1.0E-3"},
                    // An exact half goes away from zero.
                    SciCase{"1.25", 1, "1.3E+0"}, SciCase{"-1.25", 1, "-1.3E+0"},
                    SciCase{"1.7976931348623157E+308", 3, "1.798E+308"}, SciCase{"4.9E-324", 1, "4.9E-324"},
                    // Past 15 significant digits there are only zeros.
                    SciCase{"0.1", 20, "1.00000000000000000000E-1"},
                    SciCase{"0.333333333333333333", 17, "3.33333333333333000E-1"},
                    // Text that is not a number shows as it is.
                    SciCase{"abc", 2, "abc"}, SciCase{"", 2, ""}, SciCase{"-", 2, "-"},
                    // Decimals outside 0 to 32 are held at the nearest end.
                    SciCase{"1", -1, "1.E+0"}, SciCase{"1", 40, "1.00000000000000000000000000000000E+0"}));

// Unlike SciText, NaturalText can give no result at all, so the expected text may be nullptr.
struct NaturalCase {
    const char* stored;
    int decimals;
    Negatives negatives;
    const char* shown;  // nullptr: no presentation
};

class NaturalTextTest : public testing::TestWithParam<NaturalCase> {};

TEST_P(NaturalTextTest, Shows) {
    const NaturalCase& c = GetParam();
    const std::optional<std::string> shown = NaturalText(c.stored, c.decimals, c.negatives, NumberLocale{});
    if (c.shown == nullptr) {
        EXPECT_FALSE(shown.has_value()) << c.stored << " gave " << shown.value_or("");
    } else {
        // value_or turns a missing result into a readable mismatch, not a bad_optional_access that
        // would end the test.
        EXPECT_EQ(shown.value_or("<none>"), c.shown) << c.stored << " with " << c.decimals;
    }
}

constexpr Negatives kParens = Negatives::Parentheses;
constexpr Negatives kMinus = Negatives::MinusSign;

// A value that rounds to zero shows as plain "0.00" in either negative style ("-0.001" at 2
// decimals), and stored text that is already grouped ("1,000.5") or in E notation ("1.00E+3") is
// read as its number.
INSTANTIATE_TEST_SUITE_P(
    Cases, NaturalTextTest,
    testing::Values(NaturalCase{"1000", 2, kParens, "1,000.00"},
                    NaturalCase{"100000", 2, kParens, "100,000.00"},
                    NaturalCase{"-1000", 2, kParens, "(1,000.00)"},
                    NaturalCase{"-1000", 2, kMinus, "-1,000.00"}, NaturalCase{"-40", 3, kParens, "(40.000)"},
                    NaturalCase{"-40", 2, kMinus, "-40.00"}, NaturalCase{"0.62137", 0, kParens, "1"},
                    NaturalCase{"1234.5", 0, kParens, "1,235"}, NaturalCase{"0.001", 2, kParens, "0.00"},
                    NaturalCase{"-0.001", 2, kParens, "0.00"}, NaturalCase{"-0.001", 2, kMinus, "0.00"},
                    NaturalCase{"1E+18", 0, kParens, "1,000,000,000,000,000,000"},
                    // 32 decimals: the digits past the 15 a stored value keeps are zeros.
                    NaturalCase{"0.1", 32, kParens, "0.10000000000000000000000000000000"},
                    NaturalCase{"11.9999756160008", 32, kParens, "11.99997561600080000000000000000000"},
                    NaturalCase{"1E-20", 32, kParens, "0.00000000000000000001000000000000"},
                    NaturalCase{"1,000.5", 1, kParens, "1,000.5"}, NaturalCase{"abc", 2, kParens, nullptr},
                    NaturalCase{"", 2, kParens, nullptr}, NaturalCase{"1.00E+3", 2, kParens, "1,000.00"}));

TEST(NaturalText, UsesTheLocalesSeparators) {
    // The first separator is the decimal point and the second groups thousands, as "(1.234,50)"
    // shows.
    const NumberLocale german{",", "."};
    EXPECT_EQ(NaturalText("-1234,5", 2, kParens, german).value_or(""), "(1.234,50)");
    // SciText uses only the locale's decimal point and never groups, so "-1234,5" becomes
    // "-1,23E+3".
    EXPECT_EQ(SciText("-1234,5", 2, german), "-1,23E+3");
    EXPECT_EQ(SciText("1000", 0, german), "1,E+3");
}

TEST(SciFormat, IsTheDesignsPattern) {
    // The pattern is "0." followed by one zero for each decimal, then "E+", which matches
    // SciText's "1.E+3" at 0 decimals.
    EXPECT_EQ(SciFormat(2), "0.00E+");
    EXPECT_EQ(SciFormat(0), "0.E+");
}

}  // namespace
