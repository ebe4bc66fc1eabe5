/*
 * Loads the sample library as a resource module and finds samples by name under one resource type.
 * It then hands their bytes to the sound device for asynchronous playback.
 */
#include "speech/voice.h"

namespace vantrell {

std::optional<std::string> Voice::LoadVoiceLibrary(const std::filesystem::path& path) {
    platform::ModuleLoadError error;
    VoiceLibrary = platform::ResourceModule::Load(path, &error);
    // The failed load leaves the library unset, so every later lookup returns nothing.
    if (!VoiceLibrary) return std::string(kLibraryLoadFailed) + std::to_string(error.code);
    // The device check runs only after a successful load, and the library is kept even when no
    // device is found.
    if (sound_.OutputDeviceCount() < 1) return std::string(kNoSoundDevice);
    return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> Voice::Sample(std::string_view name) const {
    if (!VoiceLibrary || name.empty()) return std::nullopt;
    return VoiceLibrary->Find(kSampleType, name);
}

bool Voice::PlayResSound(std::string_view name) {
    const auto wave = Sample(name);
    return wave && sound_.PlayAsync(*wave);
}

}  // namespace vantrell
