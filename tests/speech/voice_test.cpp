// The voice library as the program opens it at start-up, and samples played by name.
#include "speech/voice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/recording_sound.h"

namespace vantrell {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector, because the
// stream iterators are at their end at once.
std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Owns a fresh directory under the system temp path, made by mkdtemp from the pattern's trailing
// six X's, and removes it with all its contents on destruction.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "voice_test.XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path_); }
    // Creates or truncates the named file inside the directory, writes the bytes as they are, and
    // returns the file's full path.
    fs::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const fs::path file = path_ / name;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// One row of the load table: how the library file is built, how many output devices the sound
// double reports, the message LoadVoiceLibrary must return (nullopt for none), and whether the
// library then counts as loaded.
struct LoadRow {
    const char* what;
    // The file's bytes made from the real library's; nothing means no file.
    std::optional<std::vector<std::uint8_t>> (*make)(const std::vector<std::uint8_t>& real);
    int devices;
    std::optional<std::string> message;
    bool loaded;
};
// gtest calls this to name each row by its what text in test names and failure output.
void PrintTo(const LoadRow& row, std::ostream* out) { *out << row.what; }

class LoadVoiceLibraryTest : public testing::TestWithParam<LoadRow> {};

TEST_P(LoadVoiceLibraryTest, ReportsWhatWentWrongAndStaysSilentAfter) {
    const LoadRow& row = GetParam();
    TempDir dir;
    fs::path path = dir.path() / "RESOURCE.dll";
    // When make gives nothing, path keeps pointing at a file that was never written, which is how
    // the absent rows get no library.
    if (const auto bytes = row.make(ReadFile(VOICE_DLL))) path = dir.Write("RESOURCE.dll", *bytes);

    platform::RecordingSound sound;
    sound.SetOutputDeviceCount(row.devices);
    Voice voice(sound);
    EXPECT_EQ(voice.LoadVoiceLibrary(path), row.message);
    EXPECT_EQ(voice.HasVoiceLibrary(), row.loaded);

    // A play succeeds only with the library loaded and at least one output device.
    EXPECT_EQ(voice.PlayResSound("yi1"), row.loaded && row.devices > 0);
    voice.PlayResSound("equal");
    // With the library loaded, both plays reach the sound double even with no device, though then
    // the first one returns false; with no library nothing reaches the double.
    EXPECT_EQ(sound.played().size(), row.loaded ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadVoiceLibraryTest,
    testing::Values(
        LoadRow{"good", [](const auto& real) { return std::optional(real); }, 1, std::nullopt, true},
        LoadRow{"good, no sound device", [](const auto& real) { return std::optional(real); }, 0,
                std::string("声卡设置有问题..."), true},
        LoadRow{"absent", [](const auto&) { return std::optional<std::vector<std::uint8_t>>(); }, 1,
                std::string("Failed to load the specified library with error code 126"), false},
        // A failed load is the only message: the device is not asked about.
        LoadRow{"absent, no sound device",
                [](const auto&) { return std::optional<std::vector<std::uint8_t>>(); }, 0,
                std::string("Failed to load the specified library with error code 126"), false},
        LoadRow{"not a module",
                [](const auto&) {
                    // Four bytes that begin like a module header but hold nothing more, so the
                    // load fails with the same code as the empty file.
                    return std::optional(std::vector<std::uint8_t>{'M', 'Z', 1, 2});
                },
                1, std::string("Failed to load the specified library with error code 193"), false},
        LoadRow{"empty", [](const auto&) { return std::optional(std::vector<std::uint8_t>{}); }, 1,
                std::string("Failed to load the specified library with error code 193"), false},
        LoadRow{"cut short",
                [](const auto& real) {
                    // A truncated copy holding only the first 300 bytes of the real library.
                    return std::optional(std::vector<std::uint8_t>(real.begin(), real.begin() + 300));
                },
                1, std::string("Failed to load the specified library with error code 193"), false}));

class VoiceTest : public testing::Test {
protected:
    // Every test starts from the real library loaded, which returns no message.
    void SetUp() override { ASSERT_EQ(voice_.LoadVoiceLibrary(VOICE_DLL), std::nullopt); }
    // Reads the loose copy of a named sample from the samples directory, to compare with the bytes
    // a play handed to the sound double.
    std::vector<std::uint8_t> SampleFile(const std::string& name) {
        return ReadFile(fs::path(VOICE_SAMPLES_DIR) / (name + ".wav"));
    }

    platform::RecordingSound sound_;
    Voice voice_{sound_};
};

// Every play returns at once; a reader that must hear a sample to its end
// waits for the player's end of it (Speech does).
TEST_F(VoiceTest, PlaysTheNamedSampleWhateverItsCaseAndSaysItBegan) {
    EXPECT_TRUE(voice_.PlayResSound("wu3"));
    // The name matches regardless of case, so EQUAL plays the equal sample.
    EXPECT_TRUE(voice_.PlayResSound("EQUAL"));
    ASSERT_EQ(sound_.played().size(), 2u);
    EXPECT_EQ(sound_.played()[0].wave, SampleFile("wu3"));
    EXPECT_FALSE(sound_.played()[0].synchronous);
    EXPECT_EQ(sound_.played()[1].wave, SampleFile("equal"));
    EXPECT_FALSE(sound_.played()[1].synchronous);
    EXPECT_TRUE(sound_.played()[1].playable);
}

TEST_F(VoiceTest, UnknownOrEmptyNamesAndAReleasedLibraryAreSilent) {
    EXPECT_FALSE(voice_.PlayResSound(""));
    // A name that the library does not hold plays nothing and returns false, as the empty name
    // does.
    EXPECT_FALSE(voice_.PlayResSound("shi"));
    // After the release, no play reaches the sound double and HasVoiceLibrary turns false.
    voice_.ReleaseVoiceLibrary();
    EXPECT_FALSE(voice_.PlayResSound("yi1"));
    EXPECT_TRUE(sound_.played().empty());
    EXPECT_FALSE(voice_.HasVoiceLibrary());
}

}  // namespace
}  // namespace vantrell
