/*
 * This builds the strings the voice reads: a fixed-decimal result, a value reading that turns
 * digit runs into number words, a leading minus spoken as 负, a row's figure, and a check row's
 * text in each of the three modes.
 */
#include "speech/readingtext.h"

#include <cmath>
#include <vector>

#include "speech/syllables.h"
#include "tape/tape.h"
#include "words/moneywords.h"

namespace vantrell {

namespace {

constexpr std::string_view kMinus = "-";
constexpr std::string_view kSpokenMinus = "负";

bool IsAsciiDigit(const std::string& character) {
    // Multi-byte characters have a size above 1, so they are never counted as digits.
    return character.size() == 1 && character[0] >= '0' && character[0] <= '9';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

// A value of exactly 1e15 is still read.
bool IsTooLargeToRead(double value) { return value > kReadLimit; }

std::string SpokenResultText(double value, int decimals) {
    return FixedText(value, decimals, NumberLocale{});
}

std::string ValueReadingText(std::string_view text) {
    // Parts are the digit runs between separators; there is one more part than separators.
    std::vector<std::string> parts(1);
    std::vector<std::string> separators;
    for (std::string& character : Utf8Characters(text)) {
        if (IsAsciiDigit(character)) {
            parts.back() += character;
        } else {
            // For example, "12.5+3" gives the parts {"12","5","3"} and the separators {".","+"}.
            separators.push_back(std::move(character));
            parts.emplace_back();
        }
    }
    std::string spoken;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // An empty part, such as before a leading "." or between two separators, is treated as
        // "0".
        const std::string part = parts[k].empty() ? "0" : parts[k];
        // The part after a "." stays as digits, to be read one by one.
        if (k > 0 && separators[k - 1] == ".") {
            spoken += part;
        } else {
            spoken += ConvertSpeakWords(part, true);
        }
        // Each separator follows its part; the last part has none after it.
        if (k < separators.size()) spoken += separators[k];
    }
    return spoken;
}

std::string WithSpokenMinus(std::string_view text) {
    if (!text.starts_with(kMinus)) return std::string(text);
    return std::string(kSpokenMinus) + std::string(text.substr(kMinus.size()));
}

std::optional<double> RowFigure(const TapeRow& row, const NumberLocale& locale) {
    // A subtotal's text is "St1=3000": its figure is the sum it holds, not a reading of that text.
    std::optional<double> figure = row.subtotal ? std::nullopt : ReadLocaleNumber(row.shown, locale);
    // A subtotal, or shown text that does not parse, falls back to the row's stored value.
    if (!figure) figure = row.value;
    // NaN or infinity yields nothing, so CheckRowText reads the shown text instead.
    if (!std::isfinite(*figure)) return std::nullopt;
    return figure;
}

std::string CheckRowText(const TapeRow& row, CheckMode mode, int decimals, const NumberLocale& locale) {
    const std::optional<double> figure = RowFigure(row, locale);
    const std::string result = figure ? SpokenResultText(*figure, decimals) : row.shown;
    const std::string& expression = row.expression;
    std::string text;
    switch (mode) {
        case CheckMode::WholeRows:
            // Only whole rows speak a leading minus as 负; in Results mode the "-" stays.
            text = std::string(expression) + "=" + WithSpokenMinus(result);
            break;
        case CheckMode::Expressions:
            text = std::string(expression);
            break;
        case CheckMode::Results:
            text = result;
            break;
    }
    return std::string(TrimBlanks(text));
}

}  // namespace vantrell
