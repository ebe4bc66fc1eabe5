// Feeds arbitrary bytes to the resource module reader as a voice library file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/resourcemodule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vantrell::platform::ResourceModule;
    const auto module = ResourceModule::FromBytes(std::vector<std::uint8_t>(data, data + size));
    if (!module) return 0;
    const auto file = module->bytes();
    volatile std::uint8_t sink = 0;
    for (const char* name : {"ling2", "YI1", "equal", "start", "error", "x"}) {
        const auto found = module->Find("custom", name);
        if (!found) continue;
        // Touch every byte handed out, so a span past the file is caught by the sanitizer.
        for (std::uint8_t byte : *found) sink = sink + byte;
        if (found->data() < file.data() || found->data() + found->size() > file.data() + file.size())
            __builtin_trap();
    }
    return 0;
}
