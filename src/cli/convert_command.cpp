// vantrell-cli convert: a value in one unit as every unit of its category, or
// as one other unit.
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/commands.h"
#include "converter/conversion.h"
#include "converter/unitcatalogue.h"
#include "converter/unitnames.h"
#include "engine/numbertext.h"

namespace vantrell::cli {

namespace {

using namespace vantrell::converter;

constexpr const char* kUsage =
    "usage: vantrell-cli convert [--category CAT] [--] VALUE FROM [TO]\n"
    "  CAT   长度 面积 体积 重量 密度 速度 容积 温度 药衡/金衡, or length area volume weight\n"
    "        density speed capacity temperature troy\n"
    "  FROM, TO  a unit's label as shown (\"公里(km)\"), or the part in parentheses\n"
    "        when it names one unit of the category (km, mile)\n"
    "Prints LABEL<TAB>VALUE for every unit of the category, or only TO's value.\n";

// The category comes only from --category; without it, FindUnit searches with no category given.
struct Arguments {
    std::optional<int> category;
    std::vector<std::string> positional;
};

// Options come before the positional arguments; "--" ends them, so a value
// may itself start with "--".
std::variant<Arguments, std::string> ParseArguments(const std::vector<std::string>& args) {
    Arguments parsed;
    bool optionsDone = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only a "--" prefix marks an option, so a negative value such as "-5" is taken as
        // positional.
        if (optionsDone || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            parsed.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsDone = true;
        } else if (arg == "--category") {
            if (i + 1 >= args.size()) return std::string("--category needs a category");
            // The name is looked up as written, in Chinese or English, and an unknown one stops
            // parsing at once.
            parsed.category = FindCategory(args[++i]);
            if (!parsed.category) return "unknown category: " + args[i];
        } else {
            return "unknown option " + arg;
        }
    }
    // Counts are checked only after every option is consumed, so "--category length 5 km" counts
    // two positionals.
    if (parsed.positional.size() < 2 || parsed.positional.size() > 3) {
        return std::string("expected VALUE FROM [TO]");
    }
    return parsed;
}

int Refuse(const std::string& message) {
    std::cout << "error " << message << '\n';
    return 1;
}

}  // namespace

int RunConvert(const std::vector<std::string>& args) {
    // Help is recognised only as the sole argument; anywhere else "--help" is an unknown option.
    if (args.size() == 1 && (args.front() == "--help" || args.front() == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    auto parsed = ParseArguments(args);
    if (const auto* message = std::get_if<std::string>(&parsed)) {
        // Usage mistakes go to stderr with exit 2, while Refuse reports conversion failures on
        // stdout with exit 1, as "error MESSAGE" lines a script can read.
        std::cerr << "vantrell-cli convert: " << *message << '\n' << kUsage;
        return 2;
    }
    const Arguments& arguments = std::get<Arguments>(parsed);
    const std::string& value = arguments.positional[0];

    const auto from = FindUnit(arguments.positional[1], arguments.category);
    if (const auto* message = std::get_if<std::string>(&from)) return Refuse(*message);
    const UnitRef source = std::get<UnitRef>(from);
    std::optional<UnitRef> target;
    if (arguments.positional.size() == 3) {
        // TO is searched only in FROM's category, so a short name shared by several categories
        // resolves to FROM's one.
        const auto to = FindUnit(arguments.positional[2], source.category);
        if (const auto* message = std::get_if<std::string>(&to)) return Refuse(*message);
        target = std::get<UnitRef>(to);
    }

    const NumberLocale locale;  // scripts write and read '.'
    // The value is checked here first, so an empty row from ConvertInCategory below can only mean
    // overflow.
    if (!ReadLocaleNumber(value, locale)) return Refuse("not a number: " + value);
    RowValues values;
    // Fills one text per row of the category, in the same order as Units returns the labels.
    ConvertInCategory(source.category, source.row, value, values, locale);
    // The value is a number, so only a row it does not fit in stays empty.
    const auto overflows = [&](size_t row) { return values[row].empty(); };

    if (target) {
        const auto row = static_cast<size_t>(target->row);
        if (overflows(row)) return Refuse("overflow");
        std::cout << values[row] << '\n';
        return 0;
    }
    bool overflowed = false;
    const auto units = Units(source.category);
    // Every row is printed even after an overflow; the overflow shows only in its own line and in
    // the exit status.
    for (size_t row = 0; row < units.size(); ++row) {
        std::cout << units[row].label << '\t' << (overflows(row) ? "error overflow" : values[row]) << '\n';
        overflowed = overflowed || overflows(row);
    }
    // Exit 1 when at least one row overflowed, even though the other rows were printed.
    return overflowed ? 1 : 0;
}

}  // namespace vantrell::cli
