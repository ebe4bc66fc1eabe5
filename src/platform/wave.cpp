/*
 * Walks the chunks of a RIFF/WAVE image from offset 12 up to the declared or the real end, taking
 * the first "fmt " and the first "data" chunk and stopping once both are found. ReadFormat accepts
 * only PCM, plain or extensible with the PCM sub-format, with 1 or 2 channels, 8 or 16 bits, a
 * rate in range and a matching block align. The returned samples point into the input and are
 * trimmed to whole frames.
 */
#include "platform/wave.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/littleendian.h"

namespace vantrell::platform {

namespace {

using Offset = std::uint64_t;

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr Offset kFormatSize = 16;
constexpr Offset kExtensibleFormatSize = 40;
// KSDATAFORMAT_SUBTYPE_PCM as it lies in the file.
constexpr std::array<std::uint8_t, 16> kPcmSubFormat = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                        0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// The caller must ensure four bytes exist at `at`; ParseWave's size checks do so.
bool IdIs(std::span<const std::uint8_t> bytes, Offset at, const char (&id)[5]) {
    return std::memcmp(bytes.data() + at, id, 4) == 0;
}

// The body of a "fmt " chunk, wholly inside the image.
std::optional<WaveFormat> ReadFormat(std::span<const std::uint8_t> body) {
    if (body.size() < kFormatSize) return std::nullopt;
    const std::uint16_t tag = ReadU16(body, 0);
    if (tag == kFormatExtensible) {
        if (body.size() < kExtensibleFormatSize) return std::nullopt;
        // The sub-format sits at byte 24 of the extensible body, and the size check above
        // guarantees all 16 bytes are there.
        if (!std::equal(kPcmSubFormat.begin(), kPcmSubFormat.end(), body.begin() + 24)) return std::nullopt;
    } else if (tag != kFormatPcm) {
        return std::nullopt;
    }
    WaveFormat format;
    format.channels = ReadU16(body, 2);
    format.sample_rate = ReadU32(body, 4);
    const std::uint16_t block_align = ReadU16(body, 12);
    format.bits_per_sample = ReadU16(body, 14);
    if (format.channels != 1 && format.channels != 2) return std::nullopt;
    if (format.bits_per_sample != 8 && format.bits_per_sample != 16) return std::nullopt;
    if (format.sample_rate < kMinSampleRate || format.sample_rate > kMaxSampleRate) return std::nullopt;
    // A frame size that disagrees with the format would play the samples skewed.
    if (block_align != format.BytesPerFrame()) return std::nullopt;
    return format;
}

}  // namespace

std::uint64_t WaveImage::DurationUs() const {
    // Images from ParseWave have a nonzero frame size and rate. For 44100 Hz stereo 16-bit, 176400
    // bytes give 44100 frames and 1000000 µs; 64-bit arithmetic keeps frames × 1000000 from
    // overflowing.
    const std::uint64_t frames = samples.size() / format.BytesPerFrame();
    return frames * 1'000'000 / format.sample_rate;
}

std::optional<WaveImage> ParseWave(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || !IdIs(bytes, 0, "RIFF") || !IdIs(bytes, 8, "WAVE")) return std::nullopt;
    // Writers that stream leave the RIFF size at 0 or too large; then the image's
    // own end is the limit.
    const Offset riff_size = ReadU32(bytes, 4);
    // A size of at least 4 covers the "WAVE" id. Offsets are 64-bit, so 8 + riff_size cannot wrap.
    // A size of 0 leaves end at bytes.size().
    const Offset end = (riff_size >= 4 && 8 + riff_size <= bytes.size()) ? 8 + riff_size : bytes.size();

    std::optional<WaveFormat> format;
    std::optional<std::span<const std::uint8_t>> data;
    Offset at = 12;
    // at never passes end, because a next chunk past end breaks the loop, so this unsigned
    // difference cannot wrap.
    while (end - at >= 8 && !(format && data)) {
        const Offset body = at + 8;
        const Offset size = ReadU32(bytes, at + 4);
        const Offset available = end - body;
        // Later "fmt " or "data" chunks are skipped like any other chunk.
        if (IdIs(bytes, at, "fmt ") && !format) {
            // A cut-short format rejects the whole image, while a cut-short data chunk is kept.
            if (size > available) return std::nullopt;
            format = ReadFormat(bytes.subspan(body, size));
            if (!format) return std::nullopt;
        } else if (IdIs(bytes, at, "data") && !data) {
            // A data chunk cut short still plays what is there.
            data = bytes.subspan(body, std::min(size, available));
        }
        // Chunk bodies are padded to even length: a 3-byte body at 20 puts the next chunk at 24.
        const Offset next = body + size + (size & 1);
        // A chunk that claims to run past the end ends the walk, and whatever was found so far
        // stays.
        if (next > end) break;
        at = next;
    }
    if (!format || !data) return std::nullopt;
    const std::uint32_t frame = format->BytesPerFrame();
    // For example, 10 data bytes of stereo 16-bit keep 8. An empty data chunk still gives an
    // image, with no samples.
    return WaveImage{*format, data->first(data->size() / frame * frame)};
}

}  // namespace vantrell::platform
