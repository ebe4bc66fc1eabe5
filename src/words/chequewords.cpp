#include "words/chequewords.h"

#include <array>
#include <cmath>

namespace vantrell {
namespace {

constexpr std::array<std::string_view, 10> kOnes = {"zero", "one", "two",   "three", "four",
                                                    "five", "six", "seven", "eight", "nine"};
constexpr std::array<std::string_view, 10> kTeens = {"ten",      "eleven",  "twelve",  "thirteen",
                                                     "fourteen", "fifteen", "sixteen", "seventeen",
                                                     "eighteen", "nineteen"};
constexpr std::array<std::string_view, 10> kTens = {"",      "",      "twenty",  "thirty", "forty",
                                                    "fifty", "sixty", "seventy", "eighty", "ninety"};
constexpr std::array<std::string_view, 5> kPlaces = {"", "thousand", "million", "billion", "trillion"};

size_t Digit(char c) { return static_cast<size_t>(c - '0'); }

// The integer digits in words, walking from the last digit to the first; every
// piece carries its own trailing blank or hyphen.
std::string IntegerWords(const std::string& digits) {
    std::string words;
    bool noGroupYet = true;
    const size_t count = digits.size();
    for (size_t i = count; i >= 1; --i) {
        const size_t d = Digit(digits[i - 1]);
        const size_t place = count - i + 1;
        if (place % 3 == 1) {
            std::string piece;
            bool written = true;
            if (i == 1) {
                piece = std::string(kOnes[d]) + " ";
            } else if (digits[i - 2] == '1') {
                piece = std::string(kTeens[d]) + " ";
                --i;  // the teen has used its tens digit
            } else if (d > 0) {
                piece = std::string(kOnes[d]) + " ";
            } else {
                written = digits[i - 2] != '0' || (i >= 3 && digits[i - 3] != '0');
            }
            if (written) {
                // A comma follows a places word only when a lower group was written.
                if (place > 1) piece += std::string(kPlaces[place / 3]) + (noGroupYet ? " " : ", ");
                noGroupYet = false;
            }
            words.insert(0, piece);
        } else if (place % 3 == 2) {
            if (d > 0) words.insert(0, std::string(kTens[d]) + (digits[i] != '0' ? "-" : " "));
        } else if (d > 0) {
            words.insert(0, std::string(kOnes[d]) + " hundred ");
        }
    }
    return words;
}

}  // namespace

std::string ConvertEnglishWords(double amount) {
    if (!std::isfinite(amount)) return std::string(kEnglishWordsError);
    // Cents by the decimal the user sees, so 1.005 never loses its cent.
    const std::string rounded = FifteenDigitRoundedDigits(std::fabs(amount), 2);
    const size_t point = rounded.find('.');
    const std::string integer = rounded.substr(0, point);
    const std::string cents = rounded.substr(point + 1);
    // The places end at trillion.
    if (integer.size() > 15) return std::string(kEnglishWordsError);
    std::string words = IntegerWords(integer) + "and " + cents + "/100";
    const bool negative = amount < 0 && (integer != "0" || cents != "00");
    if (negative) return "Minus " + words;
    words[0] = static_cast<char>(words[0] - 'a' + 'A');
    return words;
}

std::optional<std::string> ConvertTotalToEnglishWords(std::string_view totalText,
                                                      const NumberLocale& locale) {
    if (totalText.empty()) return std::nullopt;
    // The label shows a tape text: drop its grouping, make its point a ".".
    std::string plain;
    for (size_t pos = 0; pos < totalText.size();) {
        if (!locale.group.empty() && totalText.substr(pos).starts_with(locale.group)) {
            pos += locale.group.size();
        } else if (!locale.decimal.empty() && totalText.substr(pos).starts_with(locale.decimal)) {
            plain += '.';
            pos += locale.decimal.size();
        } else {
            plain += totalText[pos++];
        }
    }
    const double amount = FifteenDigitRoundToDecimals(ReadLeadingNumber(plain), 2, RoundingTie::ToEven);
    return ConvertEnglishWords(amount);
}

}  // namespace vantrell
