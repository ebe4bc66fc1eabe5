// Keeping the tape: exact round trips, and a kept file cut or damaged at any
// byte is refused whole, never read as a third tape.
#include "tape/tapestore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "calculator/userchoices.h"
#include "tape/keptfile.h"

namespace vantrell {
namespace {

// One row's expression holds a tab and a backslash, one value is infinite (1e308 × 10 overflows),
// text is non-ASCII, 0.1 + 0.2 is inexact, one owed step is empty and a rebuild is due, so every
// field and escape is exercised.
TapeSnapshot Sample() {
    TapeSnapshot s;
    s.rows = {TapeRow{"1/3", 1.0 / 3, "0.33", false}, TapeRow{"A*2\t\\n", -164.33, "-164.33", false},
              TapeRow{"", 1e308 * 10, "St1=数值溢出。", true}, TapeRow{"中文 12", 0.1 + 0.2, "0.30", false}};
    s.subtotalCount = 1;
    s.owed = {ReplayStep{"7", 7}, ReplayStep{"", 0}};
    s.rebuildDue = true;
    return s;
}

TEST(TapeStore, RoundTripsEveryFigureExactly) {
    // The empty snapshot is included so a tape with no rows also round trips.
    for (const TapeSnapshot& snapshot : {TapeSnapshot{}, Sample()}) {
        const auto decoded = DecodeTape(EncodeTape(snapshot));
        ASSERT_TRUE(std::holds_alternative<TapeSnapshot>(decoded))
            << std::get<KeptFileProblem>(decoded).reason;
        const TapeSnapshot& back = std::get<TapeSnapshot>(decoded);
        ASSERT_EQ(back.rows.size(), snapshot.rows.size());
        for (std::size_t i = 0; i < back.rows.size(); ++i) {
            EXPECT_EQ(back.rows[i].expression, snapshot.rows[i].expression);
            EXPECT_EQ(back.rows[i].shown, snapshot.rows[i].shown);
            EXPECT_EQ(back.rows[i].subtotal, snapshot.rows[i].subtotal);
            // Bit for bit, infinities included.
            EXPECT_EQ(std::memcmp(&back.rows[i].value, &snapshot.rows[i].value, sizeof(double)), 0);
        }
        EXPECT_EQ(back.owed, snapshot.owed);
        EXPECT_EQ(back.subtotalCount, snapshot.subtotalCount);
        EXPECT_EQ(back.rebuildDue, snapshot.rebuildDue);
    }
}

TEST(TapeStore, AFileCutOrFlippedAtAnyByteIsRefusedWhole) {
    const std::string whole = EncodeTape(Sample());
    // Every prefix shorter than the whole, down to zero bytes, must be refused.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        EXPECT_TRUE(std::holds_alternative<KeptFileProblem>(DecodeTape(whole.substr(0, cut))))
            << "cut at " << cut;
    }
    for (std::size_t at = 0; at < whole.size(); ++at) {
        std::string damaged = whole;
        // XOR with 0x20 flips a single bit in each byte in turn; one flipped bit anywhere must be
        // caught.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
        EXPECT_TRUE(std::holds_alternative<KeptFileProblem>(DecodeTape(damaged))) << "flipped at " << at;
    }
}

TEST(TapeStore, RefusesOtherKindsFutureVersionsAndBadLinesEvenWhenSealed) {
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {SealKeptText("vantrell-tape", 2, "subtotals\t0\ndue\t0\n"), "文件由更新版本的程序写入"},
        {SealKeptText("vantrell-choices", 1, "subtotals\t0\ndue\t0\n"), "不是本程序保存的文件"},
        {SealKeptText("vantrell-tape", 1, "subtotals\t0\nrow\tc\tzz\t1\t1\ndue\t0\n"), "第 3 行无法读取"},
        {SealKeptText("vantrell-tape", 1, "subtotals\t0\nrow\ts\t0x1p0\tSt1=1\t5\ndue\t0\n"),
         "第 3 行无法读取"},
        {SealKeptText("vantrell-tape", 1, "subtotals\t0\nrow\tc\t1p+0\t1\t\\q\ndue\t0\n"), "第 3 行无法读取"},
        {SealKeptText("vantrell-tape", 1, "subtotals\t-1\ndue\t0\n"), "第 2 行无法读取"},
        // Only the spellings the program writes: no leading zero, no other form of a figure.
        {SealKeptText("vantrell-tape", 1, "subtotals\t021\ndue\t0\n"), "第 2 行无法读取"},
        {SealKeptText("vantrell-tape", 1, "subtotals\t0\nrow\tc\t1.0p+0\t1\t1\ndue\t0\n"), "第 3 行无法读取"},
        {SealKeptText("vantrell-tape", 1, "subtotals\t0\nrow\tc\t2p-1\t1\t1\ndue\t0\n"), "第 3 行无法读取"},
        {SealKeptText("vantrell-tape", 1, "subtotals\t0\n"), "文件不完整"},
        {SealKeptText("vantrell-tape", 1, "due\t0\nsubtotals\t0\n"), "第 2 行无法读取"},
    };
    // The kind is asserted first, so the std::get below never throws bad_variant_access.
    for (const auto& c : cases) {
        const auto decoded = DecodeTape(c.text);
        ASSERT_TRUE(std::holds_alternative<KeptFileProblem>(decoded)) << c.text;
        EXPECT_EQ(std::get<KeptFileProblem>(decoded).reason, c.reason) << c.text;
    }
}

// The choices round trip exactly; each body after that has an unknown value or a line without a
// tab, and must be refused even though it is sealed.
TEST(UserChoices, RoundTripAndRefuseUnknownValues) {
    const UserChoices chosen{8, FormatMode::Thousands, false, true, false};
    const auto back = DecodeChoices(EncodeChoices(chosen));
    ASSERT_TRUE(std::holds_alternative<UserChoices>(back));
    EXPECT_EQ(std::get<UserChoices>(back), chosen);
    for (const char* body :
         {"decimals\t3\n", "format\t7\n", "keyspeech\tyes\n", "colour\tred\n", "decimals 2\n"}) {
        EXPECT_TRUE(
            std::holds_alternative<KeptFileProblem>(DecodeChoices(SealKeptText("vantrell-choices", 1, body))))
            << body;
    }
}

class KeptFiles : public ::testing::Test {
protected:
    std::filesystem::path home;
    void SetUp() override {
        // mkdtemp rewrites the X's in place, so the pattern must be a writable array, not a string
        // literal.
        char pattern[] = "/tmp/vantrell-kept-XXXXXX";
        home = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(home); }
};

TEST_F(KeptFiles, WrittenPrivatelyReplacedWholeAndSetAsideWhenDamaged) {
    const std::string folder = (home / "state" / "vantrell").string();
    // Both state and vantrell are missing beneath home, so nested folders are made; no value means
    // success.
    ASSERT_FALSE(MakePrivateFolder(folder).has_value());
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const std::string path = TapeFilePath(folder);
    // A path that does not exist yet loads as an empty tape.
    EXPECT_TRUE(LoadKeptTape(path).snapshot.rows.empty());  // nothing kept yet
    ASSERT_FALSE(WriteKeptFile(path, EncodeTape(Sample())).has_value());
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A finished write leaves no ".new" temporary beside the file.
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
    EXPECT_EQ(LoadKeptTape(path).snapshot.rows.size(), 4u);

    // A crash while writing leaves a cut temporary beside the old file, which is what is read.
    std::ofstream(path + ".new") << EncodeTape(TapeSnapshot{}).substr(0, 20);
    EXPECT_EQ(LoadKeptTape(path).snapshot.rows.size(), 4u);

    // An unsealed, incomplete text: the load refuses it, returns an empty tape with a problem, and
    // moves the file aside, so nothing remains at the path.
    std::ofstream(path, std::ios::trunc) << "vantrell-tape 1\nsubtotals\t0\n";
    const LoadedTape damaged = LoadKeptTape(path);
    EXPECT_TRUE(damaged.snapshot.rows.empty());
    ASSERT_TRUE(damaged.problem.has_value());
    ASSERT_TRUE(damaged.setAsideTo.has_value());
    EXPECT_TRUE(std::filesystem::exists(*damaged.setAsideTo));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(KeptFiles, FoldersFollowTheXdgVariablesAndASecondLockIsRefused) {
    setenv("XDG_STATE_HOME", (home / "s").c_str(), 1);
    // A relative XDG_CONFIG_HOME is not used: the config folder falls back to HOME/.config, and
    // with XDG_STATE_HOME unset the state folder falls back to HOME/.local/state.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(KeptStateFolder(), (home / "s" / "vantrell").string());
    EXPECT_EQ(KeptConfigFolder(), (home / ".config" / "vantrell").string());
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(KeptStateFolder(), (home / ".local/state/vantrell").string());

    const std::string lockPath = (home / "lock").string();
    // While the first lock on the path is alive, a second one on the same path is refused.
    KeptFileLock first(lockPath);
    EXPECT_TRUE(first.held());
    KeptFileLock second(lockPath);
    EXPECT_FALSE(second.held());
}

}  // namespace
}  // namespace vantrell
