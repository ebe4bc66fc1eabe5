// Feeds arbitrary bytes to the WAVE reader as a voice sample.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/wave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly the input's size, so reading one byte past it is caught.
    const std::vector<std::uint8_t> bytes(data, data + size);
    const auto wave = vantrell::platform::ParseWave(bytes);
    if (!wave) return 0;
    const auto frame = wave->format.BytesPerFrame();
    if (frame == 0 || wave->samples.size() % frame != 0) __builtin_trap();
    if (wave->samples.data() < bytes.data() ||
        wave->samples.data() + wave->samples.size() > bytes.data() + bytes.size())
        __builtin_trap();
    volatile std::uint8_t sink = 0;
    for (std::uint8_t byte : wave->samples) sink = sink + byte;
    (void)wave->DurationUs();
    return 0;
}
