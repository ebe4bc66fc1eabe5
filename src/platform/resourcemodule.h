// Reads named resources out of a Windows resource module (a PE32 or PE32+ DLL)
// without any system loader: the voice library is such a file. The file is
// treated as untrusted; a damaged one loads with an error or finds nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrell::platform {

// Why a module did not load. The numbers are the ones the Windows loader
// reports for the same trouble, so the start-up message reads as users know it.
struct ModuleLoadError {
    std::uint32_t code = 0;
    std::string text;
};

inline constexpr std::uint32_t kErrorAccessDenied = 5;
inline constexpr std::uint32_t kErrorNotEnoughMemory = 8;
inline constexpr std::uint32_t kErrorReadFault = 30;
inline constexpr std::uint32_t kErrorModNotFound = 126;
inline constexpr std::uint32_t kErrorBadExeFormat = 193;

class ResourceModule {
public:
    // Files larger than this are refused rather than loaded.
    static constexpr std::uint64_t kMaxFileSize = 256u * 1024 * 1024;

    static std::optional<ResourceModule> Load(const std::filesystem::path& path,
                                              ModuleLoadError* error = nullptr);
    static std::optional<ResourceModule> FromBytes(std::vector<std::uint8_t> bytes,
                                                   ModuleLoadError* error = nullptr);

    // The bytes of the first language version of the resource with a string
    // type and a string name, both compared without regard to ASCII case. The
    // span points into this module and lives as long as it (a move keeps it valid).
    std::optional<std::span<const std::uint8_t>> Find(std::string_view type, std::string_view name) const;

    // The whole file as loaded; every span Find returns lies inside it.
    std::span<const std::uint8_t> bytes() const { return image_; }

    // Whether Load mapped the file rather than copying it.
    bool mapped() const { return mapped_; }

private:
    struct Section {
        std::uint32_t virtual_address = 0;
        std::uint32_t size = 0;  // bytes present both in the file and in the image
        std::uint32_t file_offset = 0;
    };
    struct Directory;

    ResourceModule() = default;

    // Parses image, whose memory owner keeps alive.
    static std::optional<ResourceModule> FromImage(std::span<const std::uint8_t> image,
                                                   std::shared_ptr<const void> owner, ModuleLoadError* error);

    // A file range for an image range, or nothing when it is not wholly inside one section.
    std::optional<std::span<const std::uint8_t>> MapRva(std::uint64_t rva, std::uint64_t length) const;
    std::optional<Directory> ReadDirectory(std::uint64_t offset) const;
    std::optional<std::uint32_t> FindNamedEntry(const Directory& directory, std::u16string_view name) const;
    bool NameEquals(std::uint32_t name_offset, std::u16string_view wanted) const;

    // The file's bytes: a read-only mapping of it, as the system loader makes,
    // so that only the pages in use take memory, or a copy in a vector.
    std::shared_ptr<const void> owner_;
    std::span<const std::uint8_t> image_;
    bool mapped_ = false;
    std::vector<Section> sections_;
    // The resource tree inside image_; the tree's own offsets count from its start.
    std::uint64_t resources_offset_ = 0;
    std::uint64_t resources_size_ = 0;
};

}  // namespace vantrell::platform
