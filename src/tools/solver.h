// Linear systems of a few unknowns, solved exactly in rational arithmetic of
// the numbers as typed; only the solution is rounded, to the nearest double.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/numbertext.h"

namespace vantrell {

enum class SolveFailure {
    NoSolution,      // the equations contradict each other
    InfinitelyMany,  // too few independent equations
    Overflow,        // a coefficient or an unknown is beyond double range
};

// One row per equation: the n coefficients, then the right-hand side. Returns
// the n unknowns in order, or why there is no single solution. The exact rank
// of the coefficients and of the whole rows tells the two kinds of singular
// system apart. A number beyond the range of doubles is an overflow.
std::variant<std::vector<double>, SolveFailure> SolveLinearSystem(
    const std::vector<std::vector<TypedDecimal>>& rows);
// The same with each double taken as the shortest decimal that reads as it
// (0.1 as one tenth), which is what was typed for any number of up to 15 digits.
std::variant<std::vector<double>, SolveFailure> SolveLinearSystem(
    const std::vector<std::vector<double>>& rows);

// An unknown exactly: numerator / denominator in decimal digits, the
// numerator with its sign, the denominator positive; and the double nearest it.
struct ExactValue {
    std::string numerator;
    std::string denominator;
    double nearest = 0;
};
// The same solve, with the unknowns as the exact fractions they are.
std::variant<std::vector<ExactValue>, SolveFailure> SolveLinearSystemExactly(
    const std::vector<std::vector<TypedDecimal>>& rows);

// "方程无解。", "方程无穷解。", "数值溢出。".
std::string SolveFailureText(SolveFailure failure);

}  // namespace vantrell
