// vantrell-cli lunar: the lunar date of Gregorian days, one output line per date.
#include <unistd.h>

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calendar/isodate.h"
#include "calendar/lunarcalendar.h"
#include "cli/commands.h"
#include "cli/lineio.h"

namespace vantrell::cli {

namespace {

constexpr const char* kUsage =
    "usage: vantrell-cli lunar [YYYY-MM-DD...]\n"
    "Prints \"lunarYear month leap(0/1) day 干支 生肖\" for each date (1901-01-01 to 2049-12-31),\n"
    "or for each line of standard input when none is given.\n";

// Strips blanks, tabs and carriage returns from both ends; an all-blank line becomes empty and
// then fails as not a date.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The output line for one date; false when it is an error line.
bool LunarLine(std::string_view input, std::string& line) {
    const std::optional<CivilDate> date = ReadIsoDate(Trim(input));
    // Text that ReadIsoDate rejects becomes a NotADate error here, so every failure takes the same
    // error-line path.
    const LunarResult result = date ? ToLunar(*date) : LunarResult(LunarError::NotADate);
    if (const LunarError* error = std::get_if<LunarError>(&result)) {
        line = "error " + LunarErrorText(*error);
        return false;
    }
    const LunarDate& lunar = std::get<LunarDate>(result);
    // Lunar year, month, leap flag as 1 or 0, day, then the ganzhi and zodiac texts, separated by
    // single blanks.
    line = std::to_string(lunar.year) + ' ' + std::to_string(lunar.month) + ' ' + (lunar.leap ? '1' : '0') +
           ' ' + std::to_string(lunar.day) + ' ' + lunar.ganzhi + ' ' + lunar.zodiac;
    return true;
}

}  // namespace

int RunLunar(const std::vector<std::string>& args) {
    if (!args.empty() && args.front() == "--help") {
        std::cout << kUsage;
        return 0;
    }
    for (const std::string& arg : args) {
        // Only arguments that start with '-' and are longer than one character are refused; a lone
        // "-" is read as a date and fails there.
        if (arg.size() > 1 && arg[0] == '-') {
            std::cerr << "vantrell-cli lunar: unknown option " << arg << '\n' << kUsage;
            return 2;
        }
    }
    // With no dates and a terminal on stdin, lines come from getline and each is flushed at once;
    // with no dates and a pipe or file, ForEachLine reads stdin in large blocks.
    const bool interactive = args.empty() && isatty(STDIN_FILENO) != 0;
    int status = 0;
    std::string line;
    Writer out(interactive);
    const auto convert = [&](std::string_view input) {
        // A failed date still writes its error line, so output lines match input lines; the
        // failure only sets the exit status to 1.
        if (!LunarLine(input, line)) status = 1;
        out.Line(line);
    };
    if (args.empty() && !interactive) {
        if (!ForEachLine(STDIN_FILENO, convert)) {
            // Lines already converted are written out before the read error is reported.
            out.Flush();
            std::cerr << "vantrell-cli lunar: cannot read standard input\n";
            return 2;
        }
    } else if (args.empty()) {
        std::string input;
        while (std::getline(std::cin, input)) convert(input);
    } else {
        for (const std::string& arg : args) convert(arg);
    }
    return status;
}

}  // namespace vantrell::cli
