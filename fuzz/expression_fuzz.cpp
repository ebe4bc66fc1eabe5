// Evaluates arbitrary bytes and checks what the engine promises: a value is
// finite and leaves the scan one past the end; an error carries a known code, a
// message and a position inside the text. The same bytes are then tried as a
// constant name.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "engine/expressionparser.h"

namespace {

bool KnownCode(int code) {
    switch (code) {
        case vantrell::kErrorSyntax:
        case vantrell::kErrorZeroDenominator:
        case vantrell::kErrorParenExpected:
        case vantrell::kErrorNoFunction:
        case vantrell::kErrorNoConstant:
        case vantrell::kErrorOverflow:
        case vantrell::kErrorDivisionByZero:
        case vantrell::kErrorInvalidArgument:
        case vantrell::kErrorTooDeep:
            return true;
        default:
            return false;
    }
}

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One parser for the whole run, like the program's shared one: constants
    // and LogBase carry over from input to input.
    static vantrell::clsExpressionParser parser = [] {
        vantrell::clsExpressionParser p;
        p.AddConstant("A", 2.5);
        p.AddConstant("Big", 1e300);
        return p;
    }();
    // The same text read as figures are written under de_DE and fr_FR.
    static vantrell::clsExpressionParser german = [] {
        vantrell::clsExpressionParser p;
        p.setNumberLocale({",", "."});
        return p;
    }();
    static vantrell::clsExpressionParser french = [] {
        vantrell::clsExpressionParser p;
        p.setNumberLocale({",", "\u202f"});
        return p;
    }();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto length = static_cast<std::int32_t>(size);
    // A value's scan ends one past the last character; separators of more
    // than one byte count as one.
    std::int32_t characters = 0;
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    for (vantrell::clsExpressionParser* reader : {&parser, &german, &french}) {
        for (const auto mode : {vantrell::AngleUnit::Degrees, vantrell::AngleUnit::Radians}) {
            reader->setAngleMode(mode);
            const auto result = reader->Evaluate(text);
            if (const double* value = std::get_if<double>(&result)) {
                Check(std::isfinite(*value));
                Check(reader->LastErrorPosition() == characters + 1);
            } else {
                const auto& error = std::get<vantrell::EngineError>(result);
                Check(KnownCode(error.code));
                Check(!error.message.empty());
                Check(error.position >= 1 && error.position <= length + 1);
                Check(reader->LastErrorPosition() == error.position);
            }
        }
    }

    // As a constant name: an accepted one exists until removed again.
    if (!parser.AddConstant(text, 1)) {
        Check(parser.ConstantExists(text));
        Check(!parser.RemoveConstant(text).has_value());
        Check(!parser.ConstantExists(text));
    }
    parser.IsBuiltinFunction(text);
    return 0;
}
