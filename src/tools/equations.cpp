#include "tools/equations.h"

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

namespace {

// Beyond this a line would be a wall of zeros: such a number is written in exponent form.
constexpr std::size_t kLongestPlainNumber = 400;

// The magnitude as a plain decimal, as many digits as it has ("0.00001", not "1E-05").
std::string PlainMagnitude(const TypedDecimal& value, const NumberLocale& locale) {
    if (value.digits.empty()) return "0";
    const long long digits = static_cast<long long>(value.digits.size());
    const long long length =
        value.exponent >= 0 ? digits + value.exponent : std::max(digits, -value.exponent) + 2;
    if (length > static_cast<long long>(kLongestPlainNumber)) {
        TypedDecimal positive = value;
        positive.negative = false;
        const std::string text = positive.digits + "e" + std::to_string(positive.exponent);
        return GeneralText(std::strtod(text.c_str(), nullptr), locale);
    }
    if (value.exponent >= 0) return value.digits + std::string(static_cast<std::size_t>(value.exponent), '0');
    const long long point = digits + value.exponent;  // digits before the point
    if (point > 0) {
        return value.digits.substr(0, static_cast<std::size_t>(point)) + locale.decimal +
               value.digits.substr(static_cast<std::size_t>(point));
    }
    return "0" + locale.decimal + std::string(static_cast<std::size_t>(-point), '0') + value.digits;
}

bool IsOne(const TypedDecimal& value) { return value.digits == "1" && value.exponent == 0; }

}  // namespace

std::string EquationLine(const std::array<TypedDecimal, 4>& values, EquationMode mode,
                         const NumberLocale& locale) {
    const bool three = mode == EquationMode::ThreeUnknowns;
    const char* names[4] = {"x", "y", three ? "z =" : "=", ""};
    std::string line;
    for (int k = 0; k < 4; ++k) {
        std::string sign = values[k].negative ? "-" : "+";
        // A leading plus is not written, nor the sign of the absent z.
        if ((k == 0 || k == 3) && sign == "+") sign.clear();
        if (k == 2 && !three) {
            line += names[k];
            continue;
        }
        // A coefficient of 1 is written without its digit; the right-hand side always has one.
        if (!IsOne(values[k]) || k == 3) {
            line += sign + PlainMagnitude(values[k], locale) + names[k];
        } else {
            line += sign + names[k];
        }
    }
    return line;
}

std::string EquationLine(const std::array<double, 4>& values, EquationMode mode, const NumberLocale& locale) {
    std::array<TypedDecimal, 4> decimals;
    for (std::size_t k = 0; k < 4; ++k) decimals[k] = ShortestDecimal(values[k]);
    return EquationLine(decimals, mode, locale);
}

namespace {

// 1.2346E-05: at most five significant digits, no trailing zeros.
std::string ExponentText(double value, const NumberLocale& locale) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4E", value);
    std::string text(buffer);
    const auto e = text.find('E');
    std::string mantissa = text.substr(0, e);
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
    const auto point = mantissa.find('.');
    if (point != std::string::npos) mantissa.replace(point, 1, locale.decimal);
    return mantissa + text.substr(e);
}

}  // namespace

std::string SolutionText(const ExactValue& value, const NumberLocale& locale) {
    mpq_class exact{mpz_class(value.numerator), mpz_class(value.denominator)};
    exact.canonicalize();
    if (exact == 0) return "0" + locale.decimal;
    const mpq_class scaled = abs(exact) * 10000;
    // Rounded to four decimals, an exact half away from zero.
    mpz_class tenThousandths = (scaled.get_num() * 2 + scaled.get_den()) / (scaled.get_den() * 2);
    const bool fits = scaled.get_den() == 1;
    // A value the four places would show as 0, or as little more than its
    // first digit, is written in exponent form so that it is not taken for another.
    if (tenThousandths == 0 || (!fits && abs(exact) < mpq_class(1, 1000))) {
        return ExponentText(value.nearest, locale);
    }
    std::string digits = tenThousandths.get_str();
    if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
    std::string decimals = digits.substr(digits.size() - 4);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    return (exact < 0 ? "-" : "") + digits.substr(0, digits.size() - 4) + locale.decimal + decimals;
}

std::string SolutionText(double value, const NumberLocale& locale) {
    const TypedDecimal decimal = ShortestDecimal(value);
    if (decimal.digits.empty()) return "0" + locale.decimal;
    ExactValue exact{decimal.digits, "1", value};
    if (decimal.exponent >= 0) {
        exact.numerator += std::string(static_cast<std::size_t>(decimal.exponent), '0');
    } else {
        exact.denominator += std::string(static_cast<std::size_t>(-decimal.exponent), '0');
    }
    if (decimal.negative) exact.numerator.insert(0, "-");
    return SolutionText(exact, locale);
}

std::variant<EquationSystem::Added, EquationMessage> EquationSystem::Add(
    const std::array<std::string, 4>& boxes, EquationMode mode) {
    if (count_ == 0) lines_.clear();
    // At or past the full count (after a mode switch too): a further row has no place.
    if (count_ >= EquationsNeeded(mode)) return EquationMessage{kTooMany, ""};
    std::array<TypedDecimal, 4> values{};
    for (int k = 0; k < 4; ++k) {
        // The double reading decides what counts as a number; the solver takes the digits as typed.
        const bool number = ReadLocaleNumber(boxes[k], locale_).has_value();
        const std::optional<TypedDecimal> value = ReadLocaleDecimal(boxes[k], locale_);
        if (k == 2 && mode == EquationMode::TwoUnknowns) {
            values[k] = number && value ? *value : TypedDecimal{};
            continue;
        }
        if (!number || !value) return EquationMessage{kCheckInput, ""};
        values[k] = *value;
    }
    rows_[count_] = values;
    lines_.push_back(EquationLine(values, mode, locale_));
    ++count_;
    // A full system has no further equation to enter: the frame names none.
    if (count_ >= EquationsNeeded(mode)) return Added{""};
    return Added{"方程式" + std::to_string(count_ + 1)};
}

std::variant<EquationSystem::Solved, EquationMessage> EquationSystem::Solve(EquationMode mode) {
    const int needed = EquationsNeeded(mode);
    // Rows not entered for this system would be zeros or another system's equations.
    if (count_ < needed) {
        std::string missing;
        for (int k = count_ + 1; k <= needed; ++k)
            missing += (missing.empty() ? "" : "、") + ("方程式" + std::to_string(k));
        return EquationMessage{"还缺" + missing + "，请添加后再计算。", ""};
    }

    std::vector<std::vector<TypedDecimal>> system;
    for (int r = 0; r < needed; ++r) {
        const auto& row = rows_[r];
        if (mode == EquationMode::ThreeUnknowns) {
            system.push_back({row[0], row[1], row[2], row[3]});
        } else {
            system.push_back({row[0], row[1], row[3]});
        }
    }
    const auto result = SolveLinearSystemExactly(system);
    if (const auto* failure = std::get_if<SolveFailure>(&result)) {
        if (*failure == SolveFailure::Overflow) {
            return EquationMessage{std::string("Error # 6 公式或数据可能有错 ") +
                                       platform::kApplicationTitle + "\n" + SolveFailureText(*failure),
                                   "Error"};
        }
        return EquationMessage{SolveFailureText(*failure), ""};
    }
    const auto& unknowns = std::get<std::vector<ExactValue>>(result);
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
