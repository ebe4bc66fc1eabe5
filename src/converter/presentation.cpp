/*
 * Turns a stored number text into the converter's two display forms. SciText reads the text with
 * ReadLocaleNumber, takes the 15 significant digits that std::to_chars gives, rounds them to
 * decimals+1 digits itself, and joins the mantissa, separator and exponent. NaturalText leaves the
 * digits to TapeText and only turns a leading minus into parentheses. Both clamp the decimals to
 * 0..32 first; SciFormat only builds the pattern text.
 */
#include "converter/presentation.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

namespace vantrell::converter {

namespace {

// Out-of-range requests are pinned to the ends: -3 gives 0 and 40 gives 32.
int ClampDecimals(int decimals) { return std::clamp(decimals, kMinDecimals, kMaxDecimals); }

// |value| as the 15 significant digits the user sees, d1.d2d3... x 10^exponent.
struct Significand {
    std::string digits;
    int exponent = 0;
};

// With precision 14 in scientific form there is one digit before the point and 14 after. For
// example, 1234.5 gives "1.23450000000000e+03", so digits is "123450000000000" and exponent is 3.
Significand FifteenDigits(double magnitude) {
    std::array<char, 64> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                   std::chars_format::scientific, 14)
                         .ptr;
    const std::string_view text(buffer.data(), static_cast<size_t>(end - buffer.data()));
    const size_t e = text.find('e');
    Significand result;
    // Only the point is dropped; the magnitude is never negative, so there is no sign to skip.
    for (char c : text.substr(0, e)) {
        if (c != '.') result.digits += c;
    }
    // The '+' is stepped over because from_chars for an int takes a leading '-' but not '+'.
    // "e-05" reads as -5.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    result.exponent);
    return result;
}

// Keeps `count` significant digits, an exact half away from zero. A carry out
// of the first digit (9.996 -> 10.0) moves the exponent instead.
Significand RoundTo(Significand value, size_t count) {
    // Only decimals of 15 or more ask for more than the 15 digits held, so those extra places come
    // out as zeros.
    if (value.digits.size() <= count) {
        value.digits.append(count - value.digits.size(), '0');
        return value;
    }
    // Only the first dropped digit decides. For 9.996 with count 3, '6' rounds up, "999" carries
    // to "000", a '1' is inserted and popped back to "100", and the exponent goes from 0 to 1.
    const bool up = value.digits[count] >= '5';
    value.digits.resize(count);
    if (!up) return value;
    for (auto it = value.digits.rbegin(); it != value.digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return value;
        }
        *it = '0';
    }
    value.digits.insert(value.digits.begin(), '1');
    // Dropping the last digit keeps exactly `count` digits after the inserted '1'.
    value.digits.pop_back();
    ++value.exponent;
    return value;
}

}  // namespace

// SciFormat(2) gives "0.00E+".
std::string SciFormat(int decimals) {
    return "0." + std::string(static_cast<size_t>(ClampDecimals(decimals)), '0') + "E+";
}

std::string SciText(std::string_view stored, int decimals, const NumberLocale& locale) {
    const std::optional<double> value = ReadLocaleNumber(stored, locale);
    if (!value) return std::string(stored);
    // One digit goes before the separator, so 2 decimals keep 3 significant digits.
    const auto digits = static_cast<size_t>(ClampDecimals(decimals)) + 1;
    Significand mantissa;
    if (*value == 0) {
        mantissa.digits.assign(digits, '0');
    } else {
        mantissa = RoundTo(FifteenDigits(std::abs(*value)), digits);
    }
    std::string text = *value < 0 ? "-" : "";
    text += mantissa.digits.front();
    text += locale.decimal;
    // Appending from index 1 adds nothing for 0 decimals, which leaves "1." before the E.
    text.append(mantissa.digits, 1);
    text += mantissa.exponent < 0 ? "E-" : "E+";
    return text + std::to_string(std::abs(mantissa.exponent));
}

std::optional<std::string> NaturalText(std::string_view stored, int decimals, Negatives negatives,
                                       const NumberLocale& locale) {
    const std::optional<double> value = ReadLocaleNumber(stored, locale);
    if (!value) return std::nullopt;
    std::string text = TapeText(*value, ClampDecimals(decimals), locale);
    // "-1,000.00" becomes "(1,000.00)"; with MinusSign the text from TapeText is returned
    // unchanged.
    if (negatives == Negatives::Parentheses && !text.empty() && text.front() == '-') {
        return "(" + text.substr(1) + ")";
    }
    return text;
}

}  // namespace vantrell::converter
