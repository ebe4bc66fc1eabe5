// What the soak programs share: the resident memory, a reader of shown figures
// of their own, and random expressions of the kinds people type.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "engine/numbertext.h"

namespace vantrell::soak {

struct Arguments {
    long calculations = 10000;
    unsigned seed = 15;
};

// [CALCULATIONS [SEED]]; nothing, having said why, when they ask for fewer
// calculations than the soak needs.
inline std::optional<Arguments> ReadArguments(int argc, char** argv, const char* program, long fewest) {
    Arguments arguments;
    if (argc > 1) arguments.calculations = std::atol(argv[1]);
    if (argc > 2) arguments.seed = static_cast<unsigned>(std::atol(argv[2]));
    if (arguments.calculations < fewest) {
        std::fprintf(stderr, "%s: at least %ld calculations\n", program, fewest);
        return std::nullopt;
    }
    return arguments;
}

inline long ResidentKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::strtol(line.c_str() + std::string(field).size(), nullptr, 10);
    }
    return -1;
}

// The figure a shown text stands for, read without the program's reader:
// group separators dropped, the decimal separator made a point, then strtod.
inline std::optional<double> IndependentFigure(const std::string& shown, const NumberLocale& locale) {
    if (shown.find("St") != std::string::npos) return std::nullopt;
    std::string plain;
    for (std::size_t i = 0; i < shown.size();) {
        if (shown.compare(i, locale.group.size(), locale.group) == 0) {
            i += locale.group.size();
        } else if (shown.compare(i, locale.decimal.size(), locale.decimal) == 0) {
            plain += '.';
            i += locale.decimal.size();
        } else {
            plain += shown[i++];
        }
    }
    char* end = nullptr;
    const double value = std::strtod(plain.c_str(), &end);
    if (plain.empty() || *end != '\0') return std::nullopt;
    return value;
}

// Expressions with functions, powers, signs and up to four operands; some
// have a zero divisor, so each caller decides which ones it keeps.
class RandomExpressions {
public:
    explicit RandomExpressions(unsigned seed) : random_(seed) {}

    std::string Candidate() {
        std::string text = Operand();
        const int more = Pick(3);
        for (int i = 0; i < more; ++i) text += "+-*/"[Pick(4)] + Operand();
        return text;
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

private:
    std::string Number() {
        std::string text = std::to_string(Pick(1000));
        if (Pick(2) != 0) text += "." + std::to_string(Pick(100));
        return text;
    }
    std::string Operand() {
        switch (Pick(6)) {
            case 0:
                return "sin(" + Number() + ")";
            case 1:
                return "cos(" + Number() + "-" + Number() + ")";
            case 2:
                return "SQR(" + Number() + "+" + Number() + ")";
            case 3:
                return "(" + Number() + "-" + Number() + ")^" + std::to_string(2 + Pick(2));
            case 4:
                return "-" + Number();
            default:
                return Number();
        }
    }

    std::mt19937 random_;
};

}  // namespace vantrell::soak
