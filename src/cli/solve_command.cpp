// vantrell-cli solve: a linear system of two or three unknowns from its coefficients.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/commands.h"
#include "engine/numbertext.h"
#include "tools/solver.h"

namespace vantrell::cli {

namespace {

constexpr const char* kUsage =
    "usage: vantrell-cli solve [--] NUMBERS...\n"
    "  6 numbers:  two equations  a*x + b*y = c, row by row\n"
    "  12 numbers: three equations a*x + b*y + c*z = d, row by row\n"
    "Prints the unknowns on one line, or \"error MESSAGE\" with exit status 1.\n";

// Usage errors exit with 2; a system the solver cannot solve prints its error on stdout and exits
// with 1 instead.
int UsageError(const std::string& reason) {
    std::cerr << "vantrell-cli solve: " << reason << '\n' << kUsage;
    return 2;
}

std::string RoundTrip(double value) {
    char text[32];
    // %.17g gives enough significant digits for each double to read back unchanged.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

int RunSolve(const std::vector<std::string>& args) {
    if (!args.empty() && args.front() == "--help") {
        std::cout << kUsage;
        return 0;
    }
    auto first = args.begin();
    if (first != args.end() && *first == "--") ++first;  // "-3" is a coefficient, not an option
    const std::vector<std::string> numbers(first, args.end());
    // 6 numbers make two rows of three and 12 make three rows of four; any other count is refused
    // before anything is parsed.
    if (numbers.size() != 6 && numbers.size() != 12) return UsageError("6 or 12 numbers expected");

    const std::size_t unknowns = numbers.size() == 6 ? 2 : 3;
    // Solved for the digits as given, not for their nearest doubles.
    std::vector<std::vector<TypedDecimal>> rows(unknowns);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::optional<TypedDecimal> value = ReadLocaleDecimal(numbers[i]);
        // A coefficient must pass both the number reader and the decimal reader; the decimal form
        // keeps the digits as typed for the solver.
        if (!ReadLocaleNumber(numbers[i]) || !value) return UsageError("not a number: " + numbers[i]);
        // The row width is unknowns + 1: with 6 numbers, indexes 0 to 2 fill row 0 and 3 to 5 fill
        // row 1; with 12, each row takes four.
        rows[i / (unknowns + 1)].push_back(*value);
    }

    const auto result = SolveLinearSystem(std::move(rows));
    if (const auto* failure = std::get_if<SolveFailure>(&result)) {
        std::cout << "error " << SolveFailureText(*failure) << '\n';
        return 1;
    }
    std::string line;
    for (double value : std::get<std::vector<double>>(result)) {
        // The unknowns are joined by single blanks on one line.
        if (!line.empty()) line += ' ';
        line += RoundTrip(value);
    }
    std::cout << line << '\n';
    return 0;
}

}  // namespace vantrell::cli
