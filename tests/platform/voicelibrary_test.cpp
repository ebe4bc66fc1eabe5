// The voice library the build packs, read back as the program reads it.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/resourcemodule.h"
#include "platform/wave.h"

namespace vantrell::platform {
namespace {

// Each name must be a "custom" resource equal to the file <name>.wav in VOICE_SAMPLES_DIR.
const char* const kSampleNames[] = {"ling2", "yi1",  "er4",  "san1",  "si4",  "wu3",   "liu4",   "qi1",
                                    "ba1",   "jiu3", "shi2", "dian3", "jia1", "jian3", "cheng2", "chu2",
                                    "equal", "yi4",  "wan4", "qian1", "bai3", "fu4",   "start",  "error"};

// An unreadable or missing file yields an empty vector.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Upper(std::string text) {
    // The cast to unsigned char keeps std::toupper's argument in range for bytes above 127.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

struct Library {
    const char* path;
    // Expected optional header magic, 0x20b or 0x10b.
    std::uint16_t magic;  // PE32 or PE32+
};

void PrintTo(const Library& library, std::ostream* out) { *out << library.path; }

class VoiceLibrary : public ::testing::TestWithParam<Library> {
protected:
    // Keeps the raw bytes for header checks and loads the same file through ResourceModule; a
    // failed ASSERT here ends the test before its body runs.
    void SetUp() override {
        bytes_ = ReadFile(GetParam().path);
        ModuleLoadError error;
        module_ = ResourceModule::Load(GetParam().path, &error);
        ASSERT_TRUE(module_) << GetParam().path << ": " << error.code << " " << error.text;
    }

    std::vector<std::uint8_t> bytes_;
    std::optional<ResourceModule> module_;
};

TEST_P(VoiceLibrary, IsTheHeaderLayoutItClaimsToBe) {
    ASSERT_GT(bytes_.size(), 0x40u);
    // The header offset at 0x3C is read from its low three bytes only; the optional header's magic
    // lies 24 bytes past it, after the 4-byte signature and the 20-byte COFF header.
    const std::size_t pe = bytes_[0x3C] | (bytes_[0x3D] << 8) | (bytes_[0x3E] << 16);
    ASSERT_LT(pe + 26, bytes_.size());
    EXPECT_EQ(bytes_[pe + 24] | (bytes_[pe + 25] << 8), GetParam().magic);
}

TEST_P(VoiceLibrary, HoldsEverySampleAsItsWavFile) {
    for (const char* name : kSampleNames) {
        SCOPED_TRACE(name);
        const auto expected =
            ReadFile(std::filesystem::path(VOICE_SAMPLES_DIR) / (std::string(name) + ".wav"));
        ASSERT_FALSE(expected.empty());
        // Each sample is found under its own name and in upper case, and the type is matched
        // whatever its case.
        for (const std::string& asked : {std::string(name), Upper(name)}) {
            const auto found = module_->Find("custom", asked);
            ASSERT_TRUE(found) << asked;
            EXPECT_TRUE(std::equal(found->begin(), found->end(), expected.begin(), expected.end())) << asked;
        }
        EXPECT_TRUE(module_->Find("CuStOm", name));
    }
}

TEST_P(VoiceLibrary, FindsNothingElse) {
    // Misses by one letter, a dropped or added suffix, a trailing space, the type name used as a
    // name, other types and empty strings.
    const std::pair<const char*, const char*> absent[] = {
        {"custom", "ling3"}, {"custom", "yi"}, {"custom", "equals"}, {"custom", "custom"}, {"wave", "ling2"},
        {"custom2", "yi1"},  {"", ""},         {"custom", "start "},
    };
    for (const auto& [type, name] : absent) EXPECT_FALSE(module_->Find(type, name)) << type << "/" << name;
}

// Every syllable fits one 200 ms step of the speech queue; "equal", two
// syllables, is played to its end and may take longer.
TEST_P(VoiceLibrary, SamplesArePlayableAndShortEnough) {
    for (const char* name : kSampleNames) {
        SCOPED_TRACE(name);
        const auto found = module_->Find("custom", name);
        ASSERT_TRUE(found);
        const auto wave = ParseWave(*found);
        ASSERT_TRUE(wave);
        // Every sample must be 16-bit PCM at 22050 Hz and longer than 5 ms; "equal" may last up to
        // 400 ms and every other sample up to 190 ms.
        EXPECT_EQ(wave->format, (WaveFormat{1, 22050, 16}));
        EXPECT_GT(wave->DurationUs(), 5'000u);
        EXPECT_LE(wave->DurationUs(), std::string(name) == "equal" ? 400'000u : 190'000u);
    }
}

// Cuts anywhere in the headers, then every few hundred bytes through the samples.
TEST_P(VoiceLibrary, EveryCutCopyIsRefused) {
    // Steps by 1 through the first 2048 bytes, then by 257, so each cut lands in the headers or in
    // the sample data.
    for (std::size_t length = 0; length < bytes_.size(); length += (length < 2048 ? 1 : 257)) {
        ModuleLoadError error;
        EXPECT_FALSE(ResourceModule::FromBytes({bytes_.begin(), bytes_.begin() + length}, &error))
            << "cut at " << length;
        EXPECT_EQ(error.code, kErrorBadExeFormat);
    }
}

// The 64-bit build must carry the PE32+ magic and the 32-bit build the PE32 one; the test names
// come from the magic.
INSTANTIATE_TEST_SUITE_P(Builds, VoiceLibrary,
                         ::testing::Values(Library{VOICE_DLL64, 0x20b}, Library{VOICE_DLL32, 0x10b}),
                         [](const auto& info) { return info.param.magic == 0x20b ? "Bits64" : "Bits32"; });

}  // namespace
}  // namespace vantrell::platform
