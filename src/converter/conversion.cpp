#include "converter/conversion.h"

#include <cmath>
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

}  // namespace

void UnitTables::LoadFactors(int category) {
    if (IsTemperature(category)) return;
    const std::span<const Unit> units = Units(category);
    for (size_t i = 0; i < units.size(); ++i) UnitFactor[i] = units[i].factor;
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
    for (int row = 0; row < rowCount && row < kMaxUnits; ++row) {
        if (row == sourceRow) continue;
        const auto slot = static_cast<size_t>(row);
        // The ratio first, then the product: no detour through the base unit.
        const std::optional<double> product = x ? Finite(*x * tables.UnitRatio[slot]) : std::nullopt;
        values[slot] = product ? ValueText(*product, locale) : std::string();
    }
}

void ConvertTemperature(int sourceRow, std::string_view typed, RowValues& values,
                        const NumberLocale& locale) {
    if (sourceRow < 0 || sourceRow > 2) return;
    values[static_cast<size_t>(sourceRow)] = std::string(typed);
    const std::optional<double> x = ReadLocaleNumber(typed, locale);
    for (int row = 0; row < 3; ++row) {
        if (row == sourceRow) continue;
        const std::optional<double> result = x ? TemperatureFormula(sourceRow, row, *x) : std::nullopt;
        values[static_cast<size_t>(row)] = result ? ValueText(*result, locale) : std::string();
    }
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
