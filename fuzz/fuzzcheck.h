// What the fuzz targets share: a check that stops the run, and the locales the
// number readings are tried with.
#pragma once

#include <array>
#include <cstdlib>

#include "engine/numbertext.h"

namespace vantrell::fuzz {

inline void Check(bool condition) {
    if (!condition) std::abort();
}

// The separators people's systems give: English, German, French and Swiss
// groupings (two of them more than one byte), and Arabic's two-byte separators.
inline const std::array<NumberLocale, 6>& Locales() {
    static const std::array<NumberLocale, 6> locales = {{
        {".", ","},
        {",", "."},
        {",", "\u00a0"},
        {",", "\u202f"},
        {".", "'"},
        {"\u066b", "\u066c"},
    }};
    return locales;
}

}  // namespace vantrell::fuzz
