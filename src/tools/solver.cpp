#include "tools/solver.h"

#include <gmpxx.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace vantrell {

namespace {

using Rational = mpq_class;
using RationalRows = std::vector<std::vector<Rational>>;

// Beyond this many digits (or powers of ten) a typed number is no longer worth
// carrying exactly: it is taken as the double it reads as. No double needs more.
constexpr long long kExactLimit = 1200;

// The largest power of ten a finite double can hold, and a little more for the digits before it.
constexpr long long kLargestMagnitude = 309;

Rational PowerOfTen(long long exponent) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    return exponent < 0 ? Rational(mpz_class(1), power) : Rational(power);
}

Rational FromDigits(const TypedDecimal& decimal) {
    if (decimal.digits.empty()) return 0;
    Rational value(mpz_class(decimal.digits, 10));
    value *= PowerOfTen(decimal.exponent);
    if (decimal.negative) value = -value;
    value.canonicalize();
    return value;
}

// Nothing when the number is beyond the range of doubles.
std::optional<Rational> Exact(const TypedDecimal& decimal) {
    if (decimal.digits.empty()) return Rational(0);
    const long long digits = static_cast<long long>(decimal.digits.size());
    // At least 10^400: no need to build it to know.
    if (digits + decimal.exponent > kLargestMagnitude + 90) return std::nullopt;
    if (digits + decimal.exponent > kLargestMagnitude) {
        const Rational value = FromDigits(decimal);
        if (abs(value) > Rational(DBL_MAX)) return std::nullopt;
        return value;
    }
    if (digits > kExactLimit || decimal.exponent < -kExactLimit) {
        // Far below anything a double shows: its double, exactly.
        TypedDecimal shorter = decimal;
        shorter.digits.resize(std::min<std::size_t>(shorter.digits.size(), 40));
        shorter.exponent += digits - static_cast<long long>(shorter.digits.size());
        const std::string text =
            (shorter.negative ? "-" : "") + shorter.digits + "e" + std::to_string(shorter.exponent);
        // Underflow gives 0 or the nearest subnormal, which is what the double is.
        const double rounded = std::strtod(text.c_str(), nullptr);
        return Rational(rounded);
    }
    return FromDigits(decimal);
}

// The double nearest the rational, an exact half to the even one; nothing
// when it is beyond the range of doubles.
std::optional<double> Nearest(const Rational& value) {
    if (abs(value) > Rational(DBL_MAX)) return std::nullopt;
    // Truncated towards zero: the nearest double is this one or the next one out.
    const double truncated = value.get_d();
    const double next = std::nextafter(truncated, value < 0 ? -DBL_MAX : DBL_MAX);
    if (!std::isfinite(next)) return truncated;
    const Rational below = abs(value - Rational(truncated));
    const Rational above = abs(Rational(next) - value);
    if (below < above) return truncated + 0.0;
    if (above < below) return next;
    // A tie: the one with an even last bit.
    std::int64_t bits = 0;
    static_assert(sizeof bits == sizeof truncated);
    std::memcpy(&bits, &truncated, sizeof bits);
    return (bits & 1) == 0 ? truncated + 0.0 : next;
}

// Gauss-Jordan elimination over the rationals: the rank is the true rank of
// the numbers as typed, with no tolerance to guess.
std::variant<std::vector<Rational>, SolveFailure> SolveExactly(RationalRows rows) {
    const std::size_t n = rows.size();
    std::size_t rank = 0;
    std::vector<std::size_t> pivotColumn;
    for (std::size_t column = 0; column < n && rank < n; ++column) {
        std::size_t pivot = rank;
        while (pivot < n && rows[pivot][column] == 0) ++pivot;
        if (pivot == n) continue;
        std::swap(rows[rank], rows[pivot]);
        const Rational lead = rows[rank][column];
        for (Rational& value : rows[rank]) value /= lead;
        for (std::size_t r = 0; r < n; ++r) {
            if (r == rank || rows[r][column] == 0) continue;
            const Rational factor = rows[r][column];
            for (std::size_t c = column; c <= n; ++c) rows[r][c] -= factor * rows[rank][c];
        }
        pivotColumn.push_back(column);
        ++rank;
    }
    if (rank < n) {
        // The rows left over have no coefficients; a right-hand side there is a contradiction.
        for (std::size_t r = rank; r < n; ++r) {
            if (rows[r][n] != 0) return SolveFailure::NoSolution;
        }
        return SolveFailure::InfinitelyMany;
    }
    std::vector<Rational> unknowns(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Beyond the range of doubles no text or figure could stand for it.
        if (!Nearest(rows[i][n])) return SolveFailure::Overflow;
        unknowns[pivotColumn[i]] = rows[i][n];
    }
    return unknowns;
}

std::variant<std::vector<Rational>, SolveFailure> SolveTyped(
    const std::vector<std::vector<TypedDecimal>>& rows) {
    const std::size_t n = rows.size();
    RationalRows exact;
    for (const auto& row : rows) {
        // A short row cannot fix every unknown.
        if (row.size() != n + 1) return SolveFailure::InfinitelyMany;
        std::vector<Rational> values;
        for (const TypedDecimal& decimal : row) {
            std::optional<Rational> value = Exact(decimal);
            if (!value) return SolveFailure::Overflow;
            values.push_back(std::move(*value));
        }
        exact.push_back(std::move(values));
    }
    return SolveExactly(std::move(exact));
}

}  // namespace

std::variant<std::vector<double>, SolveFailure> SolveLinearSystem(
    const std::vector<std::vector<double>>& rows) {
    std::vector<std::vector<TypedDecimal>> typed;
    for (const auto& row : rows) {
        std::vector<TypedDecimal> decimals;
        for (double value : row) {
            if (!std::isfinite(value)) return SolveFailure::Overflow;
            decimals.push_back(ShortestDecimal(value));
        }
        typed.push_back(std::move(decimals));
    }
    return SolveLinearSystem(typed);
}

std::variant<std::vector<double>, SolveFailure> SolveLinearSystem(
    const std::vector<std::vector<TypedDecimal>>& rows) {
    const auto solved = SolveTyped(rows);
    if (const auto* failure = std::get_if<SolveFailure>(&solved)) return *failure;
    std::vector<double> unknowns;
    for (const Rational& value : std::get<std::vector<Rational>>(solved)) unknowns.push_back(*Nearest(value));
    return unknowns;
}

std::variant<std::vector<ExactValue>, SolveFailure> SolveLinearSystemExactly(
    const std::vector<std::vector<TypedDecimal>>& rows) {
    const auto solved = SolveTyped(rows);
    if (const auto* failure = std::get_if<SolveFailure>(&solved)) return *failure;
    std::vector<ExactValue> unknowns;
    for (const Rational& value : std::get<std::vector<Rational>>(solved)) {
        unknowns.push_back({value.get_num().get_str(), value.get_den().get_str(), *Nearest(value)});
    }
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
