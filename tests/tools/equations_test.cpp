/*
 * Exercises the equation tools: EquationLine writes a row of coefficients as equation text,
 * SolutionText formats one solved value, and EquationSystem collects rows typed into four text
 * boxes, refuses bad ones and solves them. An EquationSystem is driven in order: Add each row with
 * a mode, read lines() and count(), then Solve. A success resets the count to zero but keeps the
 * lines until the next Add starts a new system. Add and Solve return variants, which the As helper
 * unpacks.
 */
#include "tools/equations.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace vantrell {
namespace {

// One EquationLine case: the x, y and z coefficients, then the right side. In two-unknown mode the
// z entry is ignored, so {1000, 1, 7, 0} writes "1000x+y=0".
struct LineRow {
    std::array<double, 4> values;
    EquationMode mode;
    std::string line;
};
void PrintTo(const LineRow& row, std::ostream* out) { *out << row.line; }

class EquationLineTest : public testing::TestWithParam<LineRow> {};

TEST_P(EquationLineTest, WritesTheEquationAsTheUserWould) {
    // Traced for {1, 2, -3, 3} with three unknowns: the 1 becomes a bare "x", 2 gets a plus sign
    // and -3 keeps its minus. Only the three-unknown form puts a space before "=", giving "x+2y-3z
    // =3". A zero still shows as "0x", and -1 as "-x".
    EXPECT_EQ(EquationLine(GetParam().values, GetParam().mode), GetParam().line);
}

constexpr auto kThree = EquationMode::ThreeUnknowns;
constexpr auto kTwo = EquationMode::TwoUnknowns;

// Large and tiny values come out in fixed notation from a short decimal form: 1e20 gives twenty
// zeros, and 1e308 gives a 1 followed by 308 zeros rather than the binary value's own digits.
INSTANTIATE_TEST_SUITE_P(
    Lines, EquationLineTest,
    testing::Values(LineRow{{1, 2, -3, 3}, kThree, "x+2y-3z =3"}, LineRow{{2, -1, 0, 5}, kTwo, "2x-y=5"},
                    LineRow{{0, 4, 1, -2}, kThree, "0x+4y+z =-2"},
                    LineRow{{-1, 1, -1, 1}, kThree, "-x+y-z =1"},
                    LineRow{{-2.5, 0.25, 0, -1}, kTwo, "-2.5x+0.25y=-1"},
                    LineRow{{1000, 1, 7, 0}, kTwo, "1000x+y=0"},
                    // Plain decimals, never exponent form.
                    LineRow{{-0.00001, 1e20, 0, 1.5e-7}, kTwo, "-0.00001x+100000000000000000000y=0.00000015"},
                    LineRow{{1e308, 2, 3, 4}, kThree, "1" + std::string(308, '0') + "x+2y+3z =4"}));

// The TypedDecimal overload keeps the digits as typed. As a double, "1.00000000000000000001" would
// round to 1 and print as a bare "y"; here every digit stays. "-2.5e-3" is expanded to "-0.0025".
TEST(EquationLineTest, KeepsEveryTypedDigit) {
    std::array<TypedDecimal, 4> values;
    const char* typed[] = {"1", "1.00000000000000000001", "0", "-2.5e-3"};
    for (int k = 0; k < 4; ++k) values[k] = *ReadLocaleDecimal(typed[k]);
    EXPECT_EQ(EquationLine(values, kThree), "x+1.00000000000000000001y+0z =-0.0025");
}

struct SolutionRow {
    double value;
    std::string text;
};
void PrintTo(const SolutionRow& row, std::ostream* out) { *out << row.text; }

class SolutionTextTest : public testing::TestWithParam<SolutionRow> {};

TEST_P(SolutionTextTest, ShowsAtMostFourDecimals) {
    // Rounds to four decimals, drops trailing zeros and keeps the point on whole numbers, so
    // 0.99996 gives "1." and 0 gives "0.". The rows fix where exponent form begins: 0.0005 stays
    // fixed, while 0.00004 and 0.00012345 switch. For example, 1/70000 ≈ 1.428571E-05 gives
    // "1.4286E-05".
    EXPECT_EQ(SolutionText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, SolutionTextTest,
                         testing::Values(SolutionRow{2, "2."}, SolutionRow{1.5, "1.5"},
                                         SolutionRow{-0.25, "-0.25"}, SolutionRow{41.0 / 26, "1.5769"},
                                         SolutionRow{0.99996, "1."}, SolutionRow{0.0005, "0.0005"},
                                         // Values four decimals cannot show, in exponent form.
                                         SolutionRow{0.00004, "4E-05"}, SolutionRow{-0.00004, "-4E-05"},
                                         SolutionRow{0.00001, "1E-05"}, SolutionRow{0.00005, "5E-05"},
                                         SolutionRow{1.0 / 70000, "1.4286E-05"},
                                         SolutionRow{0.00012345, "1.2345E-04"},
                                         SolutionRow{-1234567.12345, "-1234567.1235"}, SolutionRow{0, "0."}));

TEST(SolutionTextTest, UsesTheLocalesDecimalPoint) {
    // The first NumberLocale string is the decimal point and the second is the group separator, as
    // the comma-decimal system in ReadsGroupSeparatorsTheLocalesWay also shows.
    EXPECT_EQ(SolutionText(1.5, NumberLocale{",", "."}), "1,5");
}

template <typename T, typename V>
T As(const V& result) {
    // EXPECT_TRUE records a readable failure first. If the alternative is wrong, std::get then
    // throws std::bad_variant_access, which ends the test.
    EXPECT_TRUE(std::holds_alternative<T>(result));
    return std::get<T>(result);
}

TEST(EquationSystemTest, SolvesTheHelpTextExampleAndEndsTheSystem) {
    EquationSystem system;
    // frameCaption names the next equation to type, and it is empty once the third row is in. A
    // fourth row is then refused with a message.
    EXPECT_EQ(As<EquationSystem::Added>(system.Add({"1", "2", "-3", "3"}, kThree)).frameCaption, "方程式2");
    EXPECT_EQ(As<EquationSystem::Added>(system.Add({"3", "-2", "1", "0"}, kThree)).frameCaption, "方程式3");
    EXPECT_EQ(As<EquationSystem::Added>(system.Add({" 2", "1 ", "1", "8"}, kThree)).frameCaption, "");
    EXPECT_EQ(system.lines(), (std::vector<std::string>{"x+2y-3z =3", "3x-2y+z =0", "2x+y+z =8"}));
    EXPECT_EQ(As<EquationMessage>(system.Add({"1", "1", "1", "1"}, kThree)).text, "天啊，还要添加什么呀！？");

    // Worked: x = 41/26, y = 83/26 and z = 43/26, and x + 2y - 3z = (41 + 166 - 129)/26 = 3.
    // Rounded to four decimals these are 1.5769, 3.1923 and 1.6538.
    const auto& solved = As<EquationSystem::Solved>(system.Solve(kThree));
    EXPECT_EQ(solved.x, "X = 1.5769");
    EXPECT_EQ(solved.y, "Y = 3.1923");
    EXPECT_EQ(solved.z, "Z = 1.6538");
    EXPECT_EQ(system.count(), 0);
    // The lines stay until a new system begins.
    EXPECT_EQ(system.lines().size(), 3u);
    system.Add({"1", "0", "0", "1"}, kThree);
    EXPECT_EQ(system.lines(), std::vector<std::string>{"x+0y+0z =1"});
}

TEST(EquationSystemTest, TwoUnknownsIgnoreTheZBoxAndShowNoZ) {
    EquationSystem system;
    // In two-unknown mode the z box is never read, so an empty box or "abc" there is accepted.
    // Then 2x - y = 5 and x + y = 4 give x = 3 and y = 1, with an empty z.
    system.Add({"2", "-1", "", "5"}, kTwo);
    system.Add({"1", "1", "abc", "4"}, kTwo);
    EXPECT_EQ(system.lines(), (std::vector<std::string>{"2x-y=5", "x+y=4"}));
    EXPECT_EQ(As<EquationMessage>(system.Add({"1", "1", "", "1"}, kTwo)).text, "天啊，还要添加什么呀！？");
    const auto& solved = As<EquationSystem::Solved>(system.Solve(kTwo));
    EXPECT_EQ(solved.x, "X = 3.");
    EXPECT_EQ(solved.y, "Y = 1.");
    EXPECT_EQ(solved.z, "");
}

TEST(EquationSystemTest, RefusesBoxesThatAreNoNumbers) {
    // Each row has one bad box: letters, an empty box, a trailing letter or a lone space. A
    // refused row leaves count and lines untouched.
    for (const std::array<std::string, 4>& boxes :
         {std::array<std::string, 4>{"abc", "1", "1", "1"}, std::array<std::string, 4>{"1", "", "1", "1"},
          std::array<std::string, 4>{"1", "1", "1", "2x"}, std::array<std::string, 4>{"1", "1", " ", "1"}}) {
        EquationSystem system;
        EXPECT_EQ(As<EquationMessage>(system.Add(boxes, kThree)).text, "请检查输入的数据！") << boxes[0];
        EXPECT_EQ(system.count(), 0);
        EXPECT_TRUE(system.lines().empty());
    }
}

TEST(EquationSystemTest, ReadsGroupSeparatorsTheLocalesWay) {
    EquationSystem system;
    // With the default locale a comma groups digits, so 1000x = 2000 gives x = 2 and "1,500.5"
    // gives y = 1500.5. With a comma decimal point, the line writes one half back as "0,5".
    system.Add({"1,000", "0", "", "2,000"}, kTwo);
    system.Add({"0", "1", "", "1,500.5"}, kTwo);
    EXPECT_EQ(system.lines().front(), "1000x+0y=2000");
    const auto& solved = As<EquationSystem::Solved>(system.Solve(kTwo));
    EXPECT_EQ(solved.x, "X = 2.");
    EXPECT_EQ(solved.y, "Y = 1500.5");

    EquationSystem german(NumberLocale{",", "."});
    german.Add({"1.000", "0", "", "0,5"}, kTwo);
    EXPECT_EQ(german.lines().front(), "1000x+0y=0,5");
}

TEST(EquationSystemTest, RefusesToSolveBeforeEveryEquationIsIn) {
    EquationSystem system;
    EXPECT_EQ(As<EquationMessage>(system.Solve(kThree)).text,
              "还缺方程式1、方程式2、方程式3，请添加后再计算。");
    system.Add({"1", "0", "0", "1"}, kThree);
    system.Add({"0", "1", "0", "2"}, kThree);
    EXPECT_EQ(As<EquationMessage>(system.Solve(kThree)).text, "还缺方程式3，请添加后再计算。");
    // The two rows stay after the refusal. The mode passed to Solve decides how many rows are
    // needed, so in two-unknown mode they give x = 1 and y = 2.
    EXPECT_EQ(system.count(), 2);
    // Switched to two unknowns, the two equations are a full system.
    const auto& solved = As<EquationSystem::Solved>(system.Solve(kTwo));
    EXPECT_EQ(solved.x, "X = 1.");
    EXPECT_EQ(solved.y, "Y = 2.");
    // A solved system is done with: solving again would use stale rows.
    EXPECT_EQ(As<EquationMessage>(system.Solve(kTwo)).text, "还缺方程式1、方程式2，请添加后再计算。");
}

// The solution is shown from its exact value: a whole number keeps every
// digit, a tiny one keeps its sign and size.
TEST(EquationSystemTest, ShowsExactAndTinySolutionsAsTheyAre) {
    struct Case {
        std::vector<std::array<std::string, 4>> equations;
        std::string x, y;
    };
    // Worked: 1e20/3 is shown with four decimals, more digits than a double holds, and
    // -123456789012345678 keeps all eighteen digits. -1/7 = -0.142857… rounds to -0.1429.
    const std::vector<Case> cases{
        {{{"1", "0", "", "0.00001"}, {"0", "1", "", "-0.00004"}}, "X = 1E-05", "Y = -4E-05"},
        {{{"1", "0", "", "-123456789012345678"}, {"0", "1", "", "3"}}, "X = -123456789012345678.", "Y = 3."},
        {{{"3", "0", "", "1e20"}, {"0", "7", "", "-1"}}, "X = 33333333333333333333.3333", "Y = -0.1429"},
    };
    for (const Case& c : cases) {
        EquationSystem system;
        for (const auto& boxes : c.equations) system.Add(boxes, kTwo);
        const auto& solved = As<EquationSystem::Solved>(system.Solve(kTwo));
        EXPECT_EQ(solved.x, c.x);
        EXPECT_EQ(solved.y, c.y);
    }
}

TEST(EquationSystemTest, FailedSolvesKeepTheSystemFull) {
    // In the first two cases the second row is twice the first, once with a matching right side
    // and once without. In the three-unknown cases the third row is the sum of the first two,
    // which is consistent with 9 but not with 10. The last case gives x = 1e600, past the double
    // range, and it is the only case with a title.
    struct Case {
        std::vector<std::array<std::string, 4>> equations;
        EquationMode mode;
        std::string text;
        std::string title;
    };
    const std::vector<Case> cases{
        {{{"1", "2", "", "3"}, {"2", "4", "", "6"}}, kTwo, "方程无穷解。", ""},
        {{{"1", "2", "", "3"}, {"2", "4", "", "7"}}, kTwo, "方程无解。", ""},
        {{{"1", "2", "3", "4"}, {"2", "0", "1", "5"}, {"3", "2", "4", "9"}}, kThree, "方程无穷解。", ""},
        {{{"1", "2", "3", "4"}, {"2", "0", "1", "5"}, {"3", "2", "4", "10"}}, kThree, "方程无解。", ""},
        {{{"1e-300", "0", "", "1e300"}, {"0", "1", "", "1"}},
         kTwo,
         "Error # 6 公式或数据可能有错 Vantrell 多功能计算器\n数值溢出。",
         "Error"},
    };
    for (const Case& c : cases) {
        EquationSystem system;
        for (const auto& boxes : c.equations) system.Add(boxes, c.mode);
        const auto& message = As<EquationMessage>(system.Solve(c.mode));
        EXPECT_EQ(message.text, c.text);
        EXPECT_EQ(message.title, c.title);
        // Unlike a success, a failed solve leaves every row in place.
        EXPECT_EQ(system.count(), static_cast<int>(c.equations.size()));
    }
}

// The first row has no x term, yet y + z = 3, x + y = 3 and x + z = 2 still give x = 1, y = 2 and
// z = 1.
TEST(EquationSystemTest, SolvesAFirstEquationWithoutX) {
    EquationSystem system;
    system.Add({"0", "1", "1", "3"}, kThree);
    system.Add({"1", "1", "0", "3"}, kThree);
    system.Add({"1", "0", "1", "2"}, kThree);
    const auto& solved = As<EquationSystem::Solved>(system.Solve(kThree));
    EXPECT_EQ(solved.x + " " + solved.y + " " + solved.z, "X = 1. Y = 2. Z = 1.");
}

TEST(EquationSystemTest, ClearStartsAfresh) {
    EquationSystem system;
    system.Add({"1", "0", "0", "1"}, kThree);
    system.Add({"0", "1", "0", "2"}, kThree);
    system.Clear();
    EXPECT_EQ(system.count(), 0);
    EXPECT_TRUE(system.lines().empty());
    system.Add({"1", "1", "", "2"}, kTwo);
    system.Add({"1", "-1", "", "0"}, kTwo);
    EXPECT_EQ(As<EquationSystem::Solved>(system.Solve(kTwo)).x, "X = 1.");
}

TEST(EquationHelpLinesTest, HoldTheExampleSystem) {
    const auto& lines = EquationHelpLines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1], "如方程组为： X + 2Y -3Z = 3 ");
    EXPECT_EQ(lines[7], "             2    1    1    8  ");
}

}  // namespace
}  // namespace vantrell
