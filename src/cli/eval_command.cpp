// vantrell-cli eval: the expression engine for scripts, one output line per expression.
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/commands.h"
#include "cli/lineio.h"
#include "engine/expressionparser.h"
#include "engine/numbertext.h"
#include "tape/tape.h"
#include "tape/tapewriters.h"

namespace vantrell::cli {

namespace {

constexpr const char* kUsage =
    "usage: vantrell-cli eval [--radians] [--const NAME=VALUE]... [--tape [--csv] [--decimals N]] [EXPR...]\n"
    "Evaluates each EXPR, or each line of standard input when none is given.\n"
    "--csv writes the tape as a CSV file (UTF-8 with a byte-order mark) and errors to standard error.\n"
    "Options come first; \"--\" ends them.\n";

// The upper limit ReadDecimals accepts for --decimals.
constexpr int kMaxDecimals = 15;

struct EvalOptions {
    AngleUnit angle = AngleUnit::Degrees;
    std::vector<std::string> constants;  // NAME=VALUE as given
    bool tape = false;
    bool csv = false;
    std::optional<int> decimals;
    std::vector<std::string> expressions;
};

// The engine reports a refused constant name through a dialog; here it is a line on stderr.
int UsageError(const std::string& reason) {
    std::cerr << "vantrell-cli eval: " << reason << '\n' << kUsage;
    return 2;
}

std::optional<int> ReadDecimals(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text such as "3x"; from_chars rejects a leading '+', and a
    // negative number fails the range check.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > kMaxDecimals) {
        return std::nullopt;
    }
    return value;
}

// Returns the exit status for bad usage, or nothing when the options are sound.
std::optional<int> ParseOptions(const std::vector<std::string>& args, EvalOptions& options) {
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "--" is consumed, and whatever follows is taken as expressions even when it starts with
        // "--".
        if (arg == "--") {
            ++i;
            break;
        }
        // The first argument that is not an option ends option parsing, so options placed after an
        // expression are evaluated as expressions.
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) break;  // "-2+3" is an expression
        if (arg == "--help") {
            std::cout << kUsage;
            // Returning 0 makes RunEval exit with success right after printing the usage.
            return 0;
        }
        if (arg == "--radians") {
            options.angle = AngleUnit::Radians;
        } else if (arg == "--tape") {
            options.tape = true;
        } else if (arg == "--csv") {
            options.csv = true;
        } else if (arg == "--const" || arg == "--decimals") {
            if (i + 1 >= args.size()) return UsageError(arg + " needs a value");
            const std::string& value = args[++i];
            if (arg == "--const") {
                options.constants.push_back(value);
            } else {
                options.decimals = ReadDecimals(value);
                if (!options.decimals) return UsageError("--decimals takes a whole number from 0 to 15");
            }
        } else {
            return UsageError("unknown option " + arg);
        }
    }
    // Checked after the loop, so the order of --tape relative to --decimals or --csv does not
    // matter.
    if (options.decimals && !options.tape) return UsageError("--decimals applies to --tape only");
    if (options.csv && !options.tape) return UsageError("--csv applies to --tape only");
    options.expressions.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    return std::nullopt;
}

bool DefineConstant(clsExpressionParser& parser, const std::string& definition) {
    // Splits at the first '=', so the name can never contain '=' while the value text is
    // everything after it.
    const auto equals = definition.find('=');
    const std::string context = "--const " + definition;
    if (equals == std::string::npos) {
        std::cerr << "vantrell-cli eval: " << context << ": NAME=VALUE expected\n";
        return false;
    }
    const std::optional<double> value = ReadLocaleNumber(std::string_view(definition).substr(equals + 1));
    if (!value) {
        std::cerr << "vantrell-cli eval: " << context << ": 常量值不是数字。\n";
        return false;
    }
    // AddConstant returns a refusal message when it rejects the name; nothing means the constant
    // was added.
    if (const auto refusal = parser.AddConstant(definition.substr(0, equals), *value)) {
        std::cerr << "vantrell-cli eval: " << context << ": " << *refusal << '\n';
        return false;
    }
    return true;
}

std::string ErrorText(const EngineError& error) {
    return "error " + std::to_string(error.code) + " " + error.message;
}

class Evaluator {
public:
    // Without --decimals the tape shows two decimals.
    Evaluator(clsExpressionParser& parser, const EvalOptions& options, Writer& out)
        : parser_(parser),
          onTape_(options.tape),
          csv_(options.csv),
          decimals_(options.decimals.value_or(2)),
          out_(out) {}

    void Expression(std::string_view text) {
        const auto result = parser_.Evaluate(text);
        const double* value = std::get_if<double>(&result);
        // A failed expression clears the success flag, so the run exits 1 however many others
        // succeed.
        if (value == nullptr) {
            allSucceeded_ = false;
            const std::string error = ErrorText(std::get<EngineError>(result));
            // With --csv, stdout carries only the CSV written by Finish; with --tape the error
            // stays beside its expression.
            if (csv_) {
                // The CSV holds the tape alone, as the window's export does.
                std::cerr << "vantrell-cli eval: " << text << ": " << error << '\n';
            } else if (onTape_) {
                out_.Line(text, "\t", error);
            } else {
                out_.Line(error);
            }
            return;
        }
        if (onTape_) {
            // The figure is stored as shown with the tape's decimals, and the printed text is that
            // stored text.
            tape_.AppendCalculation(std::string(text), *value, decimals_, kLocale);
            // With --csv nothing is printed per expression; the whole tape is written once by
            // Finish.
            if (!csv_) out_.Line(text, "\t", tape_.rows().back().shown);
        } else {
            // Without a tape the full value is printed through GeneralLine, with no fixed
            // decimals.
            out_.GeneralLine(*value);
        }
    }

    // Ends the run: the grand total line on a tape, and the exit status.
    int Finish() {
        // Finish must be called once, after every expression, since only it writes the CSV or the
        // total line.
        if (csv_) {
            const double total = tape_.GrandTotal(kLocale);
            // An overflowing total also fails the run, and the CSV carries the overflow message in
            // place of the figure.
            if (!std::isfinite(total)) allSucceeded_ = false;
            const std::string totalText =
                std::isfinite(total) ? TapeText(total, decimals_, kLocale) : std::string(kOverflowMessage);
            out_.Text(TapeCsv(tape_, totalText, TapeMoneyWords(total)));
        } else if (onTape_) {
            const double total = tape_.GrandTotal(kLocale);
            if (std::isfinite(total)) {
                out_.Line("∑\t", TapeText(total, decimals_, kLocale));
            } else {
                allSucceeded_ = false;
                // The total's overflow is reported with the engine's overflow code, in the same
                // form as an expression's error.
                out_.Line("∑\t", ErrorText(EngineError{kErrorOverflow, "数值溢出。", 0}));
            }
        }
        return allSucceeded_ ? 0 : 1;
    }

private:
    clsExpressionParser& parser_;
    bool onTape_;
    bool csv_;
    int decimals_;
    Writer& out_;
    // The same tape as the window's: its total adds the figures as shown.
    Tape tape_;
    static inline const NumberLocale kLocale{};
    bool allSucceeded_ = true;
};

}  // namespace

int RunEval(const std::vector<std::string>& args) {
    EvalOptions options;
    if (const auto status = ParseOptions(args, options)) return *status;

    clsExpressionParser parser;
    // Figures are read as this command writes them on its tape ("1,280.00"),
    // whatever the locale of whoever runs it: a script means the same everywhere.
    parser.setNumberLocale(NumberLocale{});
    parser.setAngleMode(options.angle);
    for (const std::string& definition : options.constants) {
        if (!DefineConstant(parser, definition)) return 2;
    }

    const bool fromStdin = options.expressions.empty();
    // Unsynchronised streams read and write faster; all output here goes through Writer and
    // iostreams, not mixed C stdio.
    std::ios::sync_with_stdio(false);
    // Only standard input on a terminal counts as interactive; expressions given as arguments
    // never do.
    const bool interactive = fromStdin && isatty(STDIN_FILENO) != 0;
    if (!interactive) std::cin.tie(nullptr);  // else every line read would flush

    // The Writer is told whether the session is interactive.
    Writer out(interactive);
    Evaluator evaluator(parser, options, out);
    const auto expression = [&](std::string_view line) {
        // Drops a trailing CR so lines from CRLF files evaluate the same as LF lines.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        evaluator.Expression(line);
    };
    if (fromStdin && !interactive) {
        // A read failure exits 2 at once, without Finish, so no tape total is written.
        if (!ForEachLine(STDIN_FILENO, expression)) {
            std::cerr << "vantrell-cli eval: cannot read standard input\n";
            return 2;
        }
    } else if (fromStdin) {
        // An interactive session reads through getline, one line at a time as the user types.
        std::string line;
        while (std::getline(std::cin, line)) expression(line);
    } else {
        for (const std::string& expression : options.expressions) evaluator.Expression(expression);
    }
    return evaluator.Finish();
}

}  // namespace vantrell::cli
