/*
 * Maps single UTF-8 characters to sample names by a linear search of a fixed table. Splits text
 * into characters with the engine's UTF-8 decoder, so each piece can be looked up on its own.
 */
#include "speech/syllables.h"

#include <algorithm>
#include <utility>

#include "engine/utf8.h"

namespace vantrell {

namespace {

// Keys are whole characters. The spoken negative sign has its own entry, apart from "-", which is
// read as subtraction.
constexpr std::pair<std::string_view, std::string_view> kSyllables[] = {
    {"零", "ling2"}, {"0", "ling2"}, {"壹", "yi1"},  {"1", "yi1"},   {"贰", "er4"},  {"2", "er4"},
    {"叁", "san1"},  {"3", "san1"},  {"肆", "si4"},  {"4", "si4"},   {"伍", "wu3"},  {"5", "wu3"},
    {"陆", "liu4"},  {"6", "liu4"},  {"柒", "qi1"},  {"7", "qi1"},   {"捌", "ba1"},  {"8", "ba1"},
    {"玖", "jiu3"},  {"9", "jiu3"},  {"拾", "shi2"}, {".", "dian3"}, {"+", "jia1"},  {"-", "jian3"},
    {"*", "cheng2"}, {"/", "chu2"},  {"=", "equal"}, {"亿", "yi4"},  {"万", "wan4"}, {"仟", "qian1"},
    {"佰", "bai3"},  {"负", "fu4"},
};

// Length of the well-formed UTF-8 sequence at the start of `text`, or 0.

}  // namespace

std::string_view GetSyllable(std::string_view character) {
    // A miss returns an empty view. That includes an empty string and any multi-character string,
    // and the caller treats it as a silent tick.
    for (const auto& [shown, name] : kSyllables) {
        if (shown == character) return name;
    }
    return {};
}

std::vector<std::string> Utf8Characters(std::string_view text) {
    std::vector<std::string> characters;
    while (!text.empty()) {
        // An invalid byte is a character of its own.
        const std::optional<CodePoint> decoded = DecodeUtf8At(text, 0);
        // Taking one byte when decoding fails keeps the loop advancing through any input, so it
        // always ends.
        const std::size_t length = decoded ? decoded->length : 1;
        characters.emplace_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return characters;
}

}  // namespace vantrell
