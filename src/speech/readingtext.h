// The texts the voice reads: a result, a row of the voice check, and the value
// reading that turns runs of digits into number words.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/numbertext.h"
#include "speech/checkmode.h"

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
// integer part has no words (".5").
std::string ValueReadingText(std::string_view text);

// A leading "-" spoken as "负".
std::string WithSpokenMinus(std::string_view text);

struct TapeRow;

// The figure a tape row stands for: a calculation's figure as the tape shows
// it (the one the totals add), a subtotal's sum. Nothing for a figure that is
// not finite.
std::optional<double> RowFigure(const TapeRow& row, const NumberLocale& locale);

// The text a check reads for a row: whole rows "12-20=负8.00", expressions
// alone, or results alone ("-8.00"; the queue speaks its "-" as 负). The figure
// is written again with `decimals` decimals and no grouping; a row without a
// figure is read as the tape shows it. Blanks at both ends are dropped.
std::string CheckRowText(const TapeRow& row, CheckMode mode, int decimals, const NumberLocale& locale);

}  // namespace vantrell
