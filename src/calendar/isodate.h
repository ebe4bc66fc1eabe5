// Reading a date argument as scripts write it.
#pragma once

#include <optional>
#include <string_view>

#include "calendar/monthgrid.h"

namespace vantrell {

// Exactly YYYY-MM-DD with ASCII digits; whether the day exists is checked later.
std::optional<CivilDate> ReadIsoDate(std::string_view text);

}  // namespace vantrell
