#include "calculator/tape.h"

namespace vantrell {

bool IsSubtotalText(std::string_view resultText) { return resultText.find("St") != std::string_view::npos; }

std::size_t SubtotalRangeStart(const std::vector<std::string>& resultTexts) {
    for (std::size_t i = resultTexts.size(); i-- > 0;) {
        if (IsSubtotalText(resultTexts[i])) return i;
    }
    return 0;
}

double SumShownFigures(const std::vector<std::string>& resultTexts, std::size_t first,
                       const NumberLocale& locale) {
    double sum = 0;
    for (std::size_t i = first; i < resultTexts.size(); ++i) {
        if (auto value = ReadLocaleNumber(resultTexts[i], locale)) sum += *value;
    }
    return sum;
}

std::string SubtotalText(int number, double sum, const NumberLocale& locale) {
    return "St" + std::to_string(number) + "=" + GeneralText(sum, locale);
}

}  // namespace vantrell
