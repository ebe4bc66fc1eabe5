/*
 * Checks that the UTF-8 decoder returns the code point and byte length of one well-formed sequence
 * at an offset, and no value for malformed, overlong, surrogate, out-of-range or truncated input.
 */
#include "engine/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrell {
namespace {

TEST(DecodeUtf8At, TakesWellFormedSequencesAndRefusesTheRest) {
    const struct {
        std::string bytes;
        char32_t value;  // 0 with length 0: refused
        std::size_t length;
    } rows[] = {
        {"A", U'A', 1},
        {"\xC3\xA9", U'é', 2},
        {"中", U'中', 3},
        {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
        {"\xC0\xAF", 0, 0},          // overlong "/"
        {"\xE0\x80\xAF", 0, 0},      // overlong, three bytes
        {"\xED\xA0\x80", 0, 0},      // a surrogate
        {"\xF4\x90\x80\x80", 0, 0},  // beyond U+10FFFF
        {"\xE4\xB8", 0, 0},          // cut short
        {"\x80", 0, 0},              // a continuation byte alone
        {"\xFF", 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.bytes);
        // Decoding starts at byte offset 0 and looks at one sequence only.
        const auto decoded = DecodeUtf8At(row.bytes, 0);
        if (row.length == 0) {
            EXPECT_FALSE(decoded.has_value());
            continue;
        }
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->value, row.value);
        EXPECT_EQ(decoded->length, row.length);
    }
    // An offset at the end of the text yields no value.
    EXPECT_FALSE(DecodeUtf8At("abc", 3).has_value());
    // Decoding may begin mid-string, here at the three-byte character after "a".
    EXPECT_EQ(DecodeUtf8At("a中", 1)->value, U'中');
}

}  // namespace
}  // namespace vantrell
