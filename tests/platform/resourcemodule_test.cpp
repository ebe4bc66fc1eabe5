/*
 * Checks ResourceModule, which reads resources out of a PE image held in memory or loaded from a
 * file, against modules built by BuildTestModule in both the PE32 and PE32+ layouts. Lookups by
 * type and name are checked for ASCII case folding and exact length. A table of targeted header
 * and tree damage must either make loading fail with kErrorBadExeFormat or yield a module that
 * finds nothing. Every truncation must be refused, and single-byte flips must never yield bytes
 * outside the image. File loading is checked for the loader's error codes.
 */
#include "platform/resourcemodule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "test_module.h"

namespace vantrell::platform {
namespace {

using testing::BuildTestModule;
using testing::Get32;
using testing::PeKind;
using testing::Put16;
using testing::Put32;
using testing::TestModule;
using testing::TestResource;

// Copies the characters with no terminator.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// "ling2" sits under both types, so a lookup must match on type as well as name, and the "other"
// entry between the "custom" ones makes the builder group resources that are not adjacent.
std::vector<TestResource> SampleResources() {
    return {{"custom", "ling2", Bytes("zero-sample")},
            {"custom", "yi1", Bytes("one")},
            {"other", "ling2", Bytes("not-a-voice")},
            {"custom", "equal", Bytes("equal-sample-with-odd-length")}};
}

// True when part lies wholly within whole, judged by pointer range; an empty span at whole's end
// also counts as inside.
bool Inside(std::span<const std::uint8_t> part, std::span<const std::uint8_t> whole) {
    return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

}  // namespace
}  // namespace vantrell::platform

namespace vantrell::platform::testing {
// gtest looks up PrintTo by argument-dependent lookup, so it has to live in PeKind's namespace to
// name the layout in failure messages.
void PrintTo(PeKind kind, std::ostream* out) { *out << (kind == PeKind::Pe32 ? "PE32" : "PE32+"); }
}  // namespace vantrell::platform::testing

namespace vantrell::platform {
namespace {

class ResourceModuleLayouts : public ::testing::TestWithParam<PeKind> {};

TEST_P(ResourceModuleLayouts, FindsByTypeAndNameWhateverTheCase) {
    const auto module = ResourceModule::FromBytes(BuildTestModule(GetParam(), SampleResources()).bytes);
    ASSERT_TRUE(module);
    struct Row {
        const char* type;
        const char* name;
        std::optional<std::string> expected;
    };
    // Lookups with the wrong type, a prefix or extension of a name, an empty string, a non-ASCII
    // letter or bytes that are not UTF-8 must all miss.
    const Row rows[] = {
        {"custom", "ling2", "zero-sample"},
        {"CUSTOM", "LING2", "zero-sample"},
        {"Custom", "Yi1", "one"},
        {"custom", "equal", "equal-sample-with-odd-length"},
        {"other", "ling2", "not-a-voice"},
        {"other", "yi1", std::nullopt},
        {"custom", "ling", std::nullopt},
        {"custom", "ling22", std::nullopt},
        {"custo", "ling2", std::nullopt},
        {"customs", "ling2", std::nullopt},
        {"", "ling2", std::nullopt},
        {"custom", "", std::nullopt},
        {"custom", "l\xC3\xADng2", std::nullopt},  // a non-ASCII letter is not folded onto "i"
        {"custom", "ling2\xFF", std::nullopt},     // not UTF-8
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.type) + "/" + row.name);
        const auto found = module->Find(row.type, row.name);
        // Presence is asserted first, so the content comparison below only runs when both sides
        // agree that there is a value.
        ASSERT_EQ(found.has_value(), row.expected.has_value());
        if (found) {
            EXPECT_EQ(std::string(found->begin(), found->end()), *row.expected);
        }
    }
}

TEST_P(ResourceModuleLayouts, ModuleWithoutResourcesLoadsAndFindsNothing) {
    // An empty list builds a root directory with zero entries, which must still load.
    const auto module = ResourceModule::FromBytes(BuildTestModule(GetParam(), {}).bytes);
    ASSERT_TRUE(module);
    EXPECT_FALSE(module->Find("custom", "ling2"));
}

// The generator turns the enum parameter into readable test names.
INSTANTIATE_TEST_SUITE_P(Pe, ResourceModuleLayouts, ::testing::Values(PeKind::Pe32, PeKind::Pe32Plus),
                         [](const auto& info) { return info.param == PeKind::Pe32 ? "Pe32" : "Pe32Plus"; });

// One hostile change to a good module, and what must come of it.
struct Damage {
    // Label for SCOPED_TRACE; apply edits the freshly built module in place; loads says whether
    // FromBytes must still return a module.
    const char* what;
    std::function<void(TestModule&)> apply;
    bool loads;
};

class DamagedModules : public ::testing::TestWithParam<PeKind> {};

// Rows that must not load damage the headers; rows that still load damage only the resource tree,
// after which Find must find nothing.
TEST_P(DamagedModules, RefuseToLoadOrFindNothing) {
    const Damage rows[] = {
        {"no MZ", [](TestModule& m) { m.bytes[0] = 'X'; }, false},
        {"PE header past the end", [](TestModule& m) { Put32(m.bytes, 0x3C, 0xFFFFFFF0u); }, false},
        {"PE header in the last bytes",
         [](TestModule& m) { Put32(m.bytes, 0x3C, static_cast<std::uint32_t>(m.bytes.size() - 8)); }, false},
        {"no PE signature", [](TestModule& m) { m.bytes[m.coff - 3] = 'F'; }, false},
        {"unknown optional header magic", [](TestModule& m) { Put16(m.bytes, m.optional, 0x107); }, false},
        {"optional header past the end", [](TestModule& m) { Put16(m.bytes, m.coff + 16, 0xFFFF); }, false},
        {"optional header too short for its magic", [](TestModule& m) { Put16(m.bytes, m.coff + 16, 90); },
         false},
        {"section table past the end", [](TestModule& m) { Put16(m.bytes, m.coff + 2, 0xFFFF); }, false},
        {"section data past the end",
         [](TestModule& m) { Put32(m.bytes, m.section + 16, Get32(m.bytes, m.section + 16) + 1); }, false},
        {"section offset wraps", [](TestModule& m) { Put32(m.bytes, m.section + 20, 0xFFFFFF00u); }, false},
        {"no resource directory entry", [](TestModule& m) { Put32(m.bytes, m.directory_count, 2); }, true},
        {"resource directory outside every section",
         [](TestModule& m) { Put32(m.bytes, m.resource_entry, 0x90000); }, true},
        {"resource directory of size 0", [](TestModule& m) { Put32(m.bytes, m.resource_entry + 4, 0); },
         true},
        {"resource directory cut before the data entries",
         [](TestModule& m) { Put32(m.bytes, m.resource_entry + 4, 40); }, true},
        {"section shorter in memory than the tree", [](TestModule& m) { Put32(m.bytes, m.section + 8, 40); },
         true},
        {"huge root entry count", [](TestModule& m) { Put16(m.bytes, m.tree + 12, 0xFFFF); }, true},
        {"huge name entry count", [](TestModule& m) { Put16(m.bytes, m.first_name_dir + 12, 0xFFFF); }, true},
        {"type points back to the root",
         [](TestModule& m) { Put32(m.bytes, m.first_type_entry + 4, 0x80000000u); }, true},
        {"name points back to its own directory",
         [](TestModule& m) {
             // Points the name entry, as a subdirectory, back at the directory holding it, so a
             // walk that follows links without limit would loop.
             Put32(m.bytes, m.first_name_entry + 4,
                   0x80000000u | static_cast<std::uint32_t>(m.first_name_dir - m.tree));
         },
         true},
        {"type is a data entry, not a directory",
         [](TestModule& m) {
             // Clearing the high bit turns the type's subdirectory link into a link to a data
             // entry.
             Put32(m.bytes, m.first_type_entry + 4, Get32(m.bytes, m.first_type_entry + 4) & 0x7FFFFFFFu);
         },
         true},
        {"language is a directory, not a data entry",
         [](TestModule& m) { Put32(m.bytes, m.first_language_dir + 20, 0x80000000u); }, true},
        {"language directory empty", [](TestModule& m) { Put16(m.bytes, m.first_language_dir + 14, 0); },
         true},
        {"data entry past the tree",
         [](TestModule& m) { Put32(m.bytes, m.first_language_dir + 20, 0x7FFFFFF8u); }, true},
        {"type name past the tree", [](TestModule& m) { Put32(m.bytes, m.first_type_entry, 0xFFFFFFFFu); },
         true},
        {"type name longer than the tree", [](TestModule& m) { Put16(m.bytes, m.first_type_string, 0xFFFF); },
         true},
        {"type name runs past the tree's end",
         [](TestModule& m) {
             // end is the tree size from the directory entry; the type name is moved to the last
             // two bytes of the tree and given length 6, so its twelve bytes of characters run
             // past the tree.
             const std::uint32_t end = Get32(m.bytes, m.resource_entry + 4);
             Put32(m.bytes, m.first_type_entry, 0x80000000u | (end - 2));
             Put16(m.bytes, m.tree + end - 2, 6);
         },
         true},
        {"data outside every section", [](TestModule& m) { Put32(m.bytes, m.first_data_entry, 0x200000); },
         true},
        {"data size past the section", [](TestModule& m) { Put32(m.bytes, m.first_data_entry + 4, 0x10000); },
         true},
        {"data end wraps 32 bits",
         [](TestModule& m) {
             // An RVA of 0xFFFFFFF0 plus size 0x20 is 0x100000010, which wraps to 0x10 in 32 bits,
             // so a bounds check done in 32-bit arithmetic would pass.
             Put32(m.bytes, m.first_data_entry, 0xFFFFFFF0u);
             Put32(m.bytes, m.first_data_entry + 4, 0x20);
         },
         true},
        {"data size wraps 32 bits",
         [](TestModule& m) { Put32(m.bytes, m.first_data_entry + 4, 0xFFFFFFFFu); }, true},
    };
    for (const Damage& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row damages a new module holding a single resource, so the first_* offsets all
        // refer to it.
        TestModule damaged = BuildTestModule(GetParam(), {{"custom", "ling2", Bytes("RIFF-sample")}});
        row.apply(damaged);
        ModuleLoadError error;
        const auto module = ResourceModule::FromBytes(damaged.bytes, &error);
        ASSERT_EQ(module.has_value(), row.loads);
        if (!module) {
            EXPECT_EQ(error.code, kErrorBadExeFormat);
            EXPECT_FALSE(error.text.empty());
            continue;
        }
        EXPECT_FALSE(module->Find("custom", "ling2"));
        // The type name is also tried as a resource name.
        EXPECT_FALSE(module->Find("custom", "custom"));
    }
}

// Damage the checks above do not aim at. The one section reaches the end of the
// file, so every cut file is refused as the system loader would refuse it; a
// flipped byte may leave a module that loads, but it never hands out bytes from
// outside the file.
TEST_P(DamagedModules, CutsAndFlipsNeverReachOutsideTheFile) {
    const auto resources = SampleResources();
    const std::vector<std::uint8_t> good = BuildTestModule(GetParam(), resources).bytes;
    // Every prefix shorter than the whole file, the empty one included, must be refused with the
    // bad-format code.
    for (std::size_t length = 0; length < good.size(); ++length) {
        ModuleLoadError error;
        EXPECT_FALSE(ResourceModule::FromBytes({good.begin(), good.begin() + length}, &error))
            << "cut at " << length;
        EXPECT_EQ(error.code, kErrorBadExeFormat) << "cut at " << length;
    }

    int flipped_found = 0;
    for (std::size_t at = 0; at < good.size(); ++at) {
        // Each byte is tried with its low bit, its high bit and all bits flipped, each on a new
        // copy of the good image.
        for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
            std::vector<std::uint8_t> bytes = good;
            bytes[at] ^= mask;
            const auto module = ResourceModule::FromBytes(std::move(bytes));
            if (!module) continue;
            for (const TestResource& resource : resources) {
                const auto found = module->Find(resource.type, resource.name);
                if (!found) continue;
                // Counts lookups that still succeed, so the check after the loop shows that some
                // flips did leave working modules.
                ++flipped_found;
                EXPECT_TRUE(Inside(*found, module->bytes())) << "flip at " << at;
            }
        }
    }
    // Most flips hit padding or sample bytes and leave the lookups working.
    EXPECT_GT(flipped_found, 0);
}

INSTANTIATE_TEST_SUITE_P(Pe, DamagedModules, ::testing::Values(PeKind::Pe32, PeKind::Pe32Plus),
                         [](const auto& info) { return info.param == PeKind::Pe32 ? "Pe32" : "Pe32Plus"; });

// Each test gets its own directory under the system temp path, named from the run's random seed
// and the test name, and it is removed with everything in it afterwards.
class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("resourcemodule_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const auto path = dir_ / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }

    std::filesystem::path dir_;
};

TEST_F(TempDir, LoadErrorsCarryTheLoadersNumbers) {
    struct Row {
        const char* what;
        std::filesystem::path path;
        std::uint32_t code;
    };
    // The files are written while the table is built, after SetUp has made the directory; the
    // missing paths are never created.
    const Row rows[] = {
        {"missing file", dir_ / "RESOURCE.dll", kErrorModNotFound},
        {"missing folder", dir_ / "nowhere" / "RESOURCE.dll", kErrorModNotFound},
        {"a folder", dir_, kErrorAccessDenied},
        {"empty file", Write("empty.dll", {}), kErrorBadExeFormat},
        {"text file", Write("text.dll", Bytes("MZ but then just text, no PE header anywhere near")),
         kErrorBadExeFormat},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ModuleLoadError error;
        EXPECT_FALSE(ResourceModule::Load(row.path, &error));
        EXPECT_EQ(error.code, row.code);
        EXPECT_FALSE(error.text.empty());
    }
}

TEST_F(TempDir, LoadsAFileAsFromBytes) {
    const auto path = Write("RESOURCE.dll", BuildTestModule(PeKind::Pe32Plus, SampleResources()).bytes);
    ModuleLoadError error;
    const auto module = ResourceModule::Load(path, &error);
    ASSERT_TRUE(module) << error.text;
    // A module loaded from a file reports mapped(), unlike one built from bytes.
    EXPECT_TRUE(module->mapped());
    const auto found = module->Find("custom", "yi1");
    ASSERT_TRUE(found);
    EXPECT_EQ(std::string(found->begin(), found->end()), "one");
}

}  // namespace
}  // namespace vantrell::platform
