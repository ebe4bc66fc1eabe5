/*
 * These tests drive clsExpressionParser through Evaluate, which returns either a double or an
 * EngineError carrying a code, a message and a 1-based position that LastErrorPosition repeats.
 * Parameterised tables pin operator binding, the scanner, MOD, the functions, the nesting limit,
 * the error codes and positions, and how grouped or locale-written figures are read or refused.
 * Every TEST_P body builds a fresh parser, so settings never leak between rows. The plain TESTs
 * reuse one parser on purpose, to check state that survives between calls: angle mode, constants,
 * LogBase and the last error position. A setter such as setAngleMode, setGroupSeparator,
 * setNumberLocale or AddConstant must run before the Evaluate it is meant to affect.
 */
#include "engine/expressionparser.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/numbertext.h"

namespace vantrell {
namespace {

// Builds the long nesting and chain inputs; if times is 0 or less it returns an empty string.
std::string Repeat(std::string_view piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

// Used only in failure output; std::to_string keeps six decimals, so a value such as 3e-15 prints
// as 0.000000.
std::string Describe(const std::variant<double, EngineError>& result) {
    if (const double* value = std::get_if<double>(&result)) return "value " + std::to_string(*value);
    const EngineError& e = std::get<EngineError>(result);
    return "error " + std::to_string(e.code) + " " + e.message + " at " + std::to_string(e.position);
}

// Shortens the long generated rows in failure output.
std::string Shown(const std::string& text) {
    // The 400001-byte chain "1+1+...+1" prints as its first 40 bytes followed by "...(400001
    // bytes)".
    return text.size() <= 60 ? text : text.substr(0, 40) + "...(" + std::to_string(text.size()) + " bytes)";
}

// ---- Values ----

struct ValueRow {
    std::string text;
    double expected;
    // With tolerance 0 the test compares with EXPECT_EQ, so the double must match bit for bit.
    double tolerance = 0;  // 0: exactly
};

// gtest finds this overload by argument-dependent lookup, and the parameter printout uses it
// instead of dumping rows of several hundred kilobytes.
void PrintTo(const ValueRow& row, std::ostream* os) { *os << '"' << Shown(row.text) << '"'; }

class Values : public testing::TestWithParam<ValueRow> {};

TEST_P(Values, EvaluateToTheExpectedNumber) {
    const ValueRow& row = GetParam();
    clsExpressionParser parser;
    const auto result = parser.Evaluate(row.text);
    ASSERT_TRUE(std::holds_alternative<double>(result)) << Describe(result);
    if (row.tolerance == 0) {
        EXPECT_EQ(std::get<double>(result), row.expected);
    } else {
        EXPECT_NEAR(std::get<double>(result), row.expected, row.tolerance);
    }
    // After a success the scan stands one past the last character.
    EXPECT_EQ(parser.LastErrorPosition(), static_cast<std::int32_t>(row.text.size()) + 1);
}

// ^ binds looser than * ("2*3^2" is (2*3)^2 = 36) and groups from the left ("2^3^2" is 8^2 = 64),
// and a leading sign belongs to its operand ("-2^2" is (-2)^2 = 4). MOD sits with * and runs left
// to right: "7 MOD 3*2" is (7 MOD 3)*2 = 2.
INSTANTIATE_TEST_SUITE_P(GrammarContract, Values,
                         testing::Values(ValueRow{"2*3^2", 36}, ValueRow{"2^3^2", 64}, ValueRow{"-2^2", 4},
                                         ValueRow{"2^-1", 0.5}, ValueRow{"10-2-3", 5}, ValueRow{"8/2/2", 2},
                                         ValueRow{"7 MOD 3*2", 2}, ValueRow{"2*7 MOD 3", 2},
                                         ValueRow{"2--3", 5}, ValueRow{"3*+2", 6}));

// MOD is matched in any letter case and needs no spaces around it ("7mod3"), tabs count as spaces,
// and a trailing point is allowed ("12."). The 200001-term chain shows that a long flat sum is not
// limited the way nesting is.
INSTANTIATE_TEST_SUITE_P(
    Scanner, Values,
    testing::Values(ValueRow{"12.", 12}, ValueRow{"0.25", 0.25}, ValueRow{"007", 7},
                    ValueRow{" \t1 +\t2 ", 3}, ValueRow{"sin\t(30) * 2", 1, 1e-14}, ValueRow{"7mod3", 1},
                    ValueRow{"7 Mod 3", 1}, ValueRow{"7 MOD 3", 1}, ValueRow{"7 mOd3", 1},
                    ValueRow{"-(2+3)*2", -10}, ValueRow{"-sin(30)", -0.5, 1e-14}, ValueRow{"+(4)", 4},
                    ValueRow{"2*(3+4)^2", 196}, ValueRow{"((((5))))", 5}, ValueRow{"1+2*3-4/2", 5},
                    ValueRow{"0.1+0.2", 0.1 + 0.2},
                    // Digits beyond the double's precision are read, not refused.
                    ValueRow{"123456789012345678901234567890", 123456789012345678901234567890.0},
                    // Below the smallest double a literal is zero, not an error.
                    ValueRow{"0." + std::string(400, '0') + "1", 0},
                    ValueRow{Repeat("1+", 200000) + "1", 200001}));

// Operands are rounded half to even before MOD (2.5 to 2, 3.5 to 4, -2.5 to -2, so "7.6 MOD 2.4"
// is 8 MOD 2 = 0). The sign of the result follows the left operand. Both operands must fit a
// 32-bit signed int, and "-2147483648 MOD -1" gives 0 rather than trapping.
INSTANTIATE_TEST_SUITE_P(Mod, Values,
                         testing::Values(ValueRow{"7 MOD 3", 1}, ValueRow{"-7 MOD 3", -1},
                                         ValueRow{"7 MOD -3", 1}, ValueRow{"2.5 MOD 10", 2},
                                         ValueRow{"3.5 MOD 10", 4}, ValueRow{"-2.5 MOD 10", -2},
                                         ValueRow{"7.6 MOD 2.4", 0}, ValueRow{"2147483647 MOD 10", 7},
                                         ValueRow{"-2147483648 MOD -1", 0},
                                         ValueRow{"-2147483648 MOD 7", -2}));

// Trigonometry works in degrees unless set otherwise, plain log is the natural logarithm, and LOGn
// takes its base n from the name: "log3(81)" is 4 and "LOG16(0.25)" is -0.5. pi*2 must equal the
// doubled truncated literal exactly.
INSTANTIATE_TEST_SUITE_P(
    Functions, Values,
    testing::Values(ValueRow{"sin(30)", 0.5, 1e-14}, ValueRow{"cos(60)", 0.5, 1e-14},
                    ValueRow{"tan(45)", 1, 1e-14}, ValueRow{"sin(90)", 1, 0},
                    ValueRow{"SIN(-30)", -0.5, 1e-14},
                    // The truncated pi leaves sin(180) at pi - 3.14159265358979, not at ~1.2e-16.
                    ValueRow{"sin(180)", 3.2384626e-15, 5e-16}, ValueRow{"abs(-3.5)", 3.5},
                    ValueRow{"Abs(2)", 2}, ValueRow{"sqr(16)", 4}, ValueRow{"sqr(sqr(16))", 2},
                    ValueRow{"SQR(2)", std::sqrt(2.0)}, ValueRow{"log(1)", 0},
                    ValueRow{"LOG(2.718281828459045)", 1, 1e-15}, ValueRow{"LOG10(1000)", 3, 1e-15},
                    ValueRow{"LOG10(100)", 2, 1e-15}, ValueRow{"lOg2(8)", 3}, ValueRow{"log3(81)", 4, 1e-14},
                    ValueRow{"LOG16(0.25)", -0.5, 1e-15}, ValueRow{"pi*2", 6.28318530717958},
                    ValueRow{"PI*2", 6.28318530717958}, ValueRow{"Pi*2", 6.28318530717958},
                    ValueRow{"2*-abs(-3)", -6}));

// 256 levels is the deepest accepted nesting, and "-(" and "abs(" each count as one level; the
// DeepNesting rows show that the 257th is refused.
INSTANTIATE_TEST_SUITE_P(Nesting, Values,
                         testing::Values(ValueRow{Repeat("(", 256) + "7" + Repeat(")", 256), 7},
                                         ValueRow{Repeat("-(", 256) + "7" + Repeat(")", 256), 7},
                                         ValueRow{Repeat("abs(", 256) + "-7" + Repeat(")", 256), 7}));

// In degree mode 90 is turned into radians with the truncated pi, which misses pi/2 slightly, so
// tan returns a huge finite value rather than an overflow error.
TEST(ExpressionParser, TanOf90DegreesIsLargeButFinite) {
    clsExpressionParser parser;
    const auto result = parser.Evaluate("tan(90)");
    ASSERT_TRUE(std::holds_alternative<double>(result)) << Describe(result);
    EXPECT_GT(std::get<double>(result), 6.1e14);
    EXPECT_LT(std::get<double>(result), 6.3e14);
}

TEST(ExpressionParser, PiIsTheTruncatedLiteral) {
    clsExpressionParser parser;
    const auto result = parser.Evaluate("pi");
    ASSERT_TRUE(std::holds_alternative<double>(result)) << Describe(result);
    // Comparing bit patterns catches any change to the digits of the pi literal that the
    // tolerances in the function rows would let through.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(std::get<double>(result)), 0x400921FB54442D11u);
}

TEST(ExpressionParser, AngleModeGovernsTheThreeTrigonometricFunctions) {
    struct Row {
        AngleUnit mode;
        const char* text;
        double expected;
    };
    const std::vector<Row> rows = {
        {AngleUnit::Radians, "sin(PI/2)", 1},   {AngleUnit::Radians, "tan(PI/4)", 1},
        {AngleUnit::Radians, "cos(PI)", -1},    {AngleUnit::Radians, "sin(30)", std::sin(30.0)},
        {AngleUnit::Radians, "abs(-30)", 30},   {AngleUnit::Degrees, "sin(30)", 0.5},
        {AngleUnit::Degrees, "cos(180)", -1},   {AngleUnit::Degrees, "tan(-45)", -1},
        {AngleUnit::Radians, "LOG10(1000)", 3},
    };
    clsExpressionParser parser;
    // A new parser starts in degrees; the mode then stays as set across Evaluate calls, so each
    // row sets it again.
    EXPECT_EQ(parser.angleMode(), AngleUnit::Degrees);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // abs and LOG10 give the same result in either mode; only sin, cos and tan read it.
        parser.setAngleMode(row.mode);
        const auto result = parser.Evaluate(row.text);
        ASSERT_TRUE(std::holds_alternative<double>(result)) << Describe(result);
        EXPECT_NEAR(std::get<double>(result), row.expected, 1e-14);
    }
}

// ---- Errors ----

struct ErrorRow {
    std::string text;
    int code;
    std::string message;
    std::int32_t position;
};

void PrintTo(const ErrorRow& row, std::ostream* os) { *os << '"' << Shown(row.text) << '"'; }

class Errors : public testing::TestWithParam<ErrorRow> {};

// The position must match both in the returned error and in LastErrorPosition.
TEST_P(Errors, FailWithCodeMessageAndPosition) {
    const ErrorRow& row = GetParam();
    clsExpressionParser parser;
    const auto result = parser.Evaluate(row.text);
    ASSERT_TRUE(std::holds_alternative<EngineError>(result)) << Describe(result);
    const EngineError& error = std::get<EngineError>(result);
    EXPECT_EQ(error.code, row.code);
    EXPECT_EQ(error.message, row.message);
    EXPECT_EQ(error.position, row.position);
    EXPECT_EQ(parser.LastErrorPosition(), row.position);
}

// The arithmetic codes (5, 6, 11) and the syntax code 513 share these exact message texts; the
// codes 514, 515, 517 and 520 carry their own wording in the rows below.
const std::string kSyntax = "算式错误。";
const std::string kOverflow = "数值溢出。";
const std::string kDivision = "除数为零。";
const std::string kInvalid = "参数无效。";
const std::string kTooDeep = "算式嵌套太深。";

// A position is the 1-based index of the character that failed, or the length plus one when the
// text ends too soon ("" gives 1, "   " gives 4, "1+" gives 3). There is no implied multiplication
// ("2(3)"), no exponent notation ("1.5e3" fails at the 'e') and no number that starts with a point
// (".5").
INSTANTIATE_TEST_SUITE_P(Syntax, Errors,
                         testing::Values(ErrorRow{"", 513, kSyntax, 1}, ErrorRow{"   ", 513, kSyntax, 4},
                                         ErrorRow{"1+", 513, kSyntax, 3}, ErrorRow{"(1+2))", 513, kSyntax, 6},
                                         ErrorRow{"2(3)", 513, kSyntax, 2},
                                         ErrorRow{"sin()", 513, kSyntax, 5}, ErrorRow{"--2", 513, kSyntax, 2},
                                         ErrorRow{"+-2", 513, kSyntax, 2}, ErrorRow{"1..2", 513, kSyntax, 3},
                                         ErrorRow{"1.2.3", 513, kSyntax, 4}, ErrorRow{".5", 513, kSyntax, 1},
                                         ErrorRow{"1.5e3", 513, kSyntax, 4},
                                         ErrorRow{"1,000", 513, kSyntax, 2}, ErrorRow{"2x3", 513, kSyntax, 2},
                                         ErrorRow{"1 2", 513, kSyntax, 3}, ErrorRow{"2 MOD", 513, kSyntax, 6},
                                         ErrorRow{")", 513, kSyntax, 1}, ErrorRow{"1\n+2", 513, kSyntax, 2},
                                         ErrorRow{"*3", 513, kSyntax, 1}, ErrorRow{"_a", 513, kSyntax, 1}));

// Any character outside the grammar's ASCII is unexpected. The scanner never
// steps over one, so every position counts ASCII characters only and is the
// same in bytes and in characters.
INSTANTIATE_TEST_SUITE_P(
    Unicode, Errors,
    testing::Values(ErrorRow{"2×3", 513, kSyntax, 2}, ErrorRow{"2（3）", 513, kSyntax, 2},
                    ErrorRow{"１+２", 513, kSyntax, 1}, ErrorRow{"1+\u3000 2", 513, kSyntax, 3},
                    ErrorRow{"\xEF\xBB\xBF"
                             "1+1",
                             513, kSyntax, 1},
                    ErrorRow{"1+1\xFF", 513, kSyntax, 4}, ErrorRow{"1+\xC3", 513, kSyntax, 3},
                    ErrorRow{"1+\x80\x80", 513, kSyntax, 3}, ErrorRow{"9+😀", 513, kSyntax, 3},
                    ErrorRow{"é", 513, kSyntax, 1}, ErrorRow{"abcé", 520, "常量名 abc 不存在！", 4},
                    ErrorRow{"sin(中)", 513, kSyntax, 5}, ErrorRow{std::string("1\0+1", 4), 513, kSyntax, 2},
                    ErrorRow{std::string(1, '\0'), 513, kSyntax, 1}));

// Division by zero is reported after its divisor is read ("3/(2-2)" at 8, the length plus one). A
// missing ')' is reported where it was expected ("(2(3))" at 3). An unknown function is reported
// after its whole call, and a space before '(' still makes a call ("pi (2)"). An unknown constant
// is reported at the first character after its name and any spaces ("sin 30" at 5).
INSTANTIATE_TEST_SUITE_P(
    EngineCodes, Errors,
    testing::Values(ErrorRow{"3/0", 514, "分母为零!", 4}, ErrorRow{"3/(2-2)", 514, "分母为零!", 8},
                    ErrorRow{"3/-0", 514, "分母为零!", 5}, ErrorRow{"(1+2", 515, "')' Expected", 5},
                    ErrorRow{"sin(30", 515, "')' Expected", 7}, ErrorRow{"(2(3))", 515, "')' Expected", 3},
                    ErrorRow{"foo(2)", 517, "Function foo Does not exist", 7},
                    ErrorRow{"pi (2)", 517, "Function pi Does not exist", 7},
                    ErrorRow{"BLOG(5)", 517, "Function BLOG Does not exist", 8},
                    ErrorRow{"LOG2X(5)", 517, "Function LOG2X Does not exist", 9},
                    ErrorRow{"log010(5)", 517, "Function log010 Does not exist", 10},
                    ErrorRow{"LOGNAN(5)", 517, "Function LOGNAN Does not exist", 10},
                    ErrorRow{"sin 30", 520, "常量名 sin 不存在！", 5},
                    ErrorRow{"2*Rate", 520, "常量名 Rate 不存在！", 7},
                    ErrorRow{"x_1 +1", 520, "常量名 x_1 不存在！", 5}));

// Arithmetic failures are reported after the right operand that caused them: "1e308*1.5+1e308*1.5"
// is 627 characters, and the sum overflows at 628. A literal longer than a double can hold fails
// once it is read (the 309 nines at 310). "2147483647.5" rounds half to even up to 2147483648,
// which no longer fits MOD's 32-bit range, and a LOG base above 32767 overflows.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, Errors,
    testing::Values(
        ErrorRow{"5 MOD 0", 11, kDivision, 8}, ErrorRow{"5 MOD 0.4", 11, kDivision, 10},
        ErrorRow{"5 MOD 0.5", 11, kDivision, 10}, ErrorRow{"0^-1", 11, kDivision, 5},
        ErrorRow{"log1(5)", 11, kDivision, 8}, ErrorRow{"sqr(-1)", 5, kInvalid, 8},
        ErrorRow{"log(0)", 5, kInvalid, 7}, ErrorRow{"log(-2)", 5, kInvalid, 8},
        ErrorRow{"log0(5)", 5, kInvalid, 8}, ErrorRow{"LOG10(0)", 5, kInvalid, 9},
        ErrorRow{"(-8)^(1/3)", 5, kInvalid, 11}, ErrorRow{"10^400", 6, kOverflow, 7},
        ErrorRow{"(0-10)^309", 6, kOverflow, 11}, ErrorRow{std::string(309, '9') + "+1", 6, kOverflow, 310},
        ErrorRow{"1" + std::string(308, '0') + "*10", 6, kOverflow, 313},
        ErrorRow{"1" + std::string(308, '0') + "/0.1", 6, kOverflow, 314},
        ErrorRow{"1" + std::string(308, '0') + "*1.5+1" + std::string(308, '0') + "*1.5", 6, kOverflow, 628},
        ErrorRow{"0-1" + std::string(308, '0') + "*1.5-1" + std::string(308, '0') + "*1.5", 6, kOverflow,
                 630},
        ErrorRow{"2147483648 MOD 3", 6, kOverflow, 17}, ErrorRow{"3 MOD -2147483649", 6, kOverflow, 18},
        ErrorRow{"2147483647.5 MOD 3", 6, kOverflow, 19}, ErrorRow{"LOG99999(5)", 6, kOverflow, 12}));

// The 257th opening parenthesis is refused at its own position: 257 for "(", 514 for "-(" and 1028
// for "abs(". Surplus ")" is only a syntax error at 1, and 100000 ones overflow as a literal
// before the "+1" is reached.
INSTANTIATE_TEST_SUITE_P(
    DeepNesting, Errors,
    testing::Values(ErrorRow{Repeat("(", 257) + "1" + Repeat(")", 257), kErrorTooDeep, kTooDeep, 257},
                    ErrorRow{Repeat("(", 100000), kErrorTooDeep, kTooDeep, 257},
                    ErrorRow{Repeat("-(", 100000), kErrorTooDeep, kTooDeep, 514},
                    ErrorRow{Repeat("abs(", 300) + "1" + Repeat(")", 300), kErrorTooDeep, kTooDeep, 1028},
                    ErrorRow{Repeat(")", 100000), 513, kSyntax, 1},
                    ErrorRow{Repeat("1", 100000) + "+1", 6, kOverflow, 100001}));

// ---- Figures written with the locale's digit-group separator ----

// The program writes its figures grouped ("1,280.00"); they read back as those
// numbers. Any other use of the separator stays the syntax error it always was.
struct GroupedRow {
    // The separator is set on the parser on its own, not as part of a NumberLocale.
    std::string separator;
    std::string text;
    std::optional<double> expected;  // nothing: a syntax error at `position`
    // Only read when expected is empty.
    std::int32_t position = 0;
};

void PrintTo(const GroupedRow& row, std::ostream* os) {
    *os << '"' << row.text << "\" with '" << row.separator << "'";
}

class GroupedFigures : public testing::TestWithParam<GroupedRow> {};

TEST_P(GroupedFigures, ReadAsTheirNumberOrFail) {
    const GroupedRow& row = GetParam();
    clsExpressionParser parser;
    parser.setGroupSeparator(row.separator);
    const auto result = parser.Evaluate(row.text);
    if (row.expected) {
        ASSERT_TRUE(std::holds_alternative<double>(result)) << Describe(result);
        EXPECT_EQ(std::get<double>(result), *row.expected);
    } else {
        ASSERT_TRUE(std::holds_alternative<EngineError>(result)) << Describe(result);
        EXPECT_EQ(std::get<EngineError>(result).code, kErrorSyntax);
        EXPECT_EQ(std::get<EngineError>(result).position, row.position);  // in characters
    }
}

// The first group may have one to three digits, every later group has exactly three, and grouping
// ends at the decimal point ("12,345." reads 12345). Grouped figures work anywhere in an
// expression ("2*(1,000-1,000.5)" is 2*(-0.5) = -1), and a separator of two bytes works like a
// one-byte one.
INSTANTIATE_TEST_SUITE_P(
    Read, GroupedFigures,
    testing::Values(GroupedRow{",", "1,280.00", 1280}, GroupedRow{",", "-1,234,567.5", -1234567.5},
                    GroupedRow{",", "999,999", 999999}, GroupedRow{",", "12,345.", 12345},
                    GroupedRow{",", "1,280.00+45.60", 1280.00 + 45.60},
                    GroupedRow{",", "2*(1,000-1,000.5)", -1}, GroupedRow{",", "1,000 MOD 7", 6},
                    GroupedRow{"'", "1'234'567", 1234567},
                    GroupedRow{"\xC2\xA0",
                               "1\xC2\xA0"
                               "234.5",
                               1234.5},
                    GroupedRow{" ", "12 345", 12345}));

// The error stands on the separator that breaks the rule: a short group ("1,234,56" at 6), a first
// group of more than three digits ("1234,567" at 5), a group after the point ("1,234.567,891" at
// 10), a lone leading zero ("0,123") or a trailing separator ("1,234," at 6).
INSTANTIATE_TEST_SUITE_P(
    Refused, GroupedFigures,
    testing::Values(GroupedRow{",", "1,2", std::nullopt, 2}, GroupedRow{",", "1,2345", std::nullopt, 2},
                    GroupedRow{",", "1234,567", std::nullopt, 5},
                    GroupedRow{",", "1,234,56", std::nullopt, 6},
                    GroupedRow{",", "1,234.567,891", std::nullopt, 10},
                    GroupedRow{",", "0,123", std::nullopt, 2}, GroupedRow{",", ",123", std::nullopt, 1},
                    GroupedRow{",", "1,,234", std::nullopt, 2}, GroupedRow{",", "1, 234", std::nullopt, 2},
                    GroupedRow{",", "1,234,", std::nullopt, 6}, GroupedRow{",", "1 2", std::nullopt, 3},
                    // Without a separator, and with "." (the point wins), nothing is grouped.
                    GroupedRow{"", "1,000", std::nullopt, 2}, GroupedRow{".", "1.234.567", std::nullopt, 6},
                    GroupedRow{" ", "1 2", std::nullopt, 3}, GroupedRow{" ", "1 2345", std::nullopt, 3},
                    // A separator of two bytes counts as one character in the position.
                    GroupedRow{"\xC2\xA0",
                               "1\xC2\xA0"
                               "234,5",
                               std::nullopt, 6}));

// ---- Figures as each locale writes them ----

// The separators each locale's window writes with (as Qt gives them).
struct LocaleSeparators {
    // NumberLocale is built as {decimal point, group separator}.
    const char* name;
    NumberLocale locale;
};
const LocaleSeparators kC{"C", {".", ","}};
const LocaleSeparators kZhCN{"zh_CN", {".", ","}};
const LocaleSeparators kZhTW{"zh_TW", {".", ","}};
const LocaleSeparators kEnUS{"en_US", {".", ","}};
const LocaleSeparators kDeDE{"de_DE", {",", "."}};
// This group separator is a narrow no-break space; the French rows also accept other spaces in its
// place.
const LocaleSeparators kFrFR{"fr_FR", {",", "\u202f"}};

struct LocaleFigureRow {
    LocaleSeparators locale;
    std::string text;
    std::optional<double> expected;  // nothing: refused at `position`, saying why
    std::int32_t position = 0;
};

void PrintTo(const LocaleFigureRow& row, std::ostream* os) {
    *os << row.locale.name << " \"" << row.text << '"';
}

class LocaleFigures : public testing::TestWithParam<LocaleFigureRow> {};

// Whatever the locale, a figure written as its window writes it reads back as
// that number; text that could mean another number is refused with a message
// that shows the locale's own way, never read one way in silence.
TEST_P(LocaleFigures, ReadAsTheLocaleWritesThemOrAreRefusedWithTheReason) {
    const LocaleFigureRow& row = GetParam();
    clsExpressionParser parser;
    // setNumberLocale sets both the decimal point and the group separator, so the rows do not call
    // setGroupSeparator.
    parser.setNumberLocale(row.locale.locale);
    const auto result = parser.Evaluate(row.text);
    if (row.expected) {
        ASSERT_TRUE(std::holds_alternative<double>(result)) << Describe(result);
        EXPECT_EQ(std::get<double>(result), *row.expected);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<EngineError>(result)) << Describe(result);
    const EngineError& error = std::get<EngineError>(result);
    EXPECT_EQ(error.code, kErrorSyntax);
    EXPECT_EQ(error.position, row.position);
    // The refusal must contain the ambiguity phrase and not the plain syntax message, which the
    // next test relies on.
    EXPECT_NE(error.message.find("写法不明确"), std::string::npos) << error.message;
    // TapeText(1234.56, 2, ...) is the locale's own form of a sample figure, so the message tells
    // the reader how to write numbers in this locale.
    EXPECT_NE(error.message.find(TapeText(1234.56, 2, row.locale.locale)), std::string::npos)
        << error.message;
}

// Each locale's own written figures, the tape's form included.
TEST(LocaleFigures, EveryFigureTheTapeWritesReadsBackAsItsNumber) {
    // Writes every value with TapeText and reads it back with Evaluate, for every locale and
    // decimal count.
    for (const LocaleSeparators& locale : {kC, kZhCN, kZhTW, kEnUS, kDeDE, kFrFR}) {
        clsExpressionParser parser;
        parser.setNumberLocale(locale.locale);
        for (const double value : {0.5, 1.28, 1280.0, 1234.5, 999999.99, -1234567.25, 1000000.0}) {
            for (const int decimals : {0, 2, 3}) {
                const std::string written = TapeText(value, decimals, locale.locale);
                const auto result = parser.Evaluate(written);
                ASSERT_TRUE(std::holds_alternative<double>(result))
                    << locale.name << " \"" << written << "\": " << Describe(result);
                // The written text keeps only `decimals` places, so the value it must read back as
                // is RoundToDecimals(value, decimals) rather than value itself.
                EXPECT_EQ(std::get<double>(result), RoundToDecimals(value, decimals))
                    << locale.name << " \"" << written << '"';
            }
        }
    }
}

// Builds the same table for each of the four point-decimal locales. Here "1.280" is 1.28, because
// the point is the decimal point, while "1,5" is refused at its comma rather than read as one and
// a half.
std::vector<LocaleFigureRow> PointLocaleRows() {
    std::vector<LocaleFigureRow> rows;
    for (const LocaleSeparators& locale : {kC, kZhCN, kZhTW, kEnUS}) {
        const std::vector<LocaleFigureRow> table = {
            {locale, "1,280.00", 1280},
            {locale, "1,280", 1280},
            {locale, "1.280", 1.28},
            {locale, "1280*3", 3840},
            {locale, "1,234.5+0.5", 1235},
            // What a comma-decimal window writes is not guessed at.
            {locale, "1,5", std::nullopt, 2},
            {locale, "1.234,56", std::nullopt, 6},
            {locale, "2*1,28", std::nullopt, 4},
        };
        rows.insert(rows.end(), table.begin(), table.end());
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(PointLocales, LocaleFigures, testing::ValuesIn(PointLocaleRows()));

// With ',' as the decimal point, "1,280" is 1.28. A point counts as a group separator only when
// exactly three digits follow it, so "1.2345" fails at 2, as does "1.28". A point after the
// decimal part ("1,280.00" at 6) or a second comma ("1,5,3" at 4) is refused too.
INSTANTIATE_TEST_SUITE_P(
    German, LocaleFigures,
    testing::Values(
        // "." groups, as the tape writes a thousand two hundred and eighty.
        LocaleFigureRow{kDeDE, "1.280", 1280}, LocaleFigureRow{kDeDE, "1.280*3", 3840},
        LocaleFigureRow{kDeDE, "1.234,56", 1234.56}, LocaleFigureRow{kDeDE, "1234,5", 1234.5},
        LocaleFigureRow{kDeDE, "1,28", 1.28}, LocaleFigureRow{kDeDE, "1,280", 1.28},
        LocaleFigureRow{kDeDE, "1,5+2,5", 4}, LocaleFigureRow{kDeDE, "-1.234.567,5", -1234567.5},
        LocaleFigureRow{kDeDE, "0,5", 0.5}, LocaleFigureRow{kDeDE, "12,", 12},
        // A point that is no group of three: 1.28 and 128 are both possible.
        LocaleFigureRow{kDeDE, "1.28", std::nullopt, 2}, LocaleFigureRow{kDeDE, "1.5", std::nullopt, 2},
        LocaleFigureRow{kDeDE, "2*0.5", std::nullopt, 4}, LocaleFigureRow{kDeDE, "1234.5", std::nullopt, 5},
        // The English form: 1280, or 1,28 followed by something else.
        LocaleFigureRow{kDeDE, "1,280.00", std::nullopt, 6}, LocaleFigureRow{kDeDE, "1,5,3", std::nullopt, 4},
        LocaleFigureRow{kDeDE, "1.2345", std::nullopt, 2}));

// Spaces around operators still separate tokens ("2 + 1 280" is 1282), but a space with exactly
// three digits after it groups. The last row counts positions in characters: 1, space, 2, 3, 4,
// ',', 5, and then '.' at 8.
INSTANTIATE_TEST_SUITE_P(
    French, LocaleFigures,
    testing::Values(
        // Grouped with the narrow no-break space the tape writes, or any space typed for it.
        LocaleFigureRow{kFrFR, "1\u202f280,5", 1280.5}, LocaleFigureRow{kFrFR, "1\u00a0280,5", 1280.5},
        LocaleFigureRow{kFrFR, "1 280,5", 1280.5}, LocaleFigureRow{kFrFR, "1 234 567", 1234567},
        LocaleFigureRow{kFrFR, "1280,5*2", 2561}, LocaleFigureRow{kFrFR, "2 + 1 280", 1282},
        // The point means nothing here: 1.5 or 15, 1.280 or 1280.
        LocaleFigureRow{kFrFR, "1.5", std::nullopt, 2}, LocaleFigureRow{kFrFR, "1.280", std::nullopt, 2},
        LocaleFigureRow{kFrFR, "1,280.00", std::nullopt, 6},
        // Counted in characters, the narrow space as one.
        LocaleFigureRow{kFrFR, "1\u202f234,5.6", std::nullopt, 8}));

TEST(LocaleFigures, ASpaceThatGroupsNothingStaysTheSyntaxErrorItWas) {
    clsExpressionParser parser;
    parser.setNumberLocale(kFrFR.locale);
    // The space is followed by only two digits, so it is not taken as a group. That gives the
    // ordinary syntax message at 3, not the ambiguity refusal.
    const auto result = parser.Evaluate("1 28");
    ASSERT_TRUE(std::holds_alternative<EngineError>(result));
    EXPECT_EQ(std::get<EngineError>(result).message, "算式错误。");
    EXPECT_EQ(std::get<EngineError>(result).position, 3);
}

// The figure is quoted in full ("1,280.00") even though reading stops at its point, and the
// message goes on to spell out the German convention.
TEST(LocaleFigures, TheRefusalQuotesTheWholeFigure) {
    clsExpressionParser parser;
    parser.setNumberLocale(kDeDE.locale);
    const auto result = parser.Evaluate("2*1,280.00+1");
    ASSERT_TRUE(std::holds_alternative<EngineError>(result));
    EXPECT_EQ(std::get<EngineError>(result).message,
              "数字“1,280.00”的写法不明确，未计算：此处数字写作 "
              "1.234,56，“,”是小数点，“.”只用于整数部分三位一组。");
}

// ---- Errors come back as values; the window that asked shows them ----

TEST(Evaluate, ReturnsTheErrorAsAValue) {
    // A new parser reports 0 until its first Evaluate.
    clsExpressionParser parser;
    EXPECT_EQ(parser.LastErrorPosition(), 0);

    const auto failed = parser.Evaluate("3/(2-2)");
    ASSERT_TRUE(std::holds_alternative<EngineError>(failed));
    EXPECT_EQ(std::get<EngineError>(failed).message, "分母为零!");
    EXPECT_EQ(parser.LastErrorPosition(), 8);

    EXPECT_EQ(std::get<double>(parser.Evaluate("2+3")), 5);
    EXPECT_EQ(std::get<double>(parser.Evaluate("12*3")), 36);
    // The parser works normally after an error, and each success resets the position: "12*3" has 4
    // characters, so the position is 5.
    EXPECT_EQ(parser.LastErrorPosition(), 5);

    const auto invalid = parser.Evaluate("sqr(-4)");
    ASSERT_TRUE(std::holds_alternative<EngineError>(invalid));
    EXPECT_EQ(std::get<EngineError>(invalid).message, "参数无效。");
}

// ---- Constants ----

TEST(Constants, AddConstantRunsItsChecksInOrder) {
    struct Row {
        std::string name;
        const char* refusal;  // nullptr: accepted
    };
    // AddConstant returns nothing on success or the first refusal from an ordered chain. A name is
    // trimmed and matched in any case, so after " a " the name "A" already exists. Then come the
    // empty-name check, a leading letter, letters, digits and '_' only, and last a reserved-word
    // check that refuses anything IsBuiltinFunction accepts, such as "catalog" and "BLOG". "MOD"
    // and "SINH" pass. "LOG99999" is refused for overflow, because the reserved-word check reads
    // its base.
    const std::vector<Row> rows = {
        {" a ", nullptr},
        {"A", "常量已存在！"},
        {"", "常量名不能为空。"},
        {"   ", "常量名不能为空。"},
        {"1A", "常量名必须以字母打头。"},
        {"_A", "常量名必须以字母打头。"},
        {"中A", "常量名必须以字母打头。"},
        {"A-1", "无效常量名。"},
        {"A B", "无效常量名。"},
        {"A中", "无效常量名。"},
        {"9 9", "常量名必须以字母打头。"},  // the first failing check speaks
        {"PI", "常量已存在！"},             // before the reserved-word check
        {"pi", "常量已存在！"},
        {"SIN", "该名称是保留字。"},
        {"sqr", "该名称是保留字。"},
        {"log10", "该名称是保留字。"},
        {"catalog", "该名称是保留字。"},
        {"BLOG", "该名称是保留字。"},
        {"LOG99999", "数值溢出。"},  // the base overflows as the name is read
        {"SINH", nullptr},
        {"MOD", nullptr},
        {"Rate_2", nullptr},
    };
    clsExpressionParser parser;
    for (const Row& row : rows) {
        SCOPED_TRACE("name \"" + row.name + "\"");
        // Taken before the call, so that a refused row can be checked to have left the table as it
        // was.
        const bool existed = parser.ConstantExists(row.name);
        const std::optional<std::string> refusal = parser.AddConstant(row.name, 2);
        if (row.refusal == nullptr) {
            EXPECT_EQ(refusal, std::nullopt);
            EXPECT_TRUE(parser.ConstantExists(row.name));
            continue;
        }
        EXPECT_EQ(refusal, std::optional<std::string>(row.refusal));
        EXPECT_EQ(parser.ConstantExists(row.name), existed);
    }
}

TEST(Constants, RefuseValuesThatAreNoFiniteNumber) {
    clsExpressionParser parser;
    for (const double value : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        // Both infinities and NaN are refused with the same message, and nothing is stored.
        EXPECT_EQ(parser.AddConstant("Big", value), std::optional<std::string>("常量值无效。"));
        EXPECT_FALSE(parser.ConstantExists("Big"));
    }
}

TEST(Constants, AreUsedInAnyLetterCaseAndRemovedAgain) {
    struct Row {
        const char* text;
        std::variant<double, std::string> expected;  // value, or the error message
    };
    clsExpressionParser parser;
    ASSERT_EQ(parser.AddConstant(" a ", 2), std::nullopt);
    ASSERT_EQ(parser.AddConstant("Mod", 7), std::nullopt);
    ASSERT_EQ(parser.AddConstant("rate", -0.25), std::nullopt);
    // A constant named Mod lives beside the MOD operator: "MOD MOD 4" is 7 MOD 4 = 3, and "7 mod
    // mod" is 7 MOD 7 = 0. "-A^2" is (-2)^2 = 4, following the same binding as numbers.
    const std::vector<Row> used = {
        {"a+1", 3.0}, {"A+1", 3.0}, {"-A^2", 4.0}, {"MOD MOD 4", 3.0}, {"7 mod mod", 0.0}, {"RATE*4", -1.0},
    };
    for (const Row& row : used) {
        SCOPED_TRACE(row.text);
        const auto result = parser.Evaluate(row.text);
        ASSERT_TRUE(std::holds_alternative<double>(result)) << Describe(result);
        EXPECT_EQ(std::get<double>(result), std::get<double>(row.expected));
    }

    // RemoveConstant trims the name and ignores its case just as AddConstant does.
    EXPECT_EQ(parser.RemoveConstant("  a "), std::nullopt);
    EXPECT_FALSE(parser.ConstantExists("A"));
    const auto afterRemoval = parser.Evaluate("a+1");
    ASSERT_TRUE(std::holds_alternative<EngineError>(afterRemoval));
    EXPECT_EQ(std::get<EngineError>(afterRemoval).code, 520);
    // Evaluate's message quotes the name as it was typed ("a").
    EXPECT_EQ(std::get<EngineError>(afterRemoval).message, "常量名 a 不存在！");

    const std::vector<std::pair<const char*, const char*>> missing = {
        {" a", "常量名 A 不存在。"}, {"nothing ", "常量名 NOTHING 不存在。"}, {"", "常量名  不存在。"}};
    for (const auto& [name, message] : missing) {
        const auto error = parser.RemoveConstant(name);
        ASSERT_TRUE(error.has_value()) << name;
        EXPECT_EQ(error->code, 520);
        EXPECT_EQ(error->message, message);
    }
    EXPECT_TRUE(parser.ConstantExists("RATE"));
}

TEST(Constants, PiCanBeRemovedLikeAnyOther) {
    clsExpressionParser parser;
    // PI exists as a constant from the start, found in any case, and is not a built-in name.
    EXPECT_TRUE(parser.ConstantExists("pI"));
    EXPECT_EQ(parser.RemoveConstant("pi"), std::nullopt);
    const auto result = parser.Evaluate("PI");
    ASSERT_TRUE(std::holds_alternative<EngineError>(result));
    EXPECT_EQ(std::get<EngineError>(result).message, "常量名 PI 不存在！");
}

// ---- The built-in test and LogBase ----

TEST(BuiltinFunctions, EveryNameWithLogCountsAndSetsLogBase) {
    // IsBuiltinFunction trims the name and ignores case. Any name containing LOG counts, and it
    // sets LogBase from the number after LOG, or 0 if none follows ("BLOG", "LOGX", "CATALOG").
    // That number is rounded half to even ("LOG2.5" gives 2, "LOG3.5" gives 4). Above 32767
    // LogBase is left as it was ("LOG99999" keeps 16).
    struct Row {
        const char* name;
        bool builtin;
        std::int16_t logBaseAfter;
    };
    // In order: a name without "LOG" leaves LogBase as the row before set it.
    const std::vector<Row> rows = {
        {"SIN", true, 0},       {"LOG10", true, 10},       {"cos", true, 10},    {"sqrt", false, 10},
        {"log", true, 0},       {"lOg2", true, 2},         {"BLOG", true, 0},    {"LOG7X", true, 7},
        {"LOGX", true, 0},      {"LOG2.5", true, 2},       {"LOG3.5", true, 4},  {" log16 ", true, 16},
        {"LOG99999", true, 16}, {"CATALOG", true, 0},      {"SINH", false, 0},   {"PI", false, 0},
        {"MOD", false, 0},      {"LOG32767", true, 32767}, {"Abs", true, 32767}, {"TAN", true, 32767},
    };
    // A new parser's LogBase is 0, and it changes only through these calls.
    clsExpressionParser parser;
    EXPECT_EQ(parser.LogBase(), 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(parser.IsBuiltinFunction(row.name), row.builtin);
        EXPECT_EQ(parser.LogBase(), row.logBaseAfter);
    }
}

}  // namespace
}  // namespace vantrell
