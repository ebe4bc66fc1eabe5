// Turning a number typed for one unit into the stored value text of every
// other unit of its category.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "converter/unitcatalogue.h"
#include "engine/numbertext.h"

namespace vantrell::converter {

// The stored value of each row: the typed text for the source row, ValueText
// for the others.
using RowValues = std::array<std::string, kMaxUnits>;

// The factors of the category shown and the ratios relative to the source row.
struct UnitTables {
    std::array<double, kMaxUnits> UnitFactor{};
    std::array<double, kMaxUnits> UnitRatio{};
    // The factors exactly, numerator and denominator; a zero denominator
    // where no exact factor was loaded.
    std::array<long long, kMaxUnits> FactorNum{};
    std::array<long long, kMaxUnits> FactorDen{};

    // Slots past the category's units keep what an earlier category left; no
    // row shows them.
    void LoadFactors(int category);
    // Slot i becomes UnitFactor[i] / UnitFactor[sourceRow]; a quotient that
    // cannot be formed leaves its slot as it was.
    void RelateTo(int sourceRow);
};

// A computed value as stored: 15 significant digits, the locale's decimal
// separator, exponent form from 1E+15.
std::string ValueText(double value, const NumberLocale& locale);

// The source row stores the typed text as typed. Every other row of the first
// rowCount stores typed number x its factor / the source row's factor, worked
// exactly from the number as typed and the units' definitions and rounded
// once to the 15 digits stored (UnitRatio[row] where a factor has no exact
// form). When the text is not a number or the value overflows it stores "",
// so no row keeps a value that no longer matches the text.
void ConvertRows(const UnitTables& tables, int rowCount, int sourceRow, std::string_view typed,
                 RowValues& values, const NumberLocale& locale);

// Rows 0 摄氏度, 1 华氏度, 2 凯尔文温度, by their formulas, with the same rule
// for text that is not a number and for overflow. A temperature below
// absolute zero (under 0 K, -273.15 ℃, -459.67 ℉) has no value in the other
// rows either: they are emptied, and the result says so.
enum class TemperatureResult { Converted, BelowAbsoluteZero };
TemperatureResult ConvertTemperature(int sourceRow, std::string_view typed, RowValues& values,
                                     const NumberLocale& locale);
// "温度不能低于绝对零度（0 K，即 -273.15 ℃、-459.67 ℉）。"
std::string_view BelowAbsoluteZeroText();

// Both of the above for a category on its own, starting from the given values.
void ConvertInCategory(int category, int sourceRow, std::string_view typed, RowValues& values,
                       const NumberLocale& locale);

}  // namespace vantrell::converter
