/*
 * Formats a 12-hour clock reading and decides auto-close from the joined command line, both as
 * plain functions that need no window.
 */
#include "clock/clocktext.h"

#include <cstdio>

namespace vantrell {

std::string TwelveHourTime(int hour, int minute, int second) {
    // Hours 0 and 12 both show as 12; 13 shows as 01 PM.
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d %s", twelve, minute, second, hour < 12 ? "AM" : "PM");
    return text;
}

bool AutoCloseRequested(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) line += ' ';
        line += argument;
    }
    if (line.size() < 4) return false;
    std::string tail = line.substr(line.size() - 4);
    for (char& c : tail) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return tail == "true";
}

}  // namespace vantrell
