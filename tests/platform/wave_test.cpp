/*
 * Builds WAVE images byte by byte and checks what ParseWave makes of them. Append16 and Append32
 * write little-endian fields, Fmt and Extensible make fmt chunk bodies, and Riff wraps chunks into
 * an image whose sizes are computed unless a row states a false one. Table tests feed accepted
 * images and compare the parsed format and sample bytes, and feed refused images and expect no
 * result. A further test cuts one image at every length and checks that any result is a prefix of
 * whole frames, and the last checks DurationUs by frame count.
 */
#include "platform/wave.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vantrell::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, so 0x1234 appends 0x34 then 0x12.
void Append16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low half first, which gives the four bytes of a little-endian 32-bit field.
void Append32(Bytes& b, std::uint32_t v) {
    Append16(b, static_cast<std::uint16_t>(v));
    Append16(b, static_cast<std::uint16_t>(v >> 16));
}

struct Chunk {
    Chunk(std::string chunk_id, Bytes chunk_body, std::optional<std::uint32_t> size = std::nullopt)
        : id(std::move(chunk_id)), body(std::move(chunk_body)), stated_size(size) {}
    std::string id;
    Bytes body;
    std::optional<std::uint32_t> stated_size;  // when the header lies about the body
};

// Makes the 16-byte fmt body: tag, channels, rate, byte rate, block align, bits. Block align
// defaults to channels × bits / 8, so stereo 16-bit gives 2 × 16 / 8 = 4, and byte rate is rate ×
// align. Passing block_align lets a row make align disagree with channels and bits.
Bytes Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
          std::optional<std::uint16_t> block_align = std::nullopt) {
    const std::uint16_t align = block_align.value_or(static_cast<std::uint16_t>(channels * bits / 8));
    Bytes b;
    Append16(b, tag);
    Append16(b, channels);
    Append32(b, rate);
    Append32(b, rate * align);
    Append16(b, align);
    Append16(b, bits);
    return b;
}

// Extends a 0xFFFE fmt body with the extension size 22, the valid bits, a channel mask (0x4 for
// one channel, else 0x3) and a 16-byte sub-format whose first byte is `subformat`. The rows use 1
// to be accepted and 3 to be refused, and the body comes to 16 + 2 + 22 = 40 bytes.
Bytes Extensible(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, std::uint8_t subformat) {
    Bytes b = Fmt(0xFFFE, channels, rate, bits);
    Append16(b, 22);
    Append16(b, bits);
    Append32(b, channels == 1 ? 0x4 : 0x3);
    const std::uint8_t guid_tail[] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    b.push_back(subformat);
    b.push_back(0);
    b.insert(b.end(), std::begin(guid_tail), std::end(guid_tail));
    return b;
}

// Each chunk is its id, a size, the body, and a zero pad after an odd body that the size does not
// count. The RIFF size covers the form id and every chunk with its pad: fmt (16) and data (4) give
// 4 + 24 + 12 = 40, unless riff_size overrides it.
Bytes Riff(const std::vector<Chunk>& chunks, std::optional<std::uint32_t> riff_size = std::nullopt,
           const char* form = "WAVE") {
    Bytes body(form, form + 4);
    for (const Chunk& chunk : chunks) {
        body.insert(body.end(), chunk.id.begin(), chunk.id.end());
        Append32(body, chunk.stated_size.value_or(static_cast<std::uint32_t>(chunk.body.size())));
        body.insert(body.end(), chunk.body.begin(), chunk.body.end());
        if (chunk.body.size() % 2) body.push_back(0);
    }
    Bytes b = {'R', 'I', 'F', 'F'};
    Append32(b, riff_size.value_or(static_cast<std::uint32_t>(body.size())));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// Byte i is i × 7 + 1 modulo 256. Since 7 is odd, any 256 consecutive bytes differ, so a shifted
// or reordered sample shows up in a comparison.
Bytes Pcm(std::size_t count) {
    Bytes b(count);
    for (std::size_t i = 0; i < count; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return b;
}

const Bytes kMono16 = Fmt(1, 1, 22050, 16);

// format lists channels, rate and bits, the order that Fmt's arguments map to in the rows.
struct Good {
    const char* what;
    Bytes image;
    WaveFormat format;
    Bytes samples;
};

TEST(ParseWave, ReadsFormatAndWholeFrames) {
    const Good rows[] = {
        {"mono 16-bit", Riff({{"fmt ", kMono16}, {"data", Pcm(10)}}), {1, 22050, 16}, Pcm(10)},
        {"stereo 8-bit", Riff({{"fmt ", Fmt(1, 2, 8000, 8)}, {"data", Pcm(6)}}), {2, 8000, 8}, Pcm(6)},
        {"stereo 16-bit at 48 kHz",
         Riff({{"fmt ", Fmt(1, 2, 48000, 16)}, {"data", Pcm(8)}}),
         {2, 48000, 16},
         Pcm(8)},
        {"extensible PCM",
         Riff({{"fmt ", Extensible(1, 44100, 16, 1)}, {"data", Pcm(4)}}),
         {1, 44100, 16},
         Pcm(4)},
        {"fmt with extra bytes",
         Riff({{"fmt ",
                [] {
                    Bytes f = kMono16;
                    Append16(f, 0);
                    return f;
                }()},
               {"data", Pcm(4)}}),
         {1, 22050, 16},
         Pcm(4)},
        {"unknown chunks around",
         Riff({{"LIST", Pcm(13)}, {"fmt ", kMono16}, {"fact", Pcm(4)}, {"data", Pcm(4)}}),
         {1, 22050, 16},
         Pcm(4)},
        {"data before fmt", Riff({{"data", Pcm(6)}, {"fmt ", kMono16}}), {1, 22050, 16}, Pcm(6)},
        {"odd data padded, then more",
         Riff({{"fmt ", Fmt(1, 1, 8000, 8)}, {"data", Pcm(5)}, {"junk", Pcm(3)}}),
         {1, 8000, 8},
         Pcm(5)},
        {"streamed: RIFF size 0", Riff({{"fmt ", kMono16}, {"data", Pcm(4)}}, 0), {1, 22050, 16}, Pcm(4)},
        {"RIFF size past the end",
         Riff({{"fmt ", kMono16}, {"data", Pcm(4)}}, 0xFFFFFFF0u),
         {1, 22050, 16},
         Pcm(4)},
        {"data size past the end",
         Riff({{"fmt ", kMono16}, {"data", Pcm(8), 0xFFFFFFFFu}}),
         {1, 22050, 16},
         Pcm(8)},
        {"half a frame at the end",
         Riff({{"fmt ", Fmt(1, 2, 8000, 16)}, {"data", Pcm(10)}}),
         {2, 8000, 16},
         Pcm(8)},
        {"no samples", Riff({{"fmt ", kMono16}, {"data", {}}}), {1, 22050, 16}, {}},
    };
    for (const Good& row : rows) {
        SCOPED_TRACE(row.what);
        const auto wave = ParseWave(row.image);
        ASSERT_TRUE(wave);
        EXPECT_EQ(wave->format, row.format);
        // The parsed samples are a range, so they are copied into Bytes to compare them with the
        // expected bytes.
        EXPECT_EQ(Bytes(wave->samples.begin(), wave->samples.end()), row.samples);
    }
}

TEST(ParseWave, RefusesWhatItCannotPlay) {
    // In "data hidden past the RIFF size", 4 + 8 + 16 = 28 covers only the form id and the fmt
    // chunk. "no channels" passes align 2 because 0 × 16 / 8 would give 0, and "frame size
    // disagrees" gives stereo 16-bit an align of 2 instead of 4.
    const std::pair<const char*, Bytes> rows[] = {
        {"empty", {}},
        {"RIFF header only", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0}},
        {"not RIFF",
         [] {
             Bytes b = Riff({{"fmt ", kMono16}, {"data", Pcm(4)}});
             b[0] = 'X';
             return b;
         }()},
        {"not WAVE", Riff({{"fmt ", kMono16}, {"data", Pcm(4)}}, std::nullopt, "AVI ")},
        {"no fmt", Riff({{"data", Pcm(4)}})},
        {"no data", Riff({{"fmt ", kMono16}})},
        {"data hidden past the RIFF size", Riff({{"fmt ", kMono16}, {"data", Pcm(4)}}, 4 + 8 + 16)},
        {"fmt too short", Riff({{"fmt ", Bytes(kMono16.begin(), kMono16.begin() + 14)}, {"data", Pcm(4)}})},
        {"fmt size past the end", Riff({{"fmt ", kMono16, 0x7FFFFFFFu}})},
        {"float samples", Riff({{"fmt ", Fmt(3, 1, 22050, 32)}, {"data", Pcm(8)}})},
        {"ADPCM", Riff({{"fmt ", Fmt(2, 1, 22050, 4, 256)}, {"data", Pcm(8)}})},
        {"extensible, not PCM", Riff({{"fmt ", Extensible(1, 22050, 16, 3)}, {"data", Pcm(4)}})},
        {"extensible cut short", Riff({{"fmt ", Fmt(0xFFFE, 1, 22050, 16)}, {"data", Pcm(4)}})},
        {"no channels", Riff({{"fmt ", Fmt(1, 0, 22050, 16, 2)}, {"data", Pcm(4)}})},
        {"three channels", Riff({{"fmt ", Fmt(1, 3, 22050, 16)}, {"data", Pcm(6)}})},
        {"24-bit", Riff({{"fmt ", Fmt(1, 1, 22050, 24)}, {"data", Pcm(6)}})},
        {"rate 0", Riff({{"fmt ", Fmt(1, 1, 0, 16)}, {"data", Pcm(4)}})},
        {"rate too high", Riff({{"fmt ", Fmt(1, 1, 10'000'000, 16)}, {"data", Pcm(4)}})},
        {"frame size disagrees", Riff({{"fmt ", Fmt(1, 2, 22050, 16, 2)}, {"data", Pcm(4)}})},
    };
    for (const auto& [what, image] : rows) EXPECT_FALSE(ParseWave(image)) << what;
}

// Every cut of a good image either is refused or plays a prefix of its samples.
TEST(ParseWave, CutImagesPlayAPrefixOrNothing) {
    // 40 bytes make 20 mono 16-bit frames.
    const Bytes samples = Pcm(40);
    const Bytes image = Riff({{"LIST", Pcm(7)}, {"fmt ", kMono16}, {"data", samples}, {"junk", Pcm(4)}});
    std::size_t parsed = 0;
    // Every length from 0 up to the whole image, both ends included. The headers before the
    // samples take 12 (RIFF) + 16 (LIST, its odd body padded) + 24 (fmt) + 8 (data) = 60 bytes, so
    // every shorter cut is refused.
    for (std::size_t length = 0; length <= image.size(); ++length) {
        const std::span<const std::uint8_t> cut(image.data(), length);
        const auto wave = ParseWave(cut);
        if (!wave) continue;
        ++parsed;
        ASSERT_LE(wave->samples.size(), samples.size());
        EXPECT_TRUE(std::equal(wave->samples.begin(), wave->samples.end(), samples.begin())) << length;
        // An odd cut inside the samples still plays only whole 16-bit frames: a 61-byte cut holds
        // one sample byte and plays none.
        EXPECT_EQ(wave->samples.size() % 2, 0u);
    }
    // From the data chunk's header on, each cut plays what it holds.
    EXPECT_EQ(parsed, image.size() + 1 - (12 + 8 + 8 + 16 + 8 + 8));
}

// Mono 16-bit at 8000 Hz: 16000 bytes are 8000 frames, one second. Stereo 8-bit: 4000 bytes are
// 2000 two-byte frames, a quarter second.
TEST(ParseWave, DurationCountsFrames) {
    const auto mono = ParseWave(Riff({{"fmt ", Fmt(1, 1, 8000, 16)}, {"data", Pcm(16000)}}));
    const auto stereo = ParseWave(Riff({{"fmt ", Fmt(1, 2, 8000, 8)}, {"data", Pcm(4000)}}));
    ASSERT_TRUE(mono && stereo);
    EXPECT_EQ(mono->DurationUs(), 1'000'000u);
    EXPECT_EQ(stereo->DurationUs(), 250'000u);
}

}  // namespace
}  // namespace vantrell::platform
