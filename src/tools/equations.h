// The equations page's state: the equations entered for the current system,
// the lines that show them and the texts of a solution. Qt-free.
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "engine/numbertext.h"
#include "tools/solver.h"

namespace vantrell {

enum class EquationMode { TwoUnknowns, ThreeUnknowns };

// The instructions shown beside the input line, one entry per line.
const std::vector<std::string>& EquationHelpLines();

// An equation as the user would write it: "x+2y-3z =3", "2x-y=5", "0x+4y+z =-2".
// Values are x, y, z coefficients and the right-hand side; z is left out in
// the two-unknown mode.
// Each number is written as a plain decimal with all its digits ("0.00001").
std::string EquationLine(const std::array<TypedDecimal, 4>& values, EquationMode mode,
                         const NumberLocale& locale = {});
// The same for doubles, each as the shortest decimal that reads as it.
std::string EquationLine(const std::array<double, 4>& values, EquationMode mode,
                         const NumberLocale& locale = {});

// At least one integer digit, at most four decimals, no trailing zeros; a whole
// number keeps its point ("3.", "1.5769", "-0.25"), with all its digits
// ("-123456789012345678."). A value that four decimals would show as 0, or that
// is below 0.001 and not exact in them, is written in exponent form with up to
// five significant digits ("1E-05", "-4E-05", "1.2346E-05").
std::string SolutionText(const ExactValue& value, const NumberLocale& locale = {});
// The same for a double, taken as the shortest decimal that reads as it.
std::string SolutionText(double value, const NumberLocale& locale = {});

// A message for the user: OK button only, no icon, the given title (empty: the
// application's title).
struct EquationMessage {
    std::string text;
    std::string title;
};

class EquationSystem {
public:
    struct Added {
        std::string frameCaption;  // what the input frame says next: "方程式2"
    };
    struct Solved {
        std::string x, y, z;  // "X = 1.5769"; z is empty in the two-unknown mode
    };

    // The four boxes as typed: x, y, z coefficients and right-hand side.
    std::variant<Added, EquationMessage> Add(const std::array<std::string, 4>& boxes, EquationMode mode);
    // Solves the full system and ends it (the next Add starts a new one); a
    // system still missing equations is refused.
    std::variant<Solved, EquationMessage> Solve(EquationMode mode);
    void Clear();

    int count() const { return count_; }
    // The equations of the current system, as shown.
    const std::vector<std::string>& lines() const { return lines_; }

    explicit EquationSystem(NumberLocale locale = {}) : locale_(std::move(locale)) {}

private:
    NumberLocale locale_;
    // As typed, digit for digit: the solver works on exactly these numbers.
    std::array<std::array<TypedDecimal, 4>, 3> rows_{};
    int count_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace vantrell
