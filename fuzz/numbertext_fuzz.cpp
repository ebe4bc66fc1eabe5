// Reads arbitrary bytes as a number the way the program reads typed and stored
// figures, in one of several locales, and checks what the readings promise: a
// number read is finite, every text the program writes for it reads back, and
// the leading-number reading agrees with the full one where both apply.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/numbertext.h"
#include "fuzzcheck.h"

namespace {

using vantrell::fuzz::Check;

// A text written for a value reads back as a finite number.
void ReadsBack(const std::string& shown, const vantrell::NumberLocale& locale) {
    const auto back = vantrell::ReadLocaleNumber(shown, locale);
    Check(back.has_value() && std::isfinite(*back));
}

bool StartsLikeANumber(std::string_view text) {
    if (text.empty()) return false;
    const char c = text.front();
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& locales = vantrell::fuzz::Locales();
    const std::size_t which = data[0] % locales.size();
    const vantrell::NumberLocale& locale = locales[which];
    const int decimals = (data[0] / static_cast<int>(locales.size())) % 16;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const double leading = vantrell::ReadLeadingNumber(text);
    Check(std::isfinite(leading));

    const auto value = vantrell::ReadLocaleNumber(text, locale);
    if (!value) return 0;
    Check(std::isfinite(*value));
    // The plain locale with no grouping in the text is the leading reading's ground.
    if (which == 0 && text.find(',') == std::string_view::npos && StartsLikeANumber(text)) {
        Check(leading == *value);
    }

    ReadsBack(vantrell::GeneralText(*value, locale), locale);
    ReadsBack(vantrell::TapeText(*value, decimals, locale), locale);
    ReadsBack(vantrell::FixedText(*value, decimals, locale), locale);
    // Single precision shows "Infinity" past its range, as its tests want.
    if (std::fabs(*value) < 3.4e38) ReadsBack(vantrell::SinglePrecisionText(*value, locale), locale);
    Check(!vantrell::RoundedDigits(*value, decimals).empty());
    Check(!vantrell::RoundedDigits(*value, decimals, vantrell::RoundingTie::ToEven).empty());
    Check(!vantrell::FifteenDigitRoundedDigits(*value, decimals).empty());
    (void)vantrell::RoundToDecimals(*value, decimals);
    (void)vantrell::RoundHalfEven(*value);
    return 0;
}
