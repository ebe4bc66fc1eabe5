/*
 * Builds a PE image with one ".rsrc" section whose raw data is a three-level resource tree of
 * type, name and language, each resource having a single language. Resources are grouped by type
 * in the order of first sight, the offset of every part of the tree is worked out in the order a
 * linker writes it, and then headers and tree are written into a zero-filled buffer. The
 * TestModule returned carries those bytes and the file offsets of the fields tests damage. Put16,
 * Put32 and Get32 work little-endian through vector::at, so an access past the end throws
 * std::out_of_range.
 */
#include "test_module.h"

#include <algorithm>

namespace vantrell::platform::testing {

namespace {

// Rounds up to a multiple of alignment: AlignUp(13, 8) = 20 / 8 * 8 = 16, and an aligned value
// stays the same.
std::size_t AlignUp(std::size_t value, std::size_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

struct TypeGroup {
    std::string type;
    // Offsets are computed for every resource, in input order, while a group lists the resources
    // of one type.
    std::vector<std::size_t> members;  // indexes into the resources
};

}  // namespace

// Low byte first.
void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
    bytes.at(at) = static_cast<std::uint8_t>(value);
    bytes.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t Get32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes.at(at + i)) << (8 * i);
    return value;
}

TestModule BuildTestModule(PeKind kind, const std::vector<TestResource>& resources) {
    std::vector<TypeGroup> groups;
    // For SampleResources this gives "custom" with members 0, 1, 3 and "other" with member 2.
    for (std::size_t i = 0; i < resources.size(); ++i) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const TypeGroup& g) { return g.type == resources[i].type; });
        if (group == groups.end()) group = groups.insert(groups.end(), {resources[i].type, {}});
        group->members.push_back(i);
    }

    // The tree in the order a linker writes it: directories, data entries, strings, data.
    std::size_t at = 16 + 8 * groups.size();
    std::vector<std::size_t> name_dirs;
    for (const TypeGroup& group : groups) {
        name_dirs.push_back(at);
        at += 16 + 8 * group.members.size();
    }
    std::vector<std::size_t> language_dirs(resources.size());
    // A language directory is 24 bytes, a header plus its one entry.
    for (std::size_t i = 0; i < resources.size(); ++i, at += 24) language_dirs[i] = at;
    std::vector<std::size_t> data_entries(resources.size());
    // Each data entry takes 16 bytes, of which the RVA and size are written.
    for (std::size_t i = 0; i < resources.size(); ++i, at += 16) data_entries[i] = at;
    std::vector<std::size_t> type_strings;
    for (const TypeGroup& group : groups) {
        type_strings.push_back(at);
        // A string is a 16-bit length and that many 16-bit characters, with no terminator and no
        // alignment.
        at += 2 + 2 * group.type.size();
    }
    std::vector<std::size_t> name_strings(resources.size());
    for (std::size_t i = 0; i < resources.size(); ++i) {
        name_strings[i] = at;
        at += 2 + 2 * resources[i].name.size();
    }
    std::vector<std::size_t> data(resources.size());
    for (std::size_t i = 0; i < resources.size(); ++i) {
        // Only the sample bytes are aligned to 8, so padding of up to 7 zero bytes may come before
        // each.
        at = AlignUp(at, 8);
        data[i] = at;
        at += resources[i].data.size();
    }
    const std::size_t tree_size = at;

    TestModule module;
    const bool plus = kind == PeKind::Pe32Plus;
    // directories is where the data directories begin in the optional header, 96 for PE32 and 112
    // for PE32+; sixteen 8-byte entries follow, and the count field just before them is
    // NumberOfRvaAndSizes.
    const std::size_t directories = plus ? 112 : 96;
    const std::size_t optional_size = directories + 16 * 8;
    // The PE signature sits right after the 64-byte DOS header; its 4 bytes precede the 20-byte
    // COFF header, which precedes the optional header.
    const std::size_t pe = 0x40;
    module.coff = pe + 4;
    module.optional = module.coff + 20;
    module.directory_count = module.optional + directories - 4;
    // The resource directory is data directory 2, 16 bytes in.
    module.resource_entry = module.optional + directories + 2 * 8;
    module.section = module.optional + optional_size;
    // The section header is 40 bytes; the tree starts at the next 0x200 boundary, offset 512 in
    // both layouts.
    module.tree = AlignUp(module.section + 40, 0x200);
    module.section_rva = kTestSectionRva;

    auto& b = module.bytes;
    // The zero fill supplies the signature's two zero bytes and every field left unwritten.
    b.assign(module.tree + AlignUp(tree_size, 0x200), 0);
    b[0] = 'M', b[1] = 'Z';
    Put32(b, 0x3C, pe);
    b[pe] = 'P', b[pe + 1] = 'E';
    Put16(b, module.coff, plus ? 0x8664 : 0x14c);
    Put16(b, module.coff + 2, 1);
    Put16(b, module.coff + 16, static_cast<std::uint16_t>(optional_size));
    Put16(b, module.coff + 18, 0x2102);
    Put16(b, module.optional, plus ? 0x20b : 0x10b);
    Put32(b, module.directory_count, 16);
    // The directory's RVA equals the section's, so the tree begins at the section's start, and its
    // size is the exact tree size.
    Put32(b, module.resource_entry, kTestSectionRva);
    Put32(b, module.resource_entry + 4, static_cast<std::uint32_t>(tree_size));
    const char name[] = ".rsrc";
    std::copy(name, name + 5, b.begin() + module.section);
    Put32(b, module.section + 8, static_cast<std::uint32_t>(tree_size));
    Put32(b, module.section + 12, kTestSectionRva);
    // The raw size is rounded to 0x200 and reaches the end of the file, while the virtual size at
    // +8 stays the exact tree size.
    Put32(b, module.section + 16, static_cast<std::uint32_t>(AlignUp(tree_size, 0x200)));
    Put32(b, module.section + 20, static_cast<std::uint32_t>(module.tree));

    const std::size_t t = module.tree;
    auto put_string = [&](std::size_t offset, const std::string& text) {
        Put16(b, t + offset, static_cast<std::uint16_t>(text.size()));
        // Each ASCII character becomes one 16-bit unit.
        for (std::size_t i = 0; i < text.size(); ++i) Put16(b, t + offset + 2 + 2 * i, text[i]);
    };
    Put16(b, t + 12, static_cast<std::uint16_t>(groups.size()));
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Root entries: the high bit marks the name as a string offset and the target as a
        // subdirectory, both relative to the tree start.
        Put32(b, t + 16 + 8 * g, 0x80000000u | static_cast<std::uint32_t>(type_strings[g]));
        Put32(b, t + 20 + 8 * g, 0x80000000u | static_cast<std::uint32_t>(name_dirs[g]));
        put_string(type_strings[g], groups[g].type);
        Put16(b, t + name_dirs[g] + 12, static_cast<std::uint16_t>(groups[g].members.size()));
        for (std::size_t m = 0; m < groups[g].members.size(); ++m) {
            const std::size_t r = groups[g].members[m];
            const std::size_t entry = t + name_dirs[g] + 16 + 8 * m;
            Put32(b, entry, 0x80000000u | static_cast<std::uint32_t>(name_strings[r]));
            Put32(b, entry + 4, 0x80000000u | static_cast<std::uint32_t>(language_dirs[r]));
        }
    }
    for (std::size_t r = 0; r < resources.size(); ++r) {
        put_string(name_strings[r], resources[r].name);
        // One entry whose ID is 0x0409, pointing at the data entry with the high bit clear, which
        // marks a leaf.
        Put16(b, t + language_dirs[r] + 14, 1);
        Put32(b, t + language_dirs[r] + 16, 0x0409);
        Put32(b, t + language_dirs[r] + 20, static_cast<std::uint32_t>(data_entries[r]));
        // A data entry holds an RVA, not a tree offset, so the section RVA is added.
        Put32(b, t + data_entries[r], kTestSectionRva + static_cast<std::uint32_t>(data[r]));
        Put32(b, t + data_entries[r] + 4, static_cast<std::uint32_t>(resources[r].data.size()));
        std::copy(resources[r].data.begin(), resources[r].data.end(), b.begin() + t + data[r]);
    }

    // The first_* offsets stay 0 when there is nothing of that kind.
    if (!groups.empty()) {
        module.first_type_entry = t + 16;
        module.first_name_dir = t + name_dirs[0];
        module.first_name_entry = t + name_dirs[0] + 16;
        module.first_type_string = t + type_strings[0];
    }
    if (!resources.empty()) {
        module.first_language_dir = t + language_dirs[0];
        module.first_data_entry = t + data_entries[0];
        module.first_data = t + data[0];
    }
    return module;
}

}  // namespace vantrell::platform::testing
