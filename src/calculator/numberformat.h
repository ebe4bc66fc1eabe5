// How the calculator shows numbers: the decimals and the format of the result
// and total texts. One value shared by the main window and the voice.
#pragma once

#include <cstdint>

namespace vantrell {

// The values are the format menu's indexes.
enum class FormatMode : std::int16_t { General = 0, Scientific = 1, Thousands = 2 };

struct NumberFormat {
    std::int16_t DecimalPlaces = 2;
    FormatMode mode = FormatMode::General;
};

}  // namespace vantrell
