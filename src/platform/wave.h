// Reads the format and the sample bytes out of a RIFF/WAVE image in memory.
// Only what a player needs: uncompressed PCM, 8 or 16 bits, mono or stereo.
// The image is untrusted; anything it cannot play safely gives nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace vantrell::platform {

struct WaveFormat {
    std::uint16_t channels = 0;
    std::uint32_t sample_rate = 0;
    std::uint16_t bits_per_sample = 0;

    std::uint32_t BytesPerFrame() const { return channels * (bits_per_sample / 8u); }
    bool operator==(const WaveFormat&) const = default;
};

struct WaveImage {
    WaveFormat format;
    // Whole frames only; points into the bytes given to ParseWave.
    std::span<const std::uint8_t> samples;

    // Playing time in microseconds.
    std::uint64_t DurationUs() const;
};

inline constexpr std::uint32_t kMinSampleRate = 1000;
inline constexpr std::uint32_t kMaxSampleRate = 384000;

std::optional<WaveImage> ParseWave(std::span<const std::uint8_t> bytes);

}  // namespace vantrell::platform
