// Linear systems of a few unknowns, solved by elimination with partial pivoting.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace vantrell {

enum class SolveFailure {
    NoSolution,      // the equations contradict each other
    InfinitelyMany,  // too few independent equations
    Overflow,        // a coefficient or an unknown is beyond double range
};

// One row per equation: the n coefficients, then the right-hand side. Returns
// the n unknowns in order, or why there is no single solution. The rank of the
// coefficients and of the whole rows tells the two kinds of singular system apart.
std::variant<std::vector<double>, SolveFailure> SolveLinearSystem(std::vector<std::vector<double>> rows);

// "方程无解。", "方程无穷解。", "数值溢出。".
std::string SolveFailureText(SolveFailure failure);

}  // namespace vantrell
