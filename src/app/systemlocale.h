#pragma once

#include "engine/numbertext.h"

namespace vantrell {

// The user's decimal and group separators; "." and "," for the C/POSIX locale.
NumberLocale SystemNumberLocale();

}  // namespace vantrell
