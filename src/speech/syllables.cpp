#include "speech/syllables.h"

#include <algorithm>
#include <utility>

namespace vantrell {

namespace {

constexpr std::pair<std::string_view, std::string_view> kSyllables[] = {
    {"零", "ling2"}, {"0", "ling2"}, {"壹", "yi1"},  {"1", "yi1"},   {"贰", "er4"},  {"2", "er4"},
    {"叁", "san1"},  {"3", "san1"},  {"肆", "si4"},  {"4", "si4"},   {"伍", "wu3"},  {"5", "wu3"},
    {"陆", "liu4"},  {"6", "liu4"},  {"柒", "qi1"},  {"7", "qi1"},   {"捌", "ba1"},  {"8", "ba1"},
    {"玖", "jiu3"},  {"9", "jiu3"},  {"拾", "shi2"}, {".", "dian3"}, {"+", "jia1"},  {"-", "jian3"},
    {"*", "cheng2"}, {"/", "chu2"},  {"=", "equal"}, {"亿", "yi4"},  {"万", "wan4"}, {"仟", "qian1"},
    {"佰", "bai3"},  {"负", "fu4"},
};

// Length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t SequenceLength(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    return length;
}

}  // namespace

std::string_view GetSyllable(std::string_view character) {
    for (const auto& [shown, name] : kSyllables) {
        if (shown == character) return name;
    }
    return {};
}

std::vector<std::string> Utf8Characters(std::string_view text) {
    std::vector<std::string> characters;
    while (!text.empty()) {
        const std::size_t length = std::max<std::size_t>(SequenceLength(text), 1);
        characters.emplace_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return characters;
}

}  // namespace vantrell
