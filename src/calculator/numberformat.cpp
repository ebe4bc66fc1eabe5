/*
 * Turns a result or total into the text shown. A value that is not finite gives the overflow
 * message. Scientific mode uses single precision for results and general text for totals,
 * thousands mode uses the tape text, and general mode uses fixed decimals.
 */
#include "calculator/numberformat.h"

#include <cmath>

#include "engine/expressionparser.h"

namespace vantrell {

std::string FigureText(double value, ShownFigure figure, const NumberFormat& format,
                       const NumberLocale& locale) {
    if (!std::isfinite(value)) return std::string(kOverflowMessage);
    switch (format.mode) {
        case FormatMode::Scientific:
            return figure == ShownFigure::Result ? SinglePrecisionText(value, locale)
                                                 : GeneralText(value, locale);
        case FormatMode::Thousands:
            return TapeText(value, format.DecimalPlaces, locale);
        case FormatMode::General:
            break;
    }
    return FixedText(value, format.DecimalPlaces, locale);
}

}  // namespace vantrell
