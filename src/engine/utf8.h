// Reading UTF-8 one code point at a time: the one decoder the program has.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vantrell {

struct CodePoint {
    char32_t value;
    std::size_t length;  // bytes taken
};

// The code point that starts at `at`, or nothing for an invalid, overlong,
// surrogate or cut-off sequence (callers take that byte alone).
std::optional<CodePoint> DecodeUtf8At(std::string_view text, std::size_t at);

}  // namespace vantrell
