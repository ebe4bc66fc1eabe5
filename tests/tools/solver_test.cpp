/*
 * Tests SolveLinearSystem on rows of doubles and on rows of TypedDecimal values read by
 * ReadLocaleDecimal, and tests SolveFailureText. Each row is one equation: its coefficients come
 * first and its right-hand side comes last, so n unknowns take n+1 entries. The result is a
 * variant that holds either the vector of unknowns or a SolveFailure. Solvable double systems are
 * checked within a relative tolerance and against every original equation, singular ones by the
 * kind of failure, and typed systems by exact equality with the correctly rounded answer.
 */
#include "tools/solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace vantrell {
namespace {

// name is printed by PrintTo so gtest labels each parameter by it.
struct SolvableRow {
    const char* name;
    std::vector<std::vector<double>> rows;
    std::vector<double> unknowns;
};
void PrintTo(const SolvableRow& row, std::ostream* out) { *out << row.name; }

class SolvableSystemTest : public testing::TestWithParam<SolvableRow> {};

TEST_P(SolvableSystemTest, FindsTheOneSolution) {
    const SolvableRow& row = GetParam();
    const auto result = SolveLinearSystem(row.rows);
    ASSERT_TRUE(std::holds_alternative<std::vector<double>>(result));
    const auto& unknowns = std::get<std::vector<double>>(result);
    ASSERT_EQ(unknowns.size(), row.unknowns.size());
    for (std::size_t i = 0; i < unknowns.size(); ++i) {
        // The tolerance is relative to the expected value; an expected 0 would demand an exact
        // match.
        EXPECT_LE(std::fabs(unknowns[i] - row.unknowns[i]), 1e-9 * std::fabs(row.unknowns[i])) << i;
    }
    // Whatever the rounding, the solution satisfies every original equation.
    for (const auto& equation : row.rows) {
        double left = 0;
        for (std::size_t i = 0; i < unknowns.size(); ++i) left += equation[i] * unknowns[i];
        // Each equation's left side, computed from the returned unknowns, must match its right
        // side within an absolute 1e-9.
        EXPECT_NEAR(left, equation.back(), 1e-9);
    }
}

// help_text_example is the same system the window test solves, with exact fractions 41/26, 83/26
// and 43/26.
INSTANTIATE_TEST_SUITE_P(
    Systems, SolvableSystemTest,
    testing::Values(
        SolvableRow{"help_text_example",
                    {{1, 2, -3, 3}, {3, -2, 1, 0}, {2, 1, 1, 8}},
                    {41.0 / 26, 83.0 / 26, 43.0 / 26}},
        // The first equation has no x: without row exchanges the first pivot is 0.
        SolvableRow{"first_equation_without_x", {{0, 1, 1, 3}, {1, 1, 0, 3}, {1, 0, 1, 2}}, {1, 2, 1}},
        SolvableRow{"zero_on_the_diagonal_later", {{1, 1, 1, 6}, {1, 1, 2, 9}, {1, 2, 3, 14}}, {1, 2, 3}},
        SolvableRow{"two_unknowns", {{2, -1, 5}, {1, 1, 4}}, {3, 1}},
        SolvableRow{"two_unknowns_first_without_x", {{0, 2, 4}, {3, 1, 5}}, {1, 2}},
        // A tiny first pivot would wreck the result without pivoting.
        SolvableRow{"tiny_pivot", {{1e-20, 1, 1}, {1, 1, 2}}, {1, 1}},
        SolvableRow{"small_coefficients", {{1e-9, 0, 2e-9}, {0, 1e-9, -3e-9}}, {2, -3}},
        // Unknowns of very different sizes: y is about 1e-300, not a free unknown.
        SolvableRow{"badly_scaled_unknowns", {{1e-10, 1e300, 1}, {1, -1e300, 1}}, {2 / (1 + 1e-10), 1e-300}},
        SolvableRow{"nearly_but_not_dependent", {{1, 1, 2}, {1, 1.000001, 2.000001}}, {1, 1}}));

// A system that has no single solution, with the failure it must report.
struct SingularRow {
    const char* name;
    std::vector<std::vector<double>> rows;
    SolveFailure failure;
};
void PrintTo(const SingularRow& row, std::ostream* out) { *out << row.name; }

class SingularSystemTest : public testing::TestWithParam<SingularRow> {};

// Two and three unknowns, where rows are equal up to a factor, contradict, lack a column entirely,
// or give a result past the largest double.
TEST_P(SingularSystemTest, TellsDependentFromContradictory) {
    const SingularRow& row = GetParam();
    const auto result = SolveLinearSystem(row.rows);
    ASSERT_TRUE(std::holds_alternative<SolveFailure>(result));
    // A row such as 0 = 1 in two_zero_coefficients_nonzero_side is NoSolution. x = 1e300 / 1e-300
    // = 1e600 exceeds the largest double, so it is Overflow, as is an infinite coefficient.
    EXPECT_EQ(std::get<SolveFailure>(result), row.failure);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, SingularSystemTest,
    testing::Values(
        SingularRow{"two_dependent", {{1, 2, 3}, {2, 4, 6}}, SolveFailure::InfinitelyMany},
        SingularRow{"two_contradictory", {{1, 2, 3}, {2, 4, 7}}, SolveFailure::NoSolution},
        SingularRow{"two_all_zero", {{0, 0, 0}, {0, 0, 0}}, SolveFailure::InfinitelyMany},
        SingularRow{"two_zero_coefficients_nonzero_side", {{0, 0, 1}, {0, 0, 0}}, SolveFailure::NoSolution},
        // Decimal fractions leave rounding noise where exact arithmetic gives 0.
        SingularRow{"decimal_dependent", {{0.1, 0.2, 0.3}, {0.3, 0.6, 0.9}}, SolveFailure::InfinitelyMany},
        SingularRow{
            "three_third_is_sum", {{1, 2, 3, 4}, {2, 0, 1, 5}, {3, 2, 4, 9}}, SolveFailure::InfinitelyMany},
        SingularRow{"three_third_contradicts_sum",
                    {{1, 2, 3, 4}, {2, 0, 1, 5}, {3, 2, 4, 10}},
                    SolveFailure::NoSolution},
        SingularRow{
            "three_same_plane", {{1, 1, 1, 1}, {2, 2, 2, 2}, {-1, -1, -1, -1}}, SolveFailure::InfinitelyMany},
        SingularRow{
            "three_parallel_planes", {{1, 1, 1, 1}, {1, 1, 1, 2}, {1, 1, 1, 3}}, SolveFailure::NoSolution},
        SingularRow{
            "three_no_z_anywhere", {{1, 0, 0, 1}, {0, 1, 0, 2}, {1, 1, 0, 3}}, SolveFailure::InfinitelyMany},
        SingularRow{"result_beyond_double", {{1e-300, 0, 1e300}, {0, 1, 1}}, SolveFailure::Overflow},
        SingularRow{"result_beyond_double_three",
                    {{1e-300, 0, 0, 1e300}, {0, 1, 0, 1}, {0, 0, 1, 1}},
                    SolveFailure::Overflow},
        SingularRow{"infinite_coefficient",
                    {{std::numeric_limits<double>::infinity(), 1, 1}, {1, 1, 1}},
                    SolveFailure::Overflow}));

// Systems whose verdict depends on digits that a double keeps only
// approximately, or not at all: the numbers as typed decide.
struct TypedRow {
    // name is printed by PrintTo to label each parameter.
    const char* name;
    std::vector<std::vector<std::string>> rows;
    std::optional<std::vector<double>> unknowns;  // nothing: expect `failure`
    // Read only when unknowns is empty. Rows that expect a solution leave the default in place.
    SolveFailure failure = SolveFailure::InfinitelyMany;
};
void PrintTo(const TypedRow& row, std::ostream* out) { *out << row.name; }

class TypedSystemTest : public testing::TestWithParam<TypedRow> {};

TEST_P(TypedSystemTest, DecidesForTheNumbersAsTyped) {
    const TypedRow& row = GetParam();
    std::vector<std::vector<TypedDecimal>> typed;
    for (const auto& texts : row.rows) {
        typed.emplace_back();
        for (const std::string& text : texts) {
            // Every text must parse. The ASSERT stops the test and names the text that failed.
            const std::optional<TypedDecimal> value = ReadLocaleDecimal(text);
            ASSERT_TRUE(value.has_value()) << text;
            typed.back().push_back(*value);
        }
    }
    const auto result = SolveLinearSystem(typed);
    if (!row.unknowns) {
        ASSERT_TRUE(std::holds_alternative<SolveFailure>(result));
        EXPECT_EQ(std::get<SolveFailure>(result), row.failure);
        return;
    }
    // On an unexpected failure the message gives SolveFailureText for it.
    ASSERT_TRUE(std::holds_alternative<std::vector<double>>(result))
        << SolveFailureText(std::get<SolveFailure>(result));
    // The exact solution rounded once: equal, not merely near.
    EXPECT_EQ(std::get<std::vector<double>>(result), *row.unknowns);
}

// tiny_coefficients_give_a_whole_y: subtracting a third of the first row leaves (2/3)e-14 y =
// 1e-13, so y = 15 and x = 1 - 15e-14/3 = 0.99999999999995.
INSTANTIATE_TEST_SUITE_P(
    Exact, TypedSystemTest,
    testing::Values(
        TypedRow{"nearly_dependent_has_one_solution",
                 {{"1", "1", "2"}, {"1", "1.0000000000001", "2.0000000000001"}},
                 std::vector<double>{1, 1}},
        // y = 1 / 1e-13 exactly, and x = 2 - y.
        TypedRow{"nearly_parallel_lines_meet_far_away",
                 {{"1", "1", "2"}, {"1", "1.0000000000001", "3"}},
                 std::vector<double>{2 - 1e13, 1e13}},
        TypedRow{"tiny_coefficients_give_a_whole_y",
                 {{"3", "1e-14", "3"}, {"1", "1e-14", "1.0000000000001"}},
                 std::vector<double>{0.99999999999995, 15}},
        // Digits past what a double holds still make the rows independent.
        TypedRow{"difference_beyond_double_precision",
                 {{"1", "1", "2"}, {"1", "1.00000000000000000001", "2.00000000000000000001"}},
                 std::vector<double>{1, 1}},
        TypedRow{"three_nearly_dependent",
                 {{"1", "1", "1", "3"}, {"1", "1", "1.000000000001", "3.000000000001"}, {"1", "2", "3", "6"}},
                 std::vector<double>{1, 1, 1}},
        TypedRow{"decimals_exactly_dependent", {{"0.1", "0.2", "0.3"}, {"0.3", "0.6", "0.9"}}, std::nullopt},
        TypedRow{"decimals_exactly_contradictory",
                 {{"0.1", "0.2", "0.3"}, {"0.3", "0.6", "0.9000000000000001"}},
                 std::nullopt,
                 SolveFailure::NoSolution},
        // Sums beyond the largest double on the way, an answer well inside it.
        TypedRow{"large_intermediates_representable_answer",
                 {{"1", "1", "1", "1e308"}, {"1", "-1", "0", "-1e308"}, {"1", "0", "-1", "-1e308"}},
                 std::vector<double>{-3.333333333333333333333333333333333333333e307,
                                     6.666666666666666666666666666666666666667e307,
                                     6.666666666666666666666666666666666666667e307}},
        TypedRow{"coefficient_beyond_double",
                 {{"1e400", "1", "1"}, {"1", "1", "1"}},
                 std::nullopt,
                 SolveFailure::Overflow}));

// Each double is taken as the shortest decimal that reads back as it, so 1.0000000000001 behaves
// as typed and the answer equals the typed row's {0.99999999999995, 15}.
TEST(TypedSystemTest, DoublesAreTakenAsTheirShortestDecimals) {
    const auto result =
        SolveLinearSystem(std::vector<std::vector<double>>{{3, 1e-14, 3}, {1, 1e-14, 1.0000000000001}});
    ASSERT_TRUE(std::holds_alternative<std::vector<double>>(result));
    EXPECT_EQ(std::get<std::vector<double>>(result), (std::vector<double>{0.99999999999995, 15}));
}

// The window test expects the first two of these texts in its boxes for singular systems.
TEST(SolveFailureTextTest, NamesEachFailure) {
    EXPECT_EQ(SolveFailureText(SolveFailure::NoSolution), "方程无解。");
    EXPECT_EQ(SolveFailureText(SolveFailure::InfinitelyMany), "方程无穷解。");
    EXPECT_EQ(SolveFailureText(SolveFailure::Overflow), "数值溢出。");
}

}  // namespace
}  // namespace vantrell
