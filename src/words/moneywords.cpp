#include "words/moneywords.h"

#include <array>
#include <cmath>

#include "engine/numbertext.h"

namespace vantrell {
namespace {

constexpr std::array<std::string_view, 10> kDigitWords = {"零", "壹", "贰", "叁", "肆",
                                                          "伍", "陆", "柒", "捌", "玖"};
constexpr std::string_view kZero = "零";
constexpr std::string_view kYuan = "元";
constexpr std::string_view kYi = "亿";
constexpr std::string_view kMinus = "负";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Anything but a digit in a digit position counts as 0.
int DigitValue(char c) { return IsDigit(c) ? c - '0' : 0; }

std::string_view DigitWord(char c) { return kDigitWords[static_cast<size_t>(DigitValue(c))]; }

bool StartsWithZero(const std::string& words) { return words.starts_with(kZero); }

void DropFinalZero(std::string& words) {
    if (words.ends_with(kZero)) words.erase(words.size() - kZero.size());
}

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Jiao and fen from the decimals: a zero jiao is silent, a zero fen is not.
std::string DecimalWords(std::string_view decimals) {
    std::string words;
    if (!decimals.empty() && DigitValue(decimals[0]) != 0) {
        words += DigitWord(decimals[0]);
        words += "角";
    }
    if (decimals.size() >= 2) {
        words += DigitWord(decimals[1]);
        words += "分";
    }
    return words;
}

// Puts a digit with its position unit in front of the group's words; a zero
// puts one "零" there, so a run of zeros between digits reads as one.
void PrependDigit(std::string& words, char digit, std::string_view unit, bool zeroSpeaks) {
    if (DigitValue(digit) != 0) {
        words.insert(0, std::string(DigitWord(digit)) + std::string(unit));
    } else if (zeroSpeaks && !StartsWithZero(words)) {
        words.insert(0, kZero);
    }
}

// The integer digits right to left: the lower group, then the 万 group.
std::string IntegerWords(std::string_view integer) {
    const size_t count = integer.size();
    const auto digitAt = [&](size_t place) { return integer[count - 1 - place]; };
    constexpr std::array<std::string_view, 4> kUnits = {"", "拾", "佰", "仟"};

    std::string lower;
    if (count > 0) lower = DigitWord(digitAt(0));
    for (size_t place = 1; place < 4 && place < count; ++place) {
        PrependDigit(lower, digitAt(place), kUnits[place], true);
    }
    std::string upper;
    if (count > 4) upper = DigitWord(digitAt(4));
    for (size_t place = 5; place < 8 && place < count; ++place) {
        // A zero ten-million digit writes nothing.
        PrependDigit(upper, digitAt(place), kUnits[place - 4], place < 7);
    }
    DropFinalZero(lower);
    if (!upper.empty()) {
        DropFinalZero(upper);
        if (!upper.empty()) upper += "万";
    }
    return upper + lower;
}

std::string GroupWords(std::string_view text, bool omitYuan) {
    const size_t point = text.find('.');
    const std::string_view integer = text.substr(0, point);
    const std::string_view decimals = point == std::string_view::npos ? "" : text.substr(point + 1);
    const std::string integerWords = IntegerWords(integer);
    if (integerWords.empty()) return DecimalWords(decimals);
    return integerWords + std::string(omitYuan ? "" : kYuan) + DecimalWords(decimals);
}

// The number's decimal text to 15 significant digits, without trailing zeros.
std::string DecimalText(double value) {
    std::string text = FifteenDigitRoundedDigits(value, 340);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}

std::string_view StripLeadingZeros(std::string_view digits) {
    const size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

// For runs the 亿 level cannot hold: every digit written, none lost.
std::string DigitByDigit(std::string_view digits) {
    std::string words;
    for (char c : digits) words += DigitWord(c);
    return words;
}

}  // namespace

std::string GetUpperDigit(double digit) {
    if (!(digit >= 0 && digit <= 9) || digit != std::floor(digit)) return "";
    return std::string(kDigitWords[static_cast<size_t>(digit)]);
}

std::string ConvertUpperGroup(double amount, bool omitYuan) {
    if (!std::isfinite(amount) || amount == 0) return "";
    if (amount < 0) return std::string(kMinus) + ConvertUpperGroup(-amount, omitYuan);
    return GroupWords(DecimalText(amount), omitYuan);
}

std::string ConvertUpperGroup(std::string_view amount, bool omitYuan) {
    const std::string_view text = Trim(amount);
    // A text counts by its value: ".00" is zero, "-12.50" is negative.
    const double value = ReadLeadingNumber(text);
    if (value == 0) return "";
    if (value < 0) return std::string(kMinus) + ConvertUpperGroup(-value, omitYuan);
    return GroupWords(text, omitYuan);
}

std::string ConvertMoneyUpper(std::string_view amount) {
    std::string_view text = Trim(amount);
    const bool negative = text.starts_with('-');
    const std::string_view sign = negative ? "-" : "";
    const size_t point = text.find('.');
    std::string_view digits =
        text.substr(sign.size(), point == std::string_view::npos ? point : point - sign.size());
    const std::string_view decimals = point == std::string_view::npos ? "" : text.substr(point);
    // Leading zeros beyond the 亿 level carry nothing.
    while (digits.size() > 8 && digits.front() == '0') digits.remove_prefix(1);
    const std::string integer = std::string(sign) + std::string(digits);
    if (digits.size() <= 8) return ConvertUpperGroup(integer + std::string(decimals), false);
    if (digits.size() > 16) {
        const std::string_view fraction = decimals.empty() ? decimals : decimals.substr(1);
        return std::string(negative ? kMinus : "") + DigitByDigit(digits) + std::string(kYuan) +
               DecimalWords(fraction);
    }
    const std::string high = integer.substr(0, integer.size() - 8);
    const std::string low = integer.substr(integer.size() - 8) + std::string(decimals);
    return ConvertUpperGroup(high, true) + std::string(kYi) + ConvertUpperGroup(low, false);
}

std::string ConvertSpeakWords(std::string_view digits, bool omitYuan) {
    std::string run;
    for (char c : digits) run += IsDigit(c) ? c : '0';
    const std::string_view significant = StripLeadingZeros(run);
    if (significant.size() <= 8) return ConvertUpperGroup(significant, omitYuan);
    if (significant.size() > 16) return DigitByDigit(significant) + std::string(omitYuan ? "" : kYuan);
    const size_t split = significant.size() - 8;
    // "元" belongs after the whole amount, never after the 亿 part.
    return ConvertUpperGroup(significant.substr(0, split), true) + std::string(kYi) +
           ConvertUpperGroup(StripLeadingZeros(significant.substr(split)), omitYuan);
}

std::string MoneyAmountText(double amount) {
    std::string text = FifteenDigitRoundedDigits(amount, 2);
    const size_t zero = text.starts_with('-') ? 1 : 0;
    if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
    return text;
}

MoneyUpperResult ConvertTotalToMoneyUpper(double total) {
    const MoneyUpperResult refused{"", std::string(kMoneyUpperRefusal)};
    if (!std::isfinite(total) || std::fabs(total) >= 1e16) return refused;
    const std::string text = MoneyAmountText(total);
    // Rounding to the 15 digits shown can carry a total just below 10^16 up to it.
    const size_t integerDigits = text.find('.') - (text.starts_with('-') ? 1 : 0);
    if (integerDigits > 16) return refused;
    return {ConvertMoneyUpper(text), ""};
}

}  // namespace vantrell
