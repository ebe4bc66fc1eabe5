// The texts the voice reads: a result, a row of the voice check, and the value
// reading that turns runs of digits into number words.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/numbertext.h"

namespace vantrell {

// Results above this are shown but not read.
inline constexpr double kReadLimit = 1e15;
inline constexpr std::string_view kTooLargeToRead = "超过百万亿的数值，太大了，我不想读...^－^";

bool IsTooLargeToRead(double value);

// A result as it is read: `decimals` decimals, "." as the point, a leading 0,
// no digit grouping (36 -> "36.00", -12.5 -> "-12.50"). The point is always "."
// because only "." has a syllable, whatever the locale shows.
std::string SpokenResultText(double value, int decimals);

// Value reading: each run of digits becomes its number words, except the
// decimals after a ".", which stay digits to be read one by one; every other
// character stays in place ("12.5+3=15.5" -> "壹拾贰.5+叁=壹拾伍.5"). A zero
// integer part has no words (".5"). `afterEachPart` runs after each run.
std::string ValueReadingText(std::string_view text, const std::function<void()>& afterEachPart = {});

// A leading "-" spoken as "负".
std::string WithSpokenMinus(std::string_view text);

// What a voice check reads of one report row.
enum class CheckMode { WholeRows = 1, Expressions = 2, Results = 3 };

// The figure a result text on the tape stands for: the text read in the
// locale, or for a subtotal row ("St1=3000") the sum after its "=".
std::optional<double> ShownFigure(std::string_view resultText, const NumberLocale& locale);

// The text a check reads for a row: whole rows "12-20=负8.00", expressions
// alone, or results alone ("-8.00"; the queue speaks its "-" as 负). The result
// is written again with `decimals` decimals and no grouping; a result that is
// no figure at all is read as it stands. Blanks at both ends are dropped.
std::string CheckRowText(std::string_view expression, std::string_view resultText, CheckMode mode,
                         int decimals, const NumberLocale& locale);

}  // namespace vantrell
