/*
 * Checks the tape's subtotal helpers: spotting subtotal rows by their "St" mark, finding where a
 * subtotal's range begins, adding shown figures under a number locale while skipping subtotals,
 * and writing subtotal text.
 */
#include "calculator/tape.h"

#include <gtest/gtest.h>

namespace vantrell {
namespace {

TEST(Tape, SubtotalRowsAreKnownByTheirMark) {
    EXPECT_TRUE(IsSubtotalText("St1=3000"));
    EXPECT_TRUE(IsSubtotalText("St12=-0.25"));
    EXPECT_FALSE(IsSubtotalText("3,000.00"));
    EXPECT_FALSE(IsSubtotalText("st1=3"));  // the mark is case-sensitive
}

TEST(Tape, SubtotalRangeStartsAtTheNewestEarlierSubtotal) {
    EXPECT_EQ(SubtotalRangeStart({}), 0u);
    EXPECT_EQ(SubtotalRangeStart({"1.00", "2.00"}), 0u);
    // St2=2 sits at index 3, so the range starts on that subtotal itself, not after it.
    EXPECT_EQ(SubtotalRangeStart({"1.00", "St1=1", "2.00", "St2=2", "3.00"}), 3u);
    EXPECT_EQ(SubtotalRangeStart({"1.00", "St1=1"}), 1u);
}

TEST(Tape, SumsAddTheShownFiguresAndSkipSubtotals) {
    const NumberLocale comma;
    EXPECT_DOUBLE_EQ(SumShownFigures({"1,000.00", "2,000.00", "St1=3000", "5.00"}, 0, comma), 3005.0);
    // Starting at 1 leaves out "1,000.00"; St1 is skipped, so only -0.25 counts.
    EXPECT_DOUBLE_EQ(SumShownFigures({"1,000.00", "St1=1000", "-0.25"}, 1, comma), -0.25);
    // Three rows of 1/3 shown with two decimals add up to what the tape shows.
    EXPECT_EQ(FixedText(SumShownFigures({"0.33", "0.33", "0.33"}, 0, comma), 2), "0.99");

    const NumberLocale german{",", "."};
    // Comma as decimal mark and dot for groups: 1234.50 minus 4.50 gives 1230.
    EXPECT_DOUBLE_EQ(SumShownFigures({"1.234,50", "St1=1234,5", "-4,50"}, 0, german), 1230.0);
}

TEST(Tape, SubtotalTextUsesTheGeneralText) {
    // Whole values get no decimal places, unlike the shown figures.
    EXPECT_EQ(SubtotalText(1, 3579, NumberLocale{}), "St1=3579");
    EXPECT_EQ(SubtotalText(2, -0.25, NumberLocale{}), "St2=-0.25");
    EXPECT_EQ(SubtotalText(3, 0, NumberLocale{}), "St3=0");
}

}  // namespace
}  // namespace vantrell
