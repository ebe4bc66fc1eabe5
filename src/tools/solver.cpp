#include "tools/solver.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace vantrell {

namespace {

// After scaling, pivots smaller than this count as zero: what is left after
// eliminating a dependent equation is rounding noise, not data.
constexpr double kTolerance = 1e-12;

using Rows = std::vector<std::vector<double>>;

bool AllFinite(const std::vector<double>& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

bool NoCoefficients(const std::vector<double>& row) {
    return std::all_of(row.begin(), row.end() - 1, [](double v) { return v == 0; });
}

double LargestIn(const std::vector<double>& row, std::size_t from, std::size_t to) {
    double largest = 0;
    for (std::size_t c = from; c < to; ++c) largest = std::max(largest, std::fabs(row[c]));
    return largest;
}

// Brings every unknown and then every equation to a largest coefficient of 1,
// so the zero test means the same whatever units the user typed in. Returns
// the factor of each unknown (unknown = scaled unknown / factor).
std::vector<double> Equilibrate(Rows& rows) {
    const std::size_t n = rows.size();
    std::vector<double> columnScale(n, 1.0);
    for (std::size_t c = 0; c < n; ++c) {
        double largest = 0;
        for (const auto& row : rows) largest = std::max(largest, std::fabs(row[c]));
        if (largest == 0) continue;
        columnScale[c] = largest;
        for (auto& row : rows) row[c] /= largest;
    }
    for (auto& row : rows) {
        const double largest = LargestIn(row, 0, n);
        if (largest == 0) continue;
        for (double& value : row) value /= largest;
    }
    return columnScale;
}

}  // namespace

std::variant<std::vector<double>, SolveFailure> SolveLinearSystem(Rows rows) {
    const std::size_t n = rows.size();
    for (const auto& row : rows) {
        // A short row cannot fix every unknown.
        if (row.size() != n + 1) return SolveFailure::InfinitelyMany;
        if (!AllFinite(row)) return SolveFailure::Overflow;
        // 0 = c with c not 0, as typed: no rounding can have made it.
        if (NoCoefficients(row) && row[n] != 0) return SolveFailure::NoSolution;
    }
    const std::vector<double> columnScale = Equilibrate(rows);
    double largestSide = 0;
    for (const auto& row : rows) {
        if (!AllFinite(row)) return SolveFailure::Overflow;
        largestSide = std::max(largestSide, std::fabs(row[n]));
    }

    // Row echelon form with the largest pivot of each column; a column without
    // a usable pivot is skipped, so `rank` counts the independent equations.
    std::size_t rank = 0;
    for (std::size_t column = 0; column < n && rank < n; ++column) {
        std::size_t pivot = rank;
        for (std::size_t r = rank + 1; r < n; ++r) {
            if (std::fabs(rows[r][column]) > std::fabs(rows[pivot][column])) pivot = r;
        }
        if (std::fabs(rows[pivot][column]) <= kTolerance) {
            for (std::size_t r = rank; r < n; ++r) rows[r][column] = 0;
            continue;
        }
        std::swap(rows[rank], rows[pivot]);
        for (std::size_t r = rank + 1; r < n; ++r) {
            const double factor = rows[r][column] / rows[rank][column];
            rows[r][column] = 0;
            for (std::size_t c = column + 1; c <= n; ++c) rows[r][c] -= factor * rows[rank][c];
            if (!AllFinite(rows[r])) return SolveFailure::Overflow;
        }
        ++rank;
    }
    if (rank < n) {
        // The rows left over have no coefficients; a right-hand side there is a contradiction.
        for (std::size_t r = rank; r < n; ++r) {
            if (std::fabs(rows[r][n]) > kTolerance * largestSide) return SolveFailure::NoSolution;
        }
        return SolveFailure::InfinitelyMany;
    }

    std::vector<double> unknowns(n, 0.0);
    for (std::size_t i = n; i-- > 0;) {
        double sum = rows[i][n];
        for (std::size_t c = i + 1; c < n; ++c) sum -= rows[i][c] * unknowns[c];
        unknowns[i] = sum / rows[i][i];
    }
    for (std::size_t i = 0; i < n; ++i) unknowns[i] /= columnScale[i];
    if (!AllFinite(unknowns)) return SolveFailure::Overflow;
    return unknowns;
}

std::string SolveFailureText(SolveFailure failure) {
    switch (failure) {
        case SolveFailure::NoSolution:
            return "方程无解。";
        case SolveFailure::InfinitelyMany:
            return "方程无穷解。";
        case SolveFailure::Overflow:
            break;
    }
    return "数值溢出。";
}

}  // namespace vantrell
