/*
 * Parses a PE image far enough to reach its resource tree, then looks resources up by string type
 * and name. Load maps a regular file, or reads anything else into a vector; both go through
 * FromImage, which checks the headers, keeps the sections that have file data and locates the
 * tree. The image's owner stays alive in owner_. Find walks the tree's three levels with
 * ReadDirectory, FindNamedEntry and NameEquals, all bounded by the tree's size. MapRva turns the
 * data entry's image address into a span of the file.
 */
#include "platform/resourcemodule.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>

#include "engine/utf8.h"
#include "platform/littleendian.h"

namespace vantrell::platform {

namespace {

// Offsets and sizes from the file are 32-bit; all arithmetic on them is done in
// 64 bits so that no sum of two of them can wrap.
using Offset = std::uint64_t;

// In a directory entry it marks a name held as a string offset, or a subdirectory rather than a
// data entry; the low 31 bits are the offset.
constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr Offset kDosHeaderSize = 64;
constexpr Offset kCoffHeaderSize = 20;
constexpr Offset kSectionHeaderSize = 40;
constexpr Offset kDirectoryHeaderSize = 16;
constexpr Offset kDirectoryEntrySize = 8;
constexpr Offset kDataEntrySize = 16;
constexpr std::uint32_t kResourceDirectoryIndex = 2;

// Written as a subtraction so that offset plus length is never formed: Fits(10, 5, 12) is false,
// and an offset equal to size with length 0 is true.
bool Fits(Offset offset, Offset length, Offset size) { return offset <= size && length <= size - offset; }

std::optional<std::u16string> Utf16FromUtf8(std::string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<CodePoint> decoded = DecodeUtf8At(text, i);
        if (!decoded) return std::nullopt;
        char32_t code = decoded->value;
        // Code points above the BMP become a surrogate pair: 0x1F600 minus 0x10000 is 0xF600,
        // giving 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += decoded->length;
    }
    return out;
}

// Only a to z are folded, e.g. 0x61 to 0x41; other units compare exactly.
char16_t FoldAsciiCase(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

// The error is written only when the caller passed somewhere to put it; the result is always
// empty.
std::optional<ResourceModule> Fail(ModuleLoadError* error, std::uint32_t code, const char* text) {
    if (error) *error = {code, text};
    return std::nullopt;
}

std::optional<ResourceModule> NotAModule(ModuleLoadError* error) {
    return Fail(error, kErrorBadExeFormat, "The file is not a valid Windows module.");
}

}  // namespace

struct ResourceModule::Directory {
    Offset entries = 0;  // offset of the first entry in the resource tree
    std::uint32_t named = 0;
    std::uint32_t total = 0;
};

namespace {

// Closes the descriptor once when it goes out of scope, on every return path of Load; copying is
// deleted so no second close can happen.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

// Unmaps a file mapping when the last module sharing it goes.
std::shared_ptr<const void> MapFile(int descriptor, std::size_t size) {
    // A private read-only mapping; the deleter captures size because munmap needs it. A failed map
    // returns null and Load then falls back to reading.
    void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (address == MAP_FAILED) return nullptr;
    return std::shared_ptr<const void>(
        address, [size](const void* mapping) { ::munmap(const_cast<void*>(mapping), size); });
}

}  // namespace

std::optional<ResourceModule> ResourceModule::Load(const std::filesystem::path& path,
                                                   ModuleLoadError* error) {
    std::error_code ec;
    // The error code is passed, so a failed check does not throw; a directory is reported as
    // denied access rather than as a missing module.
    if (std::filesystem::is_directory(path, ec)) return Fail(error, kErrorAccessDenied, "Access is denied.");
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    const int descriptor = file.get();
    if (descriptor < 0) {
        // Permission errors map to access denied; any other open failure reports the module as not
        // found.
        if (errno == EACCES || errno == EPERM) return Fail(error, kErrorAccessDenied, "Access is denied.");
        return Fail(error, kErrorModNotFound, "The specified module could not be found.");
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return Fail(error, kErrorReadFault, "The module could not be read.");
    const auto size = static_cast<std::uint64_t>(status.st_size);
    // Checked before any mapping or reading, so a file over 256 MiB is refused without touching
    // its content.
    if (size > kMaxFileSize)
        return Fail(error, kErrorNotEnoughMemory, "Not enough memory to load the module.");

    // A regular file is mapped, as the system loader does: the samples are read
    // from disk when played, and the mapping survives the file being replaced.
    if (S_ISREG(status.st_mode) && size > 0) {
        // An empty regular file is not mapped (mmap refuses length 0); it reaches the read loop
        // and then fails the header checks.
        if (auto mapping = MapFile(descriptor, static_cast<std::size_t>(size))) {
            const std::span<const std::uint8_t> image(static_cast<const std::uint8_t*>(mapping.get()),
                                                      static_cast<std::size_t>(size));
            auto module = FromImage(image, std::move(mapping), error);
            if (module) module->mapped_ = true;
            return module;
        }
    }
    // Anything else (a pipe, say) is read to its end.
    std::vector<std::uint8_t> bytes;
    // 64 KiB on the stack per call.
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(descriptor, chunk, sizeof chunk);
        if (got < 0) {
            // A read interrupted by a signal is retried rather than reported.
            if (errno == EINTR) continue;
            return Fail(error, kErrorReadFault, "The module could not be read.");
        }
        if (got == 0) break;
        // Checked before inserting, so the vector never grows past kMaxFileSize.
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxFileSize) {
            return Fail(error, kErrorNotEnoughMemory, "Not enough memory to load the module.");
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return FromBytes(std::move(bytes), error);
}

std::optional<ResourceModule> ResourceModule::FromBytes(std::vector<std::uint8_t> bytes,
                                                        ModuleLoadError* error) {
    // The span points at the vector's heap buffer, which a move of the shared pointer leaves in
    // place, so moving the module keeps spans valid.
    auto owner = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    const std::span<const std::uint8_t> image(*owner);
    return FromImage(image, std::move(owner), error);
}

std::optional<ResourceModule> ResourceModule::FromImage(std::span<const std::uint8_t> file,
                                                        std::shared_ptr<const void> owner,
                                                        ModuleLoadError* error) {
    const Offset size = file.size();

    // At least 64 bytes are required so that the 32-bit offset at 0x3C can be read.
    if (size < kDosHeaderSize || file[0] != 'M' || file[1] != 'Z') return NotAModule(error);
    const Offset pe = ReadU32(file, 0x3C);
    // The 4-byte signature and the 20-byte COFF header after it must both lie in the file.
    if (!Fits(pe, 4 + kCoffHeaderSize, size)) return NotAModule(error);
    if (file[pe] != 'P' || file[pe + 1] != 'E' || file[pe + 2] != 0 || file[pe + 3] != 0)
        return NotAModule(error);

    const Offset coff = pe + 4;
    // In the COFF header the section count sits at +2 and the optional header's size at +16.
    const std::uint16_t section_count = ReadU16(file, coff + 2);
    const Offset optional_size = ReadU16(file, coff + 16);
    const Offset optional = coff + kCoffHeaderSize;
    // At least the two-byte magic of the optional header must be present.
    if (!Fits(optional, optional_size, size) || optional_size < 2) return NotAModule(error);

    // Where the data directory count sits differs between PE32 and PE32+.
    Offset directories = 0;
    // For PE32 (0x10b) the count of data directories is at offset 92 and the directories start at
    // 96; for PE32+ (0x20b) at 108 and 112.
    switch (ReadU16(file, optional)) {
        case 0x10b:
            directories = 96;
            break;
        case 0x20b:
            directories = 112;
            break;
        default:
            return NotAModule(error);
    }
    if (optional_size < directories) return NotAModule(error);
    const std::uint32_t directory_count = ReadU32(file, optional + directories - 4);

    const Offset section_table = optional + optional_size;
    // At most 65535 sections of 40 bytes each, so the product cannot overflow in 64 bits.
    if (!Fits(section_table, section_count * kSectionHeaderSize, size)) return NotAModule(error);

    ResourceModule module;
    module.sections_.reserve(section_count);
    for (Offset i = 0; i < section_count; ++i) {
        const Offset header = section_table + i * kSectionHeaderSize;
        const std::uint32_t virtual_size = ReadU32(file, header + 8);
        const std::uint32_t virtual_address = ReadU32(file, header + 12);
        const std::uint32_t raw_size = ReadU32(file, header + 16);
        const std::uint32_t raw_offset = ReadU32(file, header + 20);
        // A section without file data is left out of sections_, so no image address inside it ever
        // maps to file bytes.
        if (raw_size == 0) continue;
        // The system loader refuses an image whose sections are not all in the file.
        if (!Fits(raw_offset, raw_size, size)) return NotAModule(error);
        // Image bytes past the raw data are zero-filled, not file content, so only
        // the part present in both counts; a zero virtual size means the raw size.
        const std::uint32_t present = virtual_size == 0 ? raw_size : std::min(virtual_size, raw_size);
        module.sections_.push_back({virtual_address, present, raw_offset});
    }

    // Set only once every header check has passed, so a failed parse keeps nothing alive.
    module.owner_ = std::move(owner);
    module.image_ = file;
    // With fewer than three directories, or none found in a section, resources_size_ stays 0 and
    // every Find returns nothing.
    if (directory_count > kResourceDirectoryIndex) {
        // Each data directory is 8 bytes, an address then a size; the resource one is the third,
        // at +16.
        const Offset entry = optional + directories + kResourceDirectoryIndex * 8;
        if (Fits(entry, 8, optional + optional_size)) {
            const std::uint32_t rva = ReadU32(file, entry);
            const std::uint32_t length = ReadU32(file, entry + 4);
            // A tree that runs past its section is cut at the section's end;
            // lookups that need the missing part then find nothing.
            for (const Section& section : module.sections_) {
                // Written as a subtraction so that virtual address plus size is never formed; the
                // first section holding the address wins.
                if (rva < section.virtual_address || rva - section.virtual_address >= section.size) continue;
                const Offset start = rva - section.virtual_address;
                module.resources_offset_ = section.file_offset + start;
                // E.g. a length of 0x3000 starting 0x800 into a 0x2000-byte section is cut to
                // 0x1800.
                module.resources_size_ = std::min<Offset>(length, section.size - start);
                break;
            }
        }
    }
    return module;
}

std::optional<std::span<const std::uint8_t>> ResourceModule::MapRva(Offset rva, Offset length) const {
    for (const Section& section : sections_) {
        if (rva < section.virtual_address) continue;
        const Offset start = rva - section.virtual_address;
        // Unlike the tree, a data range must lie wholly inside one section, otherwise the next
        // section is tried and at last nothing is returned.
        if (!Fits(start, length, section.size)) continue;
        return image_.subspan(section.file_offset + start, length);
    }
    return std::nullopt;
}

std::optional<ResourceModule::Directory> ResourceModule::ReadDirectory(Offset offset) const {
    // Offsets here count from the tree's start, so the tree's size bounds them, not the file's.
    if (!Fits(offset, kDirectoryHeaderSize, resources_size_)) return std::nullopt;
    const auto tree = image_.subspan(resources_offset_, resources_size_);
    Directory directory;
    // At +12 is the count of named entries, at +14 that of numbered ones; the named ones come
    // first, which is why FindNamedEntry scans only them.
    directory.named = ReadU16(tree, offset + 12);
    directory.total = directory.named + ReadU16(tree, offset + 14);
    directory.entries = offset + kDirectoryHeaderSize;
    // At most 131070 entries of 8 bytes, so the product cannot overflow.
    if (!Fits(directory.entries, directory.total * kDirectoryEntrySize, resources_size_)) return std::nullopt;
    return directory;
}

bool ResourceModule::NameEquals(std::uint32_t name_offset, std::u16string_view wanted) const {
    const auto tree = image_.subspan(resources_offset_, resources_size_);
    if (!Fits(name_offset, 2, tree.size())) return false;
    const std::uint16_t length = ReadU16(tree, name_offset);
    // The name is a 16-bit length followed by that many UTF-16 units, with no terminator; unequal
    // lengths never match.
    if (length != wanted.size() || !Fits(name_offset + 2, Offset{length} * 2, tree.size())) return false;
    for (Offset i = 0; i < length; ++i) {
        const auto unit = static_cast<char16_t>(ReadU16(tree, name_offset + 2 + 2 * i));
        if (FoldAsciiCase(unit) != FoldAsciiCase(wanted[i])) return false;
    }
    return true;
}

std::optional<std::uint32_t> ResourceModule::FindNamedEntry(const Directory& directory,
                                                            std::u16string_view name) const {
    const auto tree = image_.subspan(resources_offset_, resources_size_);
    for (Offset i = 0; i < directory.named; ++i) {
        const Offset entry = directory.entries + i * kDirectoryEntrySize;
        const std::uint32_t name_field = ReadU32(tree, entry);
        // Only entries whose name field has the high bit set carry a string name; numbered entries
        // are skipped. The entry's second field is returned as it is, its high bit still telling
        // subdirectory from data.
        if ((name_field & kHighBit) && NameEquals(name_field & ~kHighBit, name))
            return ReadU32(tree, entry + 4);
    }
    return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> ResourceModule::Find(std::string_view type,
                                                                  std::string_view name) const {
    const auto type16 = Utf16FromUtf8(type);
    const auto name16 = Utf16FromUtf8(name);
    // A type or name that is not valid UTF-8, or empty, finds nothing.
    if (!type16 || !name16 || type16->empty() || name16->empty()) return std::nullopt;

    // The tree always has three levels, type, name and language; each step goes
    // down one of them, so a hostile tree that points back up cannot loop.
    const auto types = ReadDirectory(0);
    if (!types) return std::nullopt;
    const auto type_entry = FindNamedEntry(*types, *type16);
    // The type entry must lead to a subdirectory; a data entry at this level finds nothing.
    if (!type_entry || !(*type_entry & kHighBit)) return std::nullopt;

    const auto names = ReadDirectory(*type_entry & ~kHighBit);
    if (!names) return std::nullopt;
    const auto name_entry = FindNamedEntry(*names, *name16);
    if (!name_entry || !(*name_entry & kHighBit)) return std::nullopt;

    // Any language will do: the library holds one version of each sample.
    const auto languages = ReadDirectory(*name_entry & ~kHighBit);
    if (!languages || languages->total == 0) return std::nullopt;
    const auto tree = image_.subspan(resources_offset_, resources_size_);
    // The second field of the first entry, whatever its language; ReadDirectory already checked
    // that all its entries fit.
    const std::uint32_t data_entry = ReadU32(tree, languages->entries + 4);
    // At the language level the entry must point to a 16-byte data entry, not to another
    // directory.
    if ((data_entry & kHighBit) || !Fits(data_entry, kDataEntrySize, tree.size())) return std::nullopt;

    // The data entry holds an image address at +0 and a size at +4, so the resource's bytes are
    // found through the sections, not through the tree.
    return MapRva(ReadU32(tree, data_entry), ReadU32(tree, data_entry + 4));
}

}  // namespace vantrell::platform
