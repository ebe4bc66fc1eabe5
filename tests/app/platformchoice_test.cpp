// The platform the program asks Qt for, from the environment it starts in.
#include "app/platformchoice.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrell {
namespace {

// Each row gives a case name, the environment handed to ChoosePlatform (in the order the cases
// fill it: a chosen platform, an X display, a Wayland display) and the platform name expected
// back.
struct PlatformCase {
    const char* name;
    PlatformEnvironment environment;
    const char* expected;  // nullptr: Qt's own choice
};

class ChoosePlatformTest : public testing::TestWithParam<PlatformCase> {};

TEST_P(ChoosePlatformTest, ChoosesAsTheSessionAllows) {
    const PlatformCase& row = GetParam();
    const char* chosen = ChoosePlatform(row.environment);
    if (row.expected == nullptr) {
        EXPECT_EQ(chosen, nullptr) << chosen;
    } else {
        // ASSERT stops the test here, so a null result is never turned into a std::string on the
        // next line.
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(std::string(chosen), row.expected);
    }
}

// The table holds these rules: an X display wins over a Wayland one, an empty string counts as
// unset, a Wayland display alone gives "wayland", any chosen platform returns null, and so does
// having neither display. Each name becomes the test's suffix, so the names must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Sessions, ChoosePlatformTest,
    testing::Values(PlatformCase{"WaylandWithXWayland", {nullptr, ":0", "wayland-0"}, "xcb"},
                    PlatformCase{"WaylandWithXWaylandEmptyChoice", {"", ":1", "wayland-1"}, "xcb"},
                    PlatformCase{"X11Session", {nullptr, ":0", nullptr}, "xcb"},
                    PlatformCase{"WaylandOnly", {nullptr, nullptr, "wayland-0"}, "wayland"},
                    PlatformCase{"WaylandOnlyEmptyDisplay", {nullptr, "", "wayland-0"}, "wayland"},
                    PlatformCase{"UserChoseWayland", {"wayland", ":0", "wayland-0"}, nullptr},
                    PlatformCase{"UserChoseOffscreen", {"offscreen", ":0", nullptr}, nullptr},
                    PlatformCase{"NoDisplayAtAll", {nullptr, nullptr, nullptr}, nullptr},
                    PlatformCase{"EmptyDisplays", {nullptr, "", ""}, nullptr}),
    [](const testing::TestParamInfo<PlatformCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrell
