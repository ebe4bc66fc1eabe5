// Small pieces of the clock window that need no window.
#pragma once

#include <string>
#include <vector>

namespace vantrell {

// "03:07:09 PM": the 12-hour clock with ASCII AM/PM, whatever the locale.
std::string TwelveHourTime(int hour, int minute, int second);

// The clock window closes itself after each run when the program's command
// line (its arguments joined by blanks) ends with "true" in any letter case.
bool AutoCloseRequested(const std::vector<std::string>& arguments);

}  // namespace vantrell
