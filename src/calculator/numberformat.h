// How the calculator shows numbers: the decimals and the format of the result
// and total texts. One value shared by the main window and the voice.
#pragma once

#include <cstdint>
#include <string>

#include "engine/numbertext.h"

namespace vantrell {

// The values are the format menu's indexes.
enum class FormatMode : std::int16_t { General = 0, Scientific = 1, Thousands = 2 };

struct NumberFormat {
    std::int16_t DecimalPlaces = 2;
    FormatMode mode = FormatMode::General;
};

// The result label and the total label differ only in the scientific mode:
// single precision for a result, the general text for a total.
enum class ShownFigure { Result, Total };

// The one text of a result or a total in the chosen format. A figure beyond
// the double range reads as the engine's overflow message.
std::string FigureText(double value, ShownFigure figure, const NumberFormat& format,
                       const NumberLocale& locale);

}  // namespace vantrell
