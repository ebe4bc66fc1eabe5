/*
 * Reads a YYYY-MM-DD argument into a CivilDate, checking only its shape and its digits.
 */
#include "calendar/isodate.h"

#include <cstddef>

namespace vantrell {

std::optional<CivilDate> ReadIsoDate(std::string_view text) {
    // Example: "2024-3-05" fails on its length, while "2024-13-40" passes and yields {2024, 13,
    // 40}.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto number = [&](std::size_t from, std::size_t count) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (!year || !month || !day) return std::nullopt;
    return CivilDate{*year, *month, *day};
}

}  // namespace vantrell
