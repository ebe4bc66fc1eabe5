// Counts the sound server's output devices on a short connection of its own,
// run to the end on the calling thread: the start-up device check needs its
// answer before it can say anything, and the player's connection need not be
// made yet.
#pragma once

#include <chrono>

namespace vantrell::platform {

// The number of output devices (sinks) the sound server has; 0 when no server
// answers within the timeout, or it refuses us.
int CountOutputDevices(std::chrono::milliseconds timeout);

}  // namespace vantrell::platform
