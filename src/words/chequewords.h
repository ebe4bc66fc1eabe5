// An amount in English words as written on a cheque
// (1234.56 -> "One thousand, two hundred thirty-four and 56/100").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/numbertext.h"

namespace vantrell {

inline constexpr std::string_view kEnglishWordsError = "#Error#";

// The whole units in words, then "and " and the cents over 100. Cents are the
// amount rounded to two decimals by the program's one rule. A negative amount
// reads "Minus " and the words of its magnitude; amounts from 10^15 on, NaN
// and infinity give "#Error#".
std::string ConvertEnglishWords(double amount);

// The window's conversion of the total label's text: the group separators
// dropped, the leading number read, rounded to two decimals with an exact half
// to the even cent. Nothing (nullopt) for an empty label.
std::optional<std::string> ConvertTotalToEnglishWords(std::string_view totalText,
                                                      const NumberLocale& locale = {});

}  // namespace vantrell
