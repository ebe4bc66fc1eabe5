// Reads arbitrary bytes as the command line's date argument and converts what
// it reads to a lunar date; then converts a date of arbitrary numbers taken
// from the same bytes. Checks that every lunar date given lies in its ranges
// and that everything shown for it can be made.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <variant>

#include "calendar/isodate.h"
#include "calendar/lunarcalendar.h"
#include "fuzzcheck.h"

namespace {

using vantrell::fuzz::Check;

void Convert(const vantrell::CivilDate& date) {
    const vantrell::LunarResult result = vantrell::ToLunar(date);
    (void)vantrell::LunarPanelCaption(date);
    if (const auto* error = std::get_if<vantrell::LunarError>(&result)) {
        Check(!vantrell::LunarErrorText(*error).empty());
        return;
    }
    Check(vantrell::IsValidDate(date));
    Check(date.year >= vantrell::kLunarFirstGregorianYear && date.year <= vantrell::kLunarLastGregorianYear);
    const auto& lunar = std::get<vantrell::LunarDate>(result);
    // The first weeks of 1901 still belong to the lunar year 1900.
    Check(lunar.year >= vantrell::kLunarFirstGregorianYear - 1 &&
          lunar.year <= vantrell::kLunarLastGregorianYear);
    Check(lunar.year == date.year || lunar.year == date.year - 1);
    Check(lunar.month >= 1 && lunar.month <= 12);
    Check(lunar.monthDays == 29 || lunar.monthDays == 30);
    Check(lunar.day >= 1 && lunar.day <= lunar.monthDays);
    Check(!lunar.ganzhi.empty() && !lunar.zodiac.empty());
    Check(!vantrell::LunarMonthName(lunar.month, lunar.leap).empty());
    Check(!vantrell::LunarDayName(lunar.day).empty());
    (void)vantrell::SolarTermOn(date);
    (void)vantrell::TraditionalFestival(lunar);
    const vantrell::LunarPanelTexts texts = vantrell::PanelTexts(date, lunar);
    Check(!texts.year.empty() && !texts.month.empty() && !texts.day.empty() && !texts.ganzhi.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto date = vantrell::ReadIsoDate(text)) {
        Check(size == 10);
        Check(date->year >= 0 && date->year <= 9999);
        Check(date->month >= 0 && date->month <= 99 && date->day >= 0 && date->day <= 99);
        Convert(*date);
    }
    if (size >= 3 * sizeof(int)) {
        vantrell::CivilDate date;
        std::memcpy(&date.year, data, sizeof(int));
        std::memcpy(&date.month, data + sizeof(int), sizeof(int));
        std::memcpy(&date.day, data + 2 * sizeof(int), sizeof(int));
        Convert(date);
    }
    return 0;
}
