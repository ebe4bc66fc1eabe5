// Which Qt platform plugin the program asks for, read from the environment it starts in.
#pragma once

namespace vantrell {

struct PlatformEnvironment {
    const char* qtPlatform = nullptr;      // QT_QPA_PLATFORM: the user's own choice
    const char* x11Display = nullptr;      // DISPLAY: an X server, XWayland included
    const char* waylandDisplay = nullptr;  // WAYLAND_DISPLAY
};

// The plugin to ask for, or nullptr to leave the choice to Qt. An X server is
// preferred even inside a Wayland session: a native Wayland window cannot
// place itself, stay above the others or be put at the top of the screen, and
// the borderless face, the mini window and the windows placed beside the main
// one depend on that. The user's QT_QPA_PLATFORM always wins.
const char* ChoosePlatform(const PlatformEnvironment& environment);

}  // namespace vantrell
