// The kept tape: the whole tape written as one sealed text, read back exactly
// (figures in hexadecimal floating point, so no digit is lost), and where on
// disk it lives.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "tape/keptfile.h"
#include "tape/tape.h"

namespace vantrell {

inline constexpr std::string_view kTapeFileKind = "vantrell-tape";
inline constexpr int kTapeFileVersion = 1;
// Far beyond a day's tape; a larger file is refused rather than read.
inline constexpr std::size_t kTapeFileLimit = 256u << 20;

std::string EncodeTape(const TapeSnapshot& snapshot);
std::variant<TapeSnapshot, KeptFileProblem> DecodeTape(std::string_view text);

// The tape file in a state folder, and the lock beside it.
std::string TapeFilePath(const std::string& stateFolder);
std::string TapeLockPath(const std::string& stateFolder);

// What start-up found: the kept tape (empty when there was none), and, when
// the file could not be taken, where it was set aside and why.
struct LoadedTape {
    TapeSnapshot snapshot;
    std::optional<std::string> setAsideTo;
    std::optional<std::string> problem;
};
LoadedTape LoadKeptTape(const std::string& path);

}  // namespace vantrell
