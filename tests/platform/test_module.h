// Builds small resource modules in memory, laid out as a linker lays out a
// resource-only DLL, and tells where their fields are so tests can damage them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantrell::platform::testing {

struct TestResource {
    std::string type;  // ASCII
    std::string name;  // ASCII
    std::vector<std::uint8_t> data;
};

enum class PeKind { Pe32, Pe32Plus };

struct TestModule {
    std::vector<std::uint8_t> bytes;
    // File offsets of the fields that hostile cases change.
    std::size_t coff = 0;              // COFF file header
    std::size_t optional = 0;          // optional header
    std::size_t directory_count = 0;   // NumberOfRvaAndSizes
    std::size_t resource_entry = 0;    // data directory entry 2: RVA, size
    std::size_t section = 0;           // the one section header
    std::size_t tree = 0;              // root of the resource tree
    std::size_t first_type_entry = 0;  // root entry of the first type
    std::size_t first_name_dir = 0;    // directory of names under the first type
    std::size_t first_name_entry = 0;  // its entry for the first resource
    std::size_t first_language_dir = 0;
    std::size_t first_data_entry = 0;   // data entry of the first resource
    std::size_t first_type_string = 0;  // the first type's name string
    std::size_t first_data = 0;         // the first resource's bytes
    std::uint32_t section_rva = 0;
};

inline constexpr std::uint32_t kTestSectionRva = 0x1000;

TestModule BuildTestModule(PeKind kind, const std::vector<TestResource>& resources);

void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value);
void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);
std::uint32_t Get32(const std::vector<std::uint8_t>& bytes, std::size_t at);

}  // namespace vantrell::platform::testing
