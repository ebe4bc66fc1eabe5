// Counts the sound server's output devices with libpulse alone. The player
// (Qt Multimedia) is loaded only for the first sound; the start-up device check
// must not pull it in, nor the networking and codec libraries it brings.
#pragma once

#include <chrono>

namespace vantrell::platform {

// The number of output devices (sinks) the sound server has; 0 when no server
// answers within the timeout, or it refuses us.
int CountOutputDevices(std::chrono::milliseconds timeout);

}  // namespace vantrell::platform
