// The voice library and the playing of its samples by name. A library that is
// missing or damaged leaves every lookup empty, and the program silent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/resourcemodule.h"
#include "platform/sound.h"

namespace vantrell {

inline constexpr std::string_view kLibraryLoadFailed =
    "Failed to load the specified library with error code ";
inline constexpr std::string_view kNoSoundDevice = "声卡设置有问题...";
// The resource type the samples are stored under.
inline constexpr std::string_view kSampleType = "custom";

class Voice {
public:
    explicit Voice(platform::Sound& sound) : sound_(sound) {}

    // Loads the library and, when it loads, checks for a sound device. Returns
    // the message the user is to see, if any; the voice stays silent after a failure.
    std::optional<std::string> LoadVoiceLibrary(const std::filesystem::path& path);
    void ReleaseVoiceLibrary() { VoiceLibrary.reset(); }
    bool HasVoiceLibrary() const { return VoiceLibrary.has_value(); }

    // The WAVE image of a sample, or nothing.
    std::optional<std::span<const std::uint8_t>> Sample(std::string_view name) const;

    // Plays a sample asynchronously (a sound still playing is cut off); silent
    // when the name is empty or anything fails. Says whether a sound began.
    bool PlayResSound(std::string_view name);

    platform::Sound& sound() { return sound_; }

private:
    platform::Sound& sound_;
    std::optional<platform::ResourceModule> VoiceLibrary;
};

}  // namespace vantrell
