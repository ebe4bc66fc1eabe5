// Which voice sample speaks which character, and the text split into the
// characters the speech reads one at a time.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vantrell {

// The names of the samples in the voice library, one resource each.
inline constexpr std::array<std::string_view, 24> kVoiceSampleNames = {
    "ling2", "yi1",   "er4",    "san1", "si4",   "wu3", "liu4", "qi1",   "ba1",  "jiu3", "shi2",  "dian3",
    "jia1",  "jian3", "cheng2", "chu2", "equal", "yi4", "wan4", "qian1", "bai3", "fu4",  "start", "error"};

// The sample that speaks one character (UTF-8): an uppercase numeral and its
// ASCII digit share a name. Any other character has none ("") and is silent.
std::string_view GetSyllable(std::string_view character);

// The characters of a UTF-8 text, each as its own string. A byte that does not
// start a well-formed character stands alone, so nothing is dropped.
std::vector<std::string> Utf8Characters(std::string_view text);

}  // namespace vantrell
