// The converter's nine categories of measure: each unit's label as shown and
// its factor, the amount of that unit that equals one base unit.
#pragma once

#include <span>
#include <string_view>

namespace vantrell::converter {

constexpr int kCategoryCount = 9;
// The window has this many rows; no category has more units.
constexpr int kMaxUnits = 24;

// The index is also the position of the category's button in the window.
enum class Category { Length, Area, Volume, Weight, Density, Speed, Capacity, Temperature, Troy };

struct Unit {
    std::string_view label;
    // Temperature has no factors: its units convert by formulas.
    double factor;
    // The factor exactly, as the reduced fraction of the unit's definition
    // that `factor` is the nearest double to; 0/1 for temperatures.
    long long factorNum;
    long long factorDen;
};

// "长度" ... "药衡/金衡".
std::string_view CategoryCaption(int category);
// "length" ... "troy": the name scripts use.
std::string_view CategoryName(int category);
// The category's units in row order; empty for an index out of range.
std::span<const Unit> Units(int category);
inline int UnitCount(int category) { return static_cast<int>(Units(category).size()); }
inline bool IsTemperature(int category) { return category == static_cast<int>(Category::Temperature); }

}  // namespace vantrell::converter
