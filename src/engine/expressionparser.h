// The expression engine: a recursive-descent parser that evaluates while it scans.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/numbertext.h"

namespace vantrell {

enum class AngleUnit { Degrees, Radians };

// An error raised while evaluating: the engine's own codes 513..520, or the
// arithmetic errors below.
struct EngineError {
    int code = 0;
    std::string message;
    std::int32_t position = 0;  // 1-based scan position when the error was detected
};

// Fixed numbers for the arithmetic errors, outside the engine's 513..520.
inline constexpr int kErrorOverflow = 6;
inline constexpr int kErrorDivisionByZero = 11;
inline constexpr int kErrorInvalidArgument = 5;
inline constexpr int kErrorTooDeep = 28;

// What an overflow says, wherever a figure leaves the double range.
inline constexpr const char* kOverflowMessage = "数值溢出。";

// The engine's own codes.
inline constexpr int kErrorSyntax = 513;
inline constexpr int kErrorZeroDenominator = 514;
inline constexpr int kErrorParenExpected = 515;
inline constexpr int kErrorNoFunction = 517;
inline constexpr int kErrorNoConstant = 520;

// Groups and function arguments nest at most this deep; deeper text is refused
// with kErrorTooDeep before the recursion could exhaust the stack.
inline constexpr int kMaxNesting = 256;

class clsExpressionParser {
public:
    clsExpressionParser();

    // The value, or the error; the window that asked shows it. A value is
    // always finite.
    std::variant<double, EngineError> Evaluate(std::string_view text);

    // In characters (UTF-8 code points) of the last evaluated text.
    std::int32_t LastErrorPosition() const { return position_ - extraBytes_; }

    // Stores the constant, or returns why the name or value is refused; the
    // caller shows the refusal and records its own list entry.
    std::optional<std::string> AddConstant(std::string_view name, double value);
    // Throws nothing: returns the 520 error when the name is not defined.
    std::optional<EngineError> RemoveConstant(std::string_view name);
    bool ConstantExists(std::string_view name) const;
    // Every name containing "LOG" counts. Sets LogBase for such names; one whose
    // base does not fit in 16 bits still counts and leaves LogBase unchanged.
    bool IsBuiltinFunction(std::string_view name);
    std::int16_t LogBase() const { return logBase_; }

    AngleUnit angleMode() const { return angleMode_; }
    void setAngleMode(AngleUnit unit) { angleMode_ = unit; }

    // The locale's digit-group separator, so that figures the program writes
    // itself ("1,280.00") read back. Only groups of three in a number's integer
    // part count; any other use stays an error. Empty, or the decimal
    // separator, reads none.
    void setGroupSeparator(std::string separator);
    // Both of the locale's separators: figures read as that locale writes them
    // ("1.234,56" under German), and a figure that could be meant another way
    // ("1.28" there) is refused with the reason (ScanFigure). Before, such a
    // figure is the plain syntax error.
    void setNumberLocale(const NumberLocale& locale);

private:
    enum class Token { None, Plus, Minus, Times, Divide, Power, Mod, Open, Close };
    // Case-blind order, so lookups need no upper-case copy of the name.
    struct NameLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };

    // Scanner
    // In the class: the scanner asks these at every character.
    bool AtEnd() const { return static_cast<std::size_t>(position_) > expression_.size(); }
    char Current() const { return expression_[static_cast<std::size_t>(position_) - 1]; }
    void SkipBlanks();
    Token MatchOperator();
    void ConsumeOperator();
    static bool IsLetter(char c);
    static bool IsIdentChar(char c);

    // Grammar, one procedure per level
    double ParseNumExp();
    double ParseTerm();
    double ParseValue();
    double ParseAtom();
    double ParseNumber();
    double ParseNested();

    // Functions and constants
    bool TestBuiltin(std::string_view name, bool& baseOverflow);
    double CallBuiltinFunction(std::string_view name, double x);
    double Angle(double x) const;

    // Arithmetic that never lets an infinity or a NaN through
    double Checked(double result) const;
    double Power(double base, double exponent) const;
    double Remainder(double left, double right) const;
    std::int32_t ModOperand(double value) const;
    double NaturalLog(double x) const;

    [[noreturn]] void Raise(int code, std::string message) const;

    std::string_view expression_;
    std::int32_t position_ = 0;  // 1-based index of the next character to read
    std::int32_t operatorLength_ = 0;
    int depth_ = 0;
    std::int16_t logBase_ = 0;
    std::map<std::string, double, NameLess> constants_;  // keys trimmed, upper case
    AngleUnit angleMode_ = AngleUnit::Degrees;
    NumberLocale locale_{".", ""};  // "." as the point, no group separator until one is set
    bool explainFigures_ = false;   // a refused figure's reason, once a locale is set
    std::int32_t extraBytes_ = 0;   // UTF-8 continuation bytes of the separators stepped over
};

}  // namespace vantrell
