#include "engine/numbertext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace vantrell {
namespace {

// A finite double as the decimal the user sees: `digits` significant digits
// d1 d2 ... with the point after d1, times 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Decimal ParseScientific(std::string_view text);

Decimal ToDecimal(double value, int significant) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific, significant - 1);
    return ParseScientific(std::string_view(buffer.data(), static_cast<size_t>(result.ptr - buffer.data())));
}

// The fewest digits that read back as the same double: every digit it has is
// the value's own, none invented by rounding to a fixed count.
Decimal ToShortestDecimal(double value) {
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    return ParseScientific(std::string_view(buffer.data(), static_cast<size_t>(result.ptr - buffer.data())));
}

// "-1.2345e+08" as sign, digits and exponent.
Decimal ParseScientific(std::string_view text) {
    Decimal decimal;
    size_t pos = 0;
    if (text[pos] == '-') {
        decimal.negative = true;
        ++pos;
    }
    for (; pos < text.size() && text[pos] != 'e'; ++pos) {
        if (text[pos] != '.') decimal.digits += text[pos];
    }
    ++pos;  // 'e'
    const bool negativeExponent = text[pos] == '-';
    ++pos;
    int exponent = 0;
    std::from_chars(text.data() + pos, text.data() + text.size(), exponent);
    decimal.exponent = negativeExponent ? -exponent : exponent;
    return decimal;
}

std::string NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Whether the digits after `keep` decide to round the kept ones up.
bool RoundsUp(const std::string& digits, size_t keep, const std::string& kept, RoundingTie tie) {
    if (keep >= digits.size() || digits[keep] < '5') return false;
    if (digits[keep] > '5' || tie == RoundingTie::AwayFromZero) return true;
    const bool exactHalf = std::all_of(digits.begin() + static_cast<std::ptrdiff_t>(keep) + 1, digits.end(),
                                       [](char c) { return c == '0'; });
    if (!exactHalf) return true;
    const char last = kept.empty() ? '0' : kept.back();
    return (last - '0') % 2 == 1;
}

constexpr int kMaxDecimals = 350;  // enough to write the smallest subnormal in full

struct SplitDigits {
    bool negative = false;
    std::string integer;
    std::string fraction;
};

constexpr int kShownSignificant = 15;

// The decimal a fixed number of decimals is rounded from. Within 15 significant
// digits computation noise never flips a half (2.675 -> 2.68); past them the
// shortest exact reading keeps every digit (1000000000000001.00).
// The word conversions read every amount as its 15-digit decimal, digits past
// the fifteenth included, and refuse what that cannot hold.
enum class DigitSource { Shown, FifteenSignificant };

Decimal SourceDecimal(double value, int decimals, DigitSource source) {
    Decimal decimal = ToDecimal(value, kShownSignificant);
    if (source == DigitSource::FifteenSignificant || decimal.exponent + 1 + decimals <= kShownSignificant) {
        return decimal;
    }
    return ToShortestDecimal(value);
}

SplitDigits SplitRounded(double value, int decimals, RoundingTie tie,
                         DigitSource source = DigitSource::Shown) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    SplitDigits split;
    std::string scaled = "0";  // round(|value| * 10^decimals) as digits
    if (value != 0) {
        const Decimal decimal = SourceDecimal(value, decimals, source);
        split.negative = decimal.negative;
        const int keep = decimal.exponent + 1 + decimals;
        if (keep >= static_cast<int>(decimal.digits.size())) {
            scaled = decimal.digits + std::string(static_cast<size_t>(keep) - decimal.digits.size(), '0');
        } else if (keep >= 0) {
            std::string kept = decimal.digits.substr(0, static_cast<size_t>(keep));
            if (RoundsUp(decimal.digits, static_cast<size_t>(keep), kept, tie)) Increment(kept);
            if (!kept.empty()) scaled = kept;
        }
    }
    const size_t firstNonZero = scaled.find_first_not_of('0');
    scaled.erase(0, std::min(firstNonZero, scaled.size() - 1));
    // Nothing left to show means no sign either: bookkeepers never want "-0.00".
    if (firstNonZero == std::string::npos) split.negative = false;
    const auto width = static_cast<size_t>(decimals) + 1;
    if (scaled.size() < width) scaled.insert(0, width - scaled.size(), '0');
    split.integer = scaled.substr(0, scaled.size() - static_cast<size_t>(decimals));
    split.fraction = scaled.substr(scaled.size() - static_cast<size_t>(decimals));
    return split;
}

std::string Join(const SplitDigits& split, const std::string& group, const std::string& decimal) {
    std::string text = split.negative ? "-" : "";
    for (size_t i = 0; i < split.integer.size(); ++i) {
        if (i > 0 && (split.integer.size() - i) % 3 == 0) text += group;
        text += split.integer[i];
    }
    if (!split.fraction.empty()) text += decimal + split.fraction;
    return text;
}

std::string ExponentText(int exponent) {
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < 2) digits.insert(0, "0");
    return (exponent < 0 ? "E-" : "E+") + digits;
}

// The general conversion with `significant` digits appended to `out`;
// exponent form from 10^plainLimit and below 1E-04. Works in a stack buffer:
// the command line writes a hundred thousand of these a second.
void AppendSignificantText(std::string& out, double value, int significant, int plainLimit,
                           const NumberLocale& locale) {
    if (!std::isfinite(value)) {
        out += NonFiniteText(value);
        return;
    }
    if (value == 0) {
        out += '0';
        return;
    }
    std::array<char, 64> buffer{};
    const char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::scientific, significant - 1)
                          .ptr;
    // "-1.2345e+08": the sign, the digits without the point, the exponent.
    const char* pos = buffer.data();
    if (*pos == '-') {
        out += '-';
        ++pos;
    }
    std::array<char, 64> digitBuffer{};
    std::size_t count = 0;
    for (; pos < end && *pos != 'e'; ++pos) {
        if (*pos != '.') digitBuffer[count++] = *pos;
    }
    const bool negativeExponent = pos + 1 < end && pos[1] == '-';
    int exponent = 0;
    std::from_chars(pos + 2, end, exponent);
    if (negativeExponent) exponent = -exponent;
    while (count > 1 && digitBuffer[count - 1] == '0') --count;
    const std::string_view digits(digitBuffer.data(), count);

    if (exponent >= plainLimit || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) out.append(locale.decimal).append(digits.substr(1));
        out += ExponentText(exponent);
        return;
    }
    if (exponent < 0) {
        out += '0';
        out.append(locale.decimal).append(static_cast<size_t>(-exponent - 1), '0').append(digits);
        return;
    }
    const auto integerDigits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        out.append(digits).append(integerDigits - digits.size(), '0');
        return;
    }
    out.append(digits.substr(0, integerDigits)).append(locale.decimal).append(digits.substr(integerDigits));
}

std::string SignificantText(double value, int significant, int plainLimit, const NumberLocale& locale) {
    std::string text;
    AppendSignificantText(text, value, significant, plainLimit, locale);
    return text;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The largest double shown with 15 significant digits (GeneralText) rounds up
// past it; what the program writes it must be able to read back.
constexpr long double kLargestShown = 1.79769313486232e308L;

// A plain ASCII number ("-12.5e3") as a double. Too large fails, except a text
// no larger than kLargestShown, which is the largest double; too small to
// represent is zero.
std::optional<double> ParseAscii(const std::string& text, int magnitude) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        if (magnitude > 0) {
            long double wide = 0;
            const auto widened = std::from_chars(text.data(), text.data() + text.size(), wide);
            if (widened.ec != std::errc() || std::fabs(wide) > kLargestShown) return std::nullopt;
            return std::copysign(std::numeric_limits<double>::max(), static_cast<double>(wide));
        }
        return text.front() == '-' ? -0.0 : 0.0;
    }
    if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The order of magnitude of mantissa digits times 10^exponent, saturated, so
// that an out-of-range reading can tell overflow from underflow.
int Magnitude(const std::string& integerDigits, const std::string& fractionDigits, long long exponent) {
    long long magnitude = 0;
    const size_t firstInteger = integerDigits.find_first_not_of('0');
    if (firstInteger != std::string::npos) {
        magnitude = static_cast<long long>(integerDigits.size() - firstInteger);
    } else {
        const size_t firstFraction = fractionDigits.find_first_not_of('0');
        if (firstFraction == std::string::npos) return 0;
        magnitude = -static_cast<long long>(firstFraction);
    }
    return static_cast<int>(std::clamp(magnitude + exponent, -1000000LL, 1000000LL));
}

// Reads an exponent's digits, saturating far beyond any double's range.
long long ReadExponentDigits(std::string_view digits) {
    long long value = 0;
    for (char c : digits) value = std::min(value * 10 + (c - '0'), 100000000LL);
    return value;
}

bool StartsWith(std::string_view text, size_t pos, std::string_view prefix) {
    return !prefix.empty() && text.substr(pos, prefix.size()) == prefix;
}

}  // namespace

std::string RoundedDigits(double value, int decimals, RoundingTie tie) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    return Join(SplitRounded(value, decimals, tie), "", ".");
}

std::string RoundedDigits(double value, int decimals) {
    return RoundedDigits(value, decimals, RoundingTie::AwayFromZero);
}

double RoundToDecimals(double value, int decimals, RoundingTie tie) {
    if (!std::isfinite(value)) return value;
    const std::string digits = RoundedDigits(value, decimals, tie);
    double rounded = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), rounded);
    // Rounding never leaves the range of doubles, except for the last step
    // below the largest one, which stays as it was.
    if (result.ec != std::errc()) return value;
    return rounded;
}

double RoundToDecimals(double value, int decimals) {
    return RoundToDecimals(value, decimals, RoundingTie::AwayFromZero);
}

std::string FifteenDigitRoundedDigits(double value, int decimals, RoundingTie tie) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    return Join(SplitRounded(value, decimals, tie, DigitSource::FifteenSignificant), "", ".");
}

double FifteenDigitRoundToDecimals(double value, int decimals, RoundingTie tie) {
    if (!std::isfinite(value)) return value;
    const std::string digits = FifteenDigitRoundedDigits(value, decimals, tie);
    double rounded = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), rounded);
    if (result.ec != std::errc()) return value;
    return rounded;
}

std::string FixedText(double value, int decimals, const NumberLocale& locale) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    return Join(SplitRounded(value, decimals, RoundingTie::AwayFromZero), "", locale.decimal);
}

std::string TapeText(double value, int decimals, const NumberLocale& locale) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    return Join(SplitRounded(value, decimals, RoundingTie::AwayFromZero), locale.group, locale.decimal);
}

std::string GeneralText(double value, const NumberLocale& locale) {
    return SignificantText(value, 15, 15, locale);
}

void AppendGeneralText(std::string& out, double value, const NumberLocale& locale) {
    AppendSignificantText(out, value, 15, 15, locale);
}

std::string SinglePrecisionText(double value, const NumberLocale& locale) {
    // Halfway between the largest float and 2^128: from here on a float is infinite.
    constexpr double kFloatOverflow = 0x1.ffffffp127;
    if (std::isfinite(value) && std::fabs(value) >= kFloatOverflow) {
        return NonFiniteText(value * std::numeric_limits<double>::infinity());
    }
    const auto single = static_cast<float>(value);
    return SignificantText(static_cast<double>(single), 7, 7, locale);
}

namespace {

// The pieces of a locale-formatted number, before anything is rounded.
struct LocalePieces {
    bool negative = false;
    std::string integerDigits;
    std::string fractionDigits;
    long long exponent = 0;
};

std::optional<LocalePieces> ReadLocalePieces(std::string_view text, const NumberLocale& locale) {
    text = Trim(text);
    // People type a plain space where the locale groups with a no-break space.
    const bool spaceGroups = locale.group == "\u00a0" || locale.group == "\u202f";
    LocalePieces pieces;
    size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        pieces.negative = text[pos] == '-';
        ++pos;
    }
    std::string& integerDigits = pieces.integerDigits;
    while (pos < text.size()) {
        if (IsDigit(text[pos])) {
            integerDigits += text[pos++];
            continue;
        }
        if (StartsWith(text, pos, locale.decimal)) break;
        size_t separator = 0;
        if (StartsWith(text, pos, locale.group)) {
            separator = locale.group.size();
        } else if (spaceGroups && text[pos] == ' ') {
            separator = 1;
        }
        // A separator stands between digits, never at either end of them.
        if (separator == 0 || integerDigits.empty() || pos + separator >= text.size() ||
            !IsDigit(text[pos + separator])) {
            break;
        }
        pos += separator;
    }
    if (StartsWith(text, pos, locale.decimal)) {
        pos += locale.decimal.size();
        while (pos < text.size() && IsDigit(text[pos])) pieces.fractionDigits += text[pos++];
    }
    if (integerDigits.empty() && pieces.fractionDigits.empty()) return std::nullopt;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            negativeExponent = text[pos++] == '-';
        const size_t start = pos;
        while (pos < text.size() && IsDigit(text[pos])) ++pos;
        if (pos == start) return std::nullopt;
        pieces.exponent = ReadExponentDigits(text.substr(start, pos - start));
        if (negativeExponent) pieces.exponent = -pieces.exponent;
    }
    if (pos != text.size()) return std::nullopt;
    return pieces;
}

}  // namespace

std::optional<double> ReadLocaleNumber(std::string_view text, const NumberLocale& locale) {
    const std::optional<LocalePieces> pieces = ReadLocalePieces(text, locale);
    if (!pieces) return std::nullopt;
    std::string ascii = pieces->negative ? "-" : "";
    ascii +=
        (pieces->integerDigits.empty() ? "0" : pieces->integerDigits) + "." + pieces->fractionDigits + "0";
    if (pieces->exponent != 0) ascii += "e" + std::to_string(pieces->exponent);
    return ParseAscii(ascii, Magnitude(pieces->integerDigits, pieces->fractionDigits, pieces->exponent));
}

std::optional<TypedDecimal> ReadLocaleDecimal(std::string_view text, const NumberLocale& locale) {
    const std::optional<LocalePieces> pieces = ReadLocalePieces(text, locale);
    if (!pieces) return std::nullopt;
    TypedDecimal decimal;
    decimal.digits = pieces->integerDigits + pieces->fractionDigits;
    decimal.exponent = pieces->exponent - static_cast<long long>(pieces->fractionDigits.size());
    const size_t first = decimal.digits.find_first_not_of('0');
    decimal.digits.erase(0, first == std::string::npos ? decimal.digits.size() : first);
    while (!decimal.digits.empty() && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
        ++decimal.exponent;
    }
    if (decimal.digits.empty()) decimal.exponent = 0;
    decimal.negative = pieces->negative && !decimal.digits.empty();
    return decimal;
}

TypedDecimal ShortestDecimal(double value) {
    TypedDecimal decimal;
    if (!std::isfinite(value) || value == 0) return decimal;
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    const std::string_view written(text, static_cast<size_t>(result.ptr - text));
    // d.ddddde±x
    const size_t e = written.find('e');
    size_t pos = 0;
    if (written[pos] == '-') {
        decimal.negative = true;
        ++pos;
    }
    std::string digits;
    for (; pos < e; ++pos) {
        if (IsDigit(written[pos])) digits += written[pos];
    }
    long long exponent = 0;
    std::from_chars(written.data() + e + 1 + (written[e + 1] == '+' ? 1 : 0), written.data() + written.size(),
                    exponent);
    decimal.exponent = exponent - static_cast<long long>(digits.size() - 1);
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++decimal.exponent;
    }
    decimal.digits = std::move(digits);
    return decimal;
}

namespace {

constexpr std::string_view kNoBreakSpace = "\u00a0";
constexpr std::string_view kNarrowNoBreakSpace = "\u202f";

bool SpaceLike(std::string_view separator) {
    return separator == " " || separator == kNoBreakSpace || separator == kNarrowNoBreakSpace;
}

// The length of the group separator at `pos`, or 0: the locale's own, and for
// a no-break space any of the three spaces people type for it.
std::size_t GroupSeparatorAt(std::string_view text, std::size_t pos, std::string_view group) {
    if (group.empty()) return 0;
    if (StartsWith(text, pos, group)) return group.size();
    if (group != kNoBreakSpace && group != kNarrowNoBreakSpace) return 0;
    for (const std::string_view space : {kNoBreakSpace, kNarrowNoBreakSpace, std::string_view(" ")}) {
        if (StartsWith(text, pos, space)) return space.size();
    }
    return 0;
}

// A group separator followed by exactly three digits and no fourth.
std::size_t DigitGroupAt(std::string_view text, std::size_t pos, std::string_view group) {
    const std::size_t separator = GroupSeparatorAt(text, pos, group);
    if (separator == 0) return 0;
    const std::string_view digits = text.substr(pos + separator);
    const bool three = digits.size() >= 3 && IsDigit(digits[0]) && IsDigit(digits[1]) && IsDigit(digits[2]) &&
                       (digits.size() == 3 || !IsDigit(digits[3]));
    return three ? separator : 0;
}

// A separator that could stand inside a figure, followed by a digit: either
// convention's point and comma, and the locale's own separators (a plain
// space only ever separates two terms).
std::size_t FigureSeparatorAt(std::string_view text, std::size_t pos, const NumberLocale& locale) {
    std::size_t length = 0;
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        length = 1;
    } else if (StartsWith(text, pos, locale.decimal)) {
        length = locale.decimal.size();
    } else if (locale.group != " " && StartsWith(text, pos, locale.group)) {
        length = locale.group.size();
    }
    if (length == 0 || pos + length >= text.size() || !IsDigit(text[pos + length])) return 0;
    return length;
}

std::string FigureRefusalMessage(std::string_view figure, const NumberLocale& locale) {
    std::string message = "数字“" + std::string(figure) + "”的写法不明确，未计算：此处数字写作 " +
                          TapeText(1234.56, 2, locale) + "，“" + locale.decimal + "”是小数点";
    if (!locale.group.empty()) {
        message += SpaceLike(locale.group) ? "，空格" : "，“" + locale.group + "”";
        message += "只用于整数部分三位一组";
    }
    return message + "。";
}

}  // namespace

std::variant<ScannedFigure, FigureRefusal> ScanFigure(std::string_view text, const NumberLocale& given) {
    NumberLocale locale = given;
    if (locale.decimal.empty()) locale.decimal = ".";
    if (locale.group == locale.decimal) locale.group.clear();

    ScannedFigure figure;
    std::size_t pos = 0;
    while (pos < text.size() && IsDigit(text[pos])) figure.plain += text[pos++];
    // Groups of three after a lead of one to three digits; the separators are dropped.
    if (pos <= 3 && !text.empty() && text[0] != '0') {
        while (const std::size_t separator = DigitGroupAt(text, pos, locale.group)) {
            pos += separator;
            figure.plain.append(text.substr(pos, 3));
            pos += 3;
        }
    }
    if (StartsWith(text, pos, locale.decimal)) {
        pos += locale.decimal.size();
        figure.plain += '.';
        while (pos < text.size() && IsDigit(text[pos])) figure.plain += text[pos++];
    }
    if (FigureSeparatorAt(text, pos, locale) == 0) {
        figure.length = pos;
        return figure;
    }
    // The whole run of digits and separators is what the user sees as the figure.
    std::size_t end = pos;
    while (const std::size_t separator = FigureSeparatorAt(text, end, locale)) {
        end += separator;
        while (end < text.size() && IsDigit(text[end])) ++end;
    }
    return FigureRefusal{pos, FigureRefusalMessage(text.substr(0, end), locale)};
}

double ReadLeadingNumber(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    std::string integerDigits;
    while (pos < text.size() && IsDigit(text[pos])) integerDigits += text[pos++];
    std::string fractionDigits;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && IsDigit(text[pos])) fractionDigits += text[pos++];
    }
    if (integerDigits.empty() && fractionDigits.empty()) return 0;
    long long exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        size_t next = pos + 1;
        bool negativeExponent = false;
        if (next < text.size() && (text[next] == '+' || text[next] == '-'))
            negativeExponent = text[next++] == '-';
        const size_t start = next;
        while (next < text.size() && IsDigit(text[next])) ++next;
        // An "E" without digits after it is not part of the number.
        if (next > start) {
            exponent = ReadExponentDigits(text.substr(start, next - start));
            if (negativeExponent) exponent = -exponent;
        }
    }
    const std::string ascii = std::string(negative ? "-" : "") +
                              (integerDigits.empty() ? "0" : integerDigits) + "." + fractionDigits + "0e" +
                              std::to_string(exponent);
    const std::optional<double> value = ParseAscii(ascii, Magnitude(integerDigits, fractionDigits, exponent));
    // This reading never fails: a number too large for a double is the largest one.
    if (!value) return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    return *value;
}

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double below = std::floor(value);
    const double rest = value - below;
    if (rest < 0.5) return below;
    if (rest > 0.5) return below + 1;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

}  // namespace vantrell
