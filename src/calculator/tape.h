// Tape arithmetic without a window: what a row's texts mean and how totals and
// subtotals add up the figures the tape shows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/numbertext.h"

namespace vantrell {

// A row is a subtotal row exactly when its result text contains "St".
bool IsSubtotalText(std::string_view resultText);

// The 0-based index where the next subtotal's range starts: the newest earlier
// subtotal row, or the first row.
std::size_t SubtotalRangeStart(const std::vector<std::string>& resultTexts);

// Adds the result texts from `first` to the end, each read in the locale; texts
// that are not numbers (subtotal rows) add nothing.
double SumShownFigures(const std::vector<std::string>& resultTexts, std::size_t first,
                       const NumberLocale& locale);

// "St2=-0.25": the subtotal's number and the general text of its sum.
std::string SubtotalText(int number, double sum, const NumberLocale& locale);

}  // namespace vantrell
