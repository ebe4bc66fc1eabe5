// Uppercase Chinese numerals as written on cheques and receipts
// (12.5 -> 壹拾贰元伍角零分), and the same numerals for digit runs read aloud.
#pragma once

#include <string>
#include <string_view>

namespace vantrell {

// The digit word of 0 to 9 ("零" to "玖"); any other value gives "".
std::string GetUpperDigit(double digit);

// Words for an amount of at most eight integer digits. Of the decimals only
// the first two are written, without rounding; a zero jiao is left out, a
// zero fen is written (零分). A number is taken as its decimal text to 15
// significant digits, a text ("12.50", ".50", "-12.50") as written. Zero
// gives "". `omitYuan` leaves out "元".
std::string ConvertUpperGroup(double amount, bool omitYuan);
std::string ConvertUpperGroup(std::string_view amount, bool omitYuan);

// Words for a money amount text with a point and two decimals and at most
// sixteen integer digits, the upper eight before "亿". Longer integer parts
// are written digit by digit rather than losing any.
std::string ConvertMoneyUpper(std::string_view amount);

// Words for a run of decimal digits ("100001234" -> 壹亿壹仟贰佰叁拾肆).
// Leading zeros are not spoken; a run of zeros gives "". A run beyond
// sixteen digits is spoken digit by digit.
std::string ConvertSpeakWords(std::string_view digits, bool omitYuan);

inline constexpr std::string_view kMoneyUpperRefusal = "只能转换16位以下的数值。";

// The amount as the money conversion writes it: two decimals, an exact half
// away from zero, no 0 before the point (0.5 -> ".50", -12.5 -> "-12.50").
std::string MoneyAmountText(double amount);

struct MoneyUpperResult {
    std::string words;    // "" for a zero amount
    std::string refusal;  // the message shown instead of words; "" when converted
    bool refused() const { return !refusal.empty(); }
};

// Converts a total into money words, or refuses it when its integer part has
// more than sixteen digits (or it is not a number at all).
MoneyUpperResult ConvertTotalToMoneyUpper(double total);

}  // namespace vantrell
