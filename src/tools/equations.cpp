#include "tools/equations.h"

#include <cmath>
#include <optional>

#include "platform/dialogs.h"
#include "tools/solver.h"

namespace vantrell {

namespace {

constexpr const char* kTooMany = "天啊，还要添加什么呀！？";
constexpr const char* kCheckInput = "请检查输入的数据！";

int EquationsNeeded(EquationMode mode) { return mode == EquationMode::ThreeUnknowns ? 3 : 2; }

}  // namespace

const std::vector<std::string>& EquationHelpLines() {
    static const std::vector<std::string> lines{
        "公式填写添加方法：",
        "如方程组为： X + 2Y -3Z = 3 ",
        "            3X - 2Y + Z = 0",
        "            2X +  Y + Z = 8",
        "则数字可依次填入,点 [↓添加] 按钮导入公式框：",
        "             1    2   -3    3",
        "             3   -2    1    0",
        "             2    1    1    8  ",
    };
    return lines;
}

std::string EquationLine(const std::array<double, 4>& values, EquationMode mode, const NumberLocale& locale) {
    const bool three = mode == EquationMode::ThreeUnknowns;
    const char* names[4] = {"x", "y", three ? "z =" : "=", ""};
    std::string line;
    for (int k = 0; k < 4; ++k) {
        std::string sign = values[k] < 0 ? "-" : "+";
        // A leading plus is not written, nor the sign of the absent z.
        if ((k == 0 || k == 3) && sign == "+") sign.clear();
        if (k == 2 && !three) {
            line += names[k];
            continue;
        }
        const double magnitude = std::fabs(values[k]);
        // A coefficient of 1 is written without its digit; the right-hand side always has one.
        if (magnitude != 1 || k == 3) {
            line += sign + GeneralText(magnitude, locale) + names[k];
        } else {
            line += sign + names[k];
        }
    }
    return line;
}

std::string SolutionText(double value, const NumberLocale& locale) {
    std::string digits = RoundedDigits(value, 4);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    // Rounded to nothing, a tiny negative value is plain zero.
    if (digits == "-0.") digits = "0.";
    const auto point = digits.find('.');
    if (point != std::string::npos) digits.replace(point, 1, locale.decimal);
    return digits;
}

std::variant<EquationSystem::Added, EquationMessage> EquationSystem::Add(
    const std::array<std::string, 4>& boxes, EquationMode mode) {
    if (count_ == 0) lines_.clear();
    // At or past the full count (after a mode switch too): a further row has no place.
    if (count_ >= EquationsNeeded(mode)) return EquationMessage{kTooMany, ""};
    std::array<double, 4> values{};
    for (int k = 0; k < 4; ++k) {
        const std::optional<double> value = ReadLocaleNumber(boxes[k], locale_);
        if (k == 2 && mode == EquationMode::TwoUnknowns) {
            values[k] = value.value_or(0);
            continue;
        }
        if (!value) return EquationMessage{kCheckInput, ""};
        values[k] = *value;
    }
    rows_[count_] = values;
    lines_.push_back(EquationLine(values, mode, locale_));
    ++count_;
    return Added{"方程式" + std::to_string(count_ + 1)};
}

std::variant<EquationSystem::Solved, EquationMessage> EquationSystem::Solve(EquationMode mode) {
    const int needed = EquationsNeeded(mode);
    // Rows not entered for this system would be zeros or another system's equations.
    if (count_ < needed) return EquationMessage{kCheckInput, ""};

    std::vector<std::vector<double>> system;
    for (int r = 0; r < needed; ++r) {
        const auto& row = rows_[r];
        if (mode == EquationMode::ThreeUnknowns) {
            system.push_back({row[0], row[1], row[2], row[3]});
        } else {
            system.push_back({row[0], row[1], row[3]});
        }
    }
    const auto result = SolveLinearSystem(std::move(system));
    if (const auto* failure = std::get_if<SolveFailure>(&result)) {
        if (*failure == SolveFailure::Overflow) {
            return EquationMessage{std::string("Error # 6 公式或数据可能有错 ") +
                                       platform::kApplicationTitle + "\n" + SolveFailureText(*failure),
                                   "Error"};
        }
        return EquationMessage{SolveFailureText(*failure), ""};
    }
    const auto& unknowns = std::get<std::vector<double>>(result);
    Solved solved;
    solved.x = "X = " + SolutionText(unknowns[0], locale_);
    solved.y = "Y = " + SolutionText(unknowns[1], locale_);
    if (mode == EquationMode::ThreeUnknowns) solved.z = "Z = " + SolutionText(unknowns[2], locale_);
    // The system is done with; its lines and results stay until the next equation.
    count_ = 0;
    return solved;
}

void EquationSystem::Clear() {
    rows_ = {};
    count_ = 0;
    lines_.clear();
}

}  // namespace vantrell
