/*
 * Covers two helpers. TwelveHourTime writes a 24-hour time with zero-padded fields and AM/PM,
 * showing hours 0 and 12 as 12. AutoCloseRequested decides from the argument list whether the
 * clock closes itself.
 */
#include "clock/clocktext.h"

#include <gtest/gtest.h>

namespace vantrell {
namespace {

TEST(TwelveHourTime, UsesTwelveForNoonAndMidnight) {
    EXPECT_EQ(TwelveHourTime(0, 0, 0), "12:00:00 AM");
    EXPECT_EQ(TwelveHourTime(11, 59, 59), "11:59:59 AM");
    EXPECT_EQ(TwelveHourTime(12, 0, 1), "12:00:01 PM");
    EXPECT_EQ(TwelveHourTime(15, 7, 9), "03:07:09 PM");
    EXPECT_EQ(TwelveHourTime(23, 5, 0), "11:05:00 PM");
}

TEST(AutoCloseRequested, LooksAtTheLastFourCharactersInAnyCase) {
    struct Case {
        std::vector<std::string> arguments;
        bool close;
    };
    // Only the last argument counts, by its last four characters in any case. "untrue" closes, but
    // "t","rue" split over two arguments does not.
    const Case cases[] = {{{}, false},
                          {{"true"}, true},
                          {{"TRUE"}, true},
                          {{"--x", "True"}, true},
                          {{"true", "x"}, false},
                          {{"tru"}, false},
                          {{"t", "rue"}, false},
                          {{"untrue"}, true},
                          {{"false"}, false}};
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.arguments) shown += "[" + a + "]";
        EXPECT_EQ(AutoCloseRequested(c.arguments), c.close) << shown;
    }
}

}  // namespace
}  // namespace vantrell
