#include "app/platformchoice.h"

namespace vantrell {

namespace {

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

const char* ChoosePlatform(const PlatformEnvironment& environment) {
    if (IsSet(environment.qtPlatform)) return nullptr;
    if (IsSet(environment.x11Display)) return "xcb";
    // Wayland without XWayland: the Wayland plugin, not an X connection that cannot succeed.
    if (IsSet(environment.waylandDisplay)) return "wayland";
    return nullptr;
}

}  // namespace vantrell
