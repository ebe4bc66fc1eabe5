#include "converter/conversion.h"

#include <gmpxx.h>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace vantrell::converter {

namespace {

bool ValidRow(int row) { return row >= 0 && row < kMaxUnits; }

std::optional<double> Finite(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// The formula from the typed row to another row; the order of operations is
// part of the result (9 / 5 first, then * x; * 5 before / 9).
std::optional<double> TemperatureFormula(int from, int to, double x) {
    if (from == 0 && to == 1) return Finite(x * (9.0 / 5.0) + 32);
    if (from == 0 && to == 2) return Finite(x + 273.15);
    if (from == 1 && to == 0) return Finite((x - 32) * 5 / 9);
    if (from == 1 && to == 2) return Finite((x + 459.67) * 5 / 9);
    if (from == 2 && to == 0) return Finite(x - 273.15);
    if (from == 2 && to == 1) return Finite(x * (9.0 / 5.0) - 459.67);
    return std::nullopt;
}

mpz_class PowerOfTen(unsigned long exponent) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
    return power;
}

mpq_class Exactly(const TypedDecimal& decimal) {
    if (decimal.digits.empty()) return 0;
    mpq_class value{mpz_class(decimal.digits, 10)};
    const mpz_class power = PowerOfTen(static_cast<unsigned long>(std::llabs(decimal.exponent)));
    if (decimal.exponent >= 0) {
        value *= power;
    } else {
        value /= power;
    }
    value.canonicalize();
    return decimal.negative ? mpq_class(-value) : value;
}

// The value rounded once to 15 significant digits, an exact half away from
// zero, as the double that reads as those digits; nothing beyond doubles.
std::optional<double> FifteenDigits(const mpq_class& value) {
    if (value == 0) return 0.0;
    const mpq_class magnitude = abs(value);
    // log10 of the magnitude, near enough to start from; corrected below.
    long exponent = 0;
    mpz_get_d_2exp(&exponent, magnitude.get_num().get_mpz_t());
    long denominatorExponent = 0;
    mpz_get_d_2exp(&denominatorExponent, magnitude.get_den().get_mpz_t());
    long decimalExponent =
        static_cast<long>(std::floor((exponent - denominatorExponent) * 0.30102999566398120));
    mpz_class digits;
    for (int attempt = 0; attempt < 4; ++attempt) {
        // digits = magnitude x 10^(14 - decimalExponent), rounded.
        mpq_class scaled = magnitude;
        const long shift = 14 - decimalExponent;
        const mpz_class power = PowerOfTen(static_cast<unsigned long>(std::labs(shift)));
        if (shift >= 0) {
            scaled *= power;
        } else {
            scaled /= power;
        }
        digits = (scaled.get_num() * 2 + scaled.get_den()) / (scaled.get_den() * 2);
        if (digits >= PowerOfTen(15)) {
            ++decimalExponent;
        } else if (digits < PowerOfTen(14)) {
            --decimalExponent;
        } else {
            break;
        }
    }
    const std::string text =
        (value < 0 ? "-" : "") + digits.get_str() + "e" + std::to_string(decimalExponent - 14);
    const double rounded = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(rounded)) return std::nullopt;
    return rounded;
}

// How far a typed number is taken exactly: more than a double's range and
// digits never changes its fifteen rounded digits.
constexpr std::size_t kMostExactDigits = 800;
constexpr long long kMostExactExponent = 800;

// x times the row's factor over the source row's, exactly, rounded once.
std::optional<double> ExactProduct(const TypedDecimal& typed, const UnitTables& tables, size_t row,
                                   size_t source) {
    if (tables.FactorDen[row] == 0 || tables.FactorDen[source] == 0 || tables.FactorNum[source] == 0) {
        return std::nullopt;
    }
    mpq_class ratio{mpz_class(static_cast<long>(tables.FactorNum[row])) *
                        mpz_class(static_cast<long>(tables.FactorDen[source])),
                    mpz_class(static_cast<long>(tables.FactorDen[row])) *
                        mpz_class(static_cast<long>(tables.FactorNum[source]))};
    ratio.canonicalize();
    return FifteenDigits(Exactly(typed) * ratio);
}

}  // namespace

void UnitTables::LoadFactors(int category) {
    if (IsTemperature(category)) return;
    const std::span<const Unit> units = Units(category);
    for (size_t i = 0; i < units.size(); ++i) {
        UnitFactor[i] = units[i].factor;
        FactorNum[i] = units[i].factorNum;
        FactorDen[i] = units[i].factorDen;
    }
}

void UnitTables::RelateTo(int sourceRow) {
    if (!ValidRow(sourceRow)) return;
    const double source = UnitFactor[static_cast<size_t>(sourceRow)];
    if (source == 0) return;
    for (size_t i = 0; i < UnitRatio.size(); ++i) {
        const double ratio = UnitFactor[i] / source;
        if (std::isfinite(ratio)) UnitRatio[i] = ratio;
    }
}

std::string ValueText(double value, const NumberLocale& locale) { return GeneralText(value, locale); }

void ConvertRows(const UnitTables& tables, int rowCount, int sourceRow, std::string_view typed,
                 RowValues& values, const NumberLocale& locale) {
    if (!ValidRow(sourceRow)) return;
    values[static_cast<size_t>(sourceRow)] = std::string(typed);
    const std::optional<double> x = ReadLocaleNumber(typed, locale);
    // Exact only for a number a double holds: its digits are then few enough to
    // carry. A number that underflows to 0 (24E-162880001506) is not carried:
    // its power of ten alone would take GMP minutes and gigabytes.
    std::optional<TypedDecimal> exact =
        x && std::isfinite(*x) && *x != 0 ? ReadLocaleDecimal(typed, locale) : std::nullopt;
    if (exact &&
        (exact->digits.size() > kMostExactDigits || std::llabs(exact->exponent) > kMostExactExponent))
        exact.reset();
    const auto source = static_cast<size_t>(sourceRow);
    for (int row = 0; row < rowCount && row < kMaxUnits; ++row) {
        if (row == sourceRow) continue;
        const auto slot = static_cast<size_t>(row);
        std::optional<double> product;
        if (x) {
            const bool exactFactors =
                tables.FactorDen[slot] != 0 && tables.FactorDen[source] != 0 && tables.FactorNum[source] != 0;
            // The ratio of the definitions, then the product, rounded once.
            product = exact && exactFactors ? ExactProduct(*exact, tables, slot, source)
                                            : Finite(*x * tables.UnitRatio[slot]);
        }
        values[slot] = product ? ValueText(*product, locale) : std::string();
    }
}

std::string_view BelowAbsoluteZeroText() { return "温度不能低于绝对零度（0 K，即 -273.15 ℃、-459.67 ℉）。"; }

TemperatureResult ConvertTemperature(int sourceRow, std::string_view typed, RowValues& values,
                                     const NumberLocale& locale) {
    if (sourceRow < 0 || sourceRow > 2) return TemperatureResult::Converted;
    values[static_cast<size_t>(sourceRow)] = std::string(typed);
    const std::optional<double> x = ReadLocaleNumber(typed, locale);
    // Absolute zero in the typed unit: -273.15 ℃, -459.67 ℉, 0 K.
    constexpr double kAbsoluteZero[] = {-273.15, -459.67, 0};
    const bool belowAbsoluteZero = x && *x < kAbsoluteZero[sourceRow];
    for (int row = 0; row < 3; ++row) {
        if (row == sourceRow) continue;
        const std::optional<double> result =
            x && !belowAbsoluteZero ? TemperatureFormula(sourceRow, row, *x) : std::nullopt;
        values[static_cast<size_t>(row)] = result ? ValueText(*result, locale) : std::string();
    }
    return belowAbsoluteZero ? TemperatureResult::BelowAbsoluteZero : TemperatureResult::Converted;
}

void ConvertInCategory(int category, int sourceRow, std::string_view typed, RowValues& values,
                       const NumberLocale& locale) {
    if (sourceRow < 0 || sourceRow >= UnitCount(category)) return;
    if (IsTemperature(category)) {
        ConvertTemperature(sourceRow, typed, values, locale);
        return;
    }
    UnitTables tables;
    tables.LoadFactors(category);
    tables.RelateTo(sourceRow);
    ConvertRows(tables, UnitCount(category), sourceRow, typed, values, locale);
}

}  // namespace vantrell::converter
