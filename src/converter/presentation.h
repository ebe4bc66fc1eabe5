// How the converter shows a stored value: naturally with a fixed number of
// decimals, scientifically, or as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/numbertext.h"

namespace vantrell::converter {

constexpr int kMinDecimals = 0;
constexpr int kMaxDecimals = 32;

enum class Negatives { Parentheses, MinusSign };

// The scientific pattern for d decimals: "0." then d zeros then "E+" (0.00E+).
std::string SciFormat(int decimals);

// One digit, the decimal separator (even for 0 decimals), exactly `decimals`
// digits, then E, the exponent's sign and its digits without leading zeros:
// 1000 -> 1.00E+3, 9.996 -> 1.00E+1, 0 -> 0.00E+0; with 0 decimals 1.E+3.
// A stored text that is not a number is returned as it is.
std::string SciText(std::string_view stored, int decimals, const NumberLocale& locale);

// Exactly `decimals` decimals with digit grouping; a negative value either in
// parentheses without its sign, (1,000.00), or with "-". Digits past the 15
// significant ones a stored value carries are zeros. Nothing when the stored
// text is not a number.
std::optional<std::string> NaturalText(std::string_view stored, int decimals, Negatives negatives,
                                       const NumberLocale& locale);

}  // namespace vantrell::converter
