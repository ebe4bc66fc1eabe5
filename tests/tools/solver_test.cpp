#include "tools/solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace vantrell {
namespace {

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
        EXPECT_LE(std::fabs(unknowns[i] - row.unknowns[i]), 1e-9 * std::fabs(row.unknowns[i])) << i;
    }
    // Whatever the rounding, the solution satisfies every original equation.
    for (const auto& equation : row.rows) {
        double left = 0;
        for (std::size_t i = 0; i < unknowns.size(); ++i) left += equation[i] * unknowns[i];
        EXPECT_NEAR(left, equation.back(), 1e-9);
    }
}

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

struct SingularRow {
    const char* name;
    std::vector<std::vector<double>> rows;
    SolveFailure failure;
};
void PrintTo(const SingularRow& row, std::ostream* out) { *out << row.name; }

class SingularSystemTest : public testing::TestWithParam<SingularRow> {};

TEST_P(SingularSystemTest, TellsDependentFromContradictory) {
    const SingularRow& row = GetParam();
    const auto result = SolveLinearSystem(row.rows);
    ASSERT_TRUE(std::holds_alternative<SolveFailure>(result));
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
                    {{1, 1, 1, 1e308}, {1, -1, 0, -1e308}, {1, 0, -1, -1e308}},
                    SolveFailure::Overflow},
        SingularRow{"infinite_coefficient",
                    {{std::numeric_limits<double>::infinity(), 1, 1}, {1, 1, 1}},
                    SolveFailure::Overflow}));

TEST(SolveFailureTextTest, NamesEachFailure) {
    EXPECT_EQ(SolveFailureText(SolveFailure::NoSolution), "方程无解。");
    EXPECT_EQ(SolveFailureText(SolveFailure::InfinitelyMany), "方程无穷解。");
    EXPECT_EQ(SolveFailureText(SolveFailure::Overflow), "数值溢出。");
}

}  // namespace
}  // namespace vantrell
