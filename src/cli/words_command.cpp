// vantrell-cli words: amounts in Chinese money words, English cheque words or
// spoken numerals, one output line per amount.
#include <unistd.h>

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "engine/numbertext.h"
#include "words/chequewords.h"
#include "words/moneywords.h"

namespace vantrell::cli {

namespace {

constexpr const char* kUsage =
    "usage: vantrell-cli words (--cn | --en | --speak) [--] [AMOUNT...]\n"
    "  --cn     Chinese uppercase money words of each amount (two decimals)\n"
    "  --en     English cheque words of each amount\n"
    "  --speak  the spoken numerals of each run of digits, without 元\n"
    "With no AMOUNT, each line of standard input is one amount.\n";

enum class WordsMode { Chinese, English, Speak };

// The mode must be the first argument; anything else in that position is refused with status 2.
std::optional<WordsMode> ReadMode(std::string_view option) {
    if (option == "--cn") return WordsMode::Chinese;
    if (option == "--en") return WordsMode::English;
    if (option == "--speak") return WordsMode::Speak;
    return std::nullopt;
}

// Returns true for empty text too, so an empty line in --speak mode reaches ConvertSpeakWords.
bool IsDigitRun(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The words of one amount, or nothing after a message on stderr. A failed
// amount still gets its (empty) line, so output lines match input lines.
std::optional<std::string> Words(WordsMode mode, std::string_view amount) {
    switch (mode) {
        case WordsMode::Chinese: {
            // Chinese mode first reads the amount as a locale number. The converter may still
            // refuse the value, and its refusal text goes to stderr unchanged.
            const std::optional<double> value = ReadLocaleNumber(amount);
            if (!value) {
                std::cerr << "vantrell-cli words: not a number: " << amount << '\n';
                return std::nullopt;
            }
            MoneyUpperResult result = ConvertTotalToMoneyUpper(*value);
            if (result.refused()) {
                std::cerr << result.refusal << '\n';
                return std::nullopt;
            }
            return std::move(result.words);
        }
        case WordsMode::English:
            // When ConvertTotalToEnglishWords gives nothing, an empty string is returned as a
            // value, so the line is empty and the exit status stays 0.
            return ConvertTotalToEnglishWords(amount).value_or("");
        case WordsMode::Speak:
            if (!IsDigitRun(amount)) {
                std::cerr << "vantrell-cli words: not a run of digits: " << amount << '\n';
                return std::nullopt;
            }
            // Only ASCII digits pass, so signs, points and blanks are refused before conversion.
            return ConvertSpeakWords(amount, true);
    }
    // Reached only for a mode value outside the three enumerators.
    return std::nullopt;
}

}  // namespace

int RunWords(const std::vector<std::string>& args) {
    if (!args.empty() && args.front() == "--help") {
        std::cout << kUsage;
        return 0;
    }
    const std::optional<WordsMode> mode = args.empty() ? std::nullopt : ReadMode(args.front());
    if (!mode) {
        std::cerr << "vantrell-cli words: --cn, --en or --speak expected\n" << kUsage;
        return 2;
    }
    // Stepping past the first argument is sound because an empty list has already failed the mode
    // check.
    auto first = args.begin() + 1;
    if (first != args.end() && *first == "--") ++first;  // "-12.5" is an amount, not an option
    const std::vector<std::string> amounts(first, args.end());

    // Each line is flushed at once only when the amounts come from a terminal.
    const bool interactive = amounts.empty() && isatty(STDIN_FILENO) != 0;
    int status = 0;
    const auto convert = [&](std::string_view amount) {
        const std::optional<std::string> words = Words(*mode, amount);
        // A failed amount prints an empty line and sets status 1, but the remaining amounts are
        // still converted.
        if (!words) status = 1;
        std::cout << words.value_or("") << '\n';
        if (interactive) std::cout.flush();
    };
    if (amounts.empty()) {
        std::string line;
        while (std::getline(std::cin, line)) {
            // A trailing carriage return from CRLF input is dropped before conversion.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            convert(line);
        }
    } else {
        for (const std::string& amount : amounts) convert(amount);
    }
    return status;
}

}  // namespace vantrell::cli
