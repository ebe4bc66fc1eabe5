// The expression engine: a recursive-descent parser that evaluates while it scans.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace vantrell::platform {
class Dialogs;
}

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

class clsExpressionParser {
public:
    // Dialogs show ParseExpression's failures and AddConstant's refusals; may be
    // null for callers that only use Evaluate.
    explicit clsExpressionParser(platform::Dialogs* dialogs = nullptr);

    // Evaluates without any user interface: the value, or the error.
    std::variant<double, EngineError> Evaluate(std::string_view text);

    // The windows' entry point: on failure shows the message box titled "提示！",
    // sets EvalFailed and returns 0. Callers read and clear EvalFailed at once.
    double ParseExpression(std::string_view text);
    bool EvalFailed = false;

    std::int32_t LastErrorPosition() const { return position_; }

    // Shows its own refusal and returns false when the name is not acceptable.
    // On acceptance the constant is stored; the caller records its own list entry.
    bool AddConstant(std::string_view name, double value);
    // Throws nothing: returns the 520 error when the name is not defined.
    std::optional<EngineError> RemoveConstant(std::string_view name);
    bool ConstantExists(std::string_view name) const;
    bool IsBuiltinFunction(std::string_view name);

    AngleUnit angleMode() const { return angleMode_; }
    void setAngleMode(AngleUnit unit) { angleMode_ = unit; }

private:
    // ... grammar procedures, scanner state and the constant table
    std::int32_t position_ = 0;
    AngleUnit angleMode_ = AngleUnit::Degrees;
};

}  // namespace vantrell
