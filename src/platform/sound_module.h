// What the program and its sound module agree on: the module's file, beside
// the program, and the one function it exports (see lazy_sound.h).
#pragma once

#include "platform/sound.h"

namespace vantrell::platform {

inline constexpr char kSoundModuleFile[] = "libvantrell-sound.so";
inline constexpr char kCreateSoundSymbol[] = "vantrell_create_sound";
// Makes the player, already connecting to the sound server, on the window
// thread (its timers and its news of finished sounds live there). The caller
// owns it; it must go before the module does.
using CreateSoundFunction = Sound* (*)();

}  // namespace vantrell::platform
