// The choices a user makes at the main window, remembered between runs: the
// decimals, the number format, the two speech switches and the reading option.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "calculator/numberformat.h"
#include "tape/keptfile.h"

namespace vantrell {

struct UserChoices {
    int decimals = 2;
    FormatMode mode = FormatMode::General;
    bool keySpeech = true;
    bool resultSpeech = true;
    // "朗读数值" (values read as numbers) rather than "朗读数字" (digit by digit).
    bool valueReading = true;
    bool operator==(const UserChoices&) const = default;
};

inline constexpr std::string_view kChoicesFileKind = "vantrell-choices";
inline constexpr int kChoicesFileVersion = 1;

std::string EncodeChoices(const UserChoices& choices);
// Every line "name<TAB>value"; an unknown name or value makes the file damaged.
std::variant<UserChoices, KeptFileProblem> DecodeChoices(std::string_view text);

std::string ChoicesFilePath(const std::string& configFolder);

}  // namespace vantrell
