// A test sound: a sine tone as a complete WAVE image.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace vantrell::platform {

// A mono 16-bit tone of the given length, as a complete WAVE image.
inline std::vector<std::uint8_t> Tone(int milliseconds, double hertz = 440.0, double amplitude = 8000.0) {
    constexpr std::uint32_t kRate = 22050;
    const std::uint32_t frames = kRate * static_cast<std::uint32_t>(milliseconds) / 1000;
    const std::uint32_t data_size = frames * 2;
    std::vector<std::uint8_t> b;
    auto put = [&b](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    put(36 + data_size, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4), put(1, 2), put(1, 2), put(kRate, 4), put(kRate * 2, 4), put(2, 2), put(16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put(data_size, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2.0 * M_PI * hertz * i / kRate);
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(value)), 2);
    }
    return b;
}

}  // namespace vantrell::platform
