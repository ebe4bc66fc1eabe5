// The month sheet's arithmetic: where a month's days fall in the 42 cells and
// how the arrows step.
#include "calendar/monthgrid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace vantrell;

namespace {

struct GridCase {
    YearMonth month;
    int firstCell;
    int dayCount;
    int lastCell;
};

class MonthGridTest : public testing::TestWithParam<GridCase> {};

TEST_P(MonthGridTest, DaysFillTheirCells) {
    const GridCase& c = GetParam();
    const MonthGrid grid = GridOf(c.month);
    EXPECT_EQ(grid.firstCell, c.firstCell);
    EXPECT_EQ(grid.dayCount, c.dayCount);
    EXPECT_EQ(grid.CellOf(1), c.firstCell);
    EXPECT_EQ(grid.CellOf(c.dayCount), c.lastCell);
    EXPECT_EQ(grid.CellOf(c.dayCount + 1), -1);
    EXPECT_EQ(grid.CellOf(0), -1);
    // Every cell shows the day whose cell it is, and no other cell shows a day.
    int shown = 0;
    for (int cell = 0; cell < kGridCells; ++cell) {
        const int day = grid.DayAt(cell);
        if (day == 0) continue;
        ++shown;
        EXPECT_EQ(grid.CellOf(day), cell);
    }
    EXPECT_EQ(shown, c.dayCount);
}

INSTANTIATE_TEST_SUITE_P(
    Months, MonthGridTest,
    testing::Values(GridCase{{2023, 1}, 0, 31, 30},    // starts on a Sunday
                    GridCase{{2022, 10}, 6, 31, 36},   // 31 days from a Saturday: the sixth row
                    GridCase{{2015, 2}, 0, 28, 27},    // four full rows and nothing more
                    GridCase{{2024, 2}, 4, 29, 32},    // leap year
                    GridCase{{2023, 2}, 3, 28, 30},    // common year
                    GridCase{{1900, 2}, 4, 28, 31},    // a century that is not a leap year
                    GridCase{{2000, 2}, 2, 29, 30},    // a century that is
                    GridCase{{2002, 12}, 0, 31, 30},   // the sheet of 2002年12月
                    GridCase{{100, 1}, 5, 31, 35},     // the first month the sheet shows
                    GridCase{{9999, 12}, 3, 31, 33}),  // and the last
    [](const testing::TestParamInfo<GridCase>& info) {
        return "m" + std::to_string(info.param.month.year) + "_" + std::to_string(info.param.month.month);
    });

TEST(MonthGridTest, WeekdaysRunFromSunday) {
    EXPECT_EQ(Weekday({2002, 12, 5}), 4);  // a Thursday
    EXPECT_EQ(Weekday({2023, 1, 1}), 0);
    EXPECT_EQ(Weekday({2022, 10, 1}), 6);
}

struct StepCase {
    YearMonth from;
    int delta;
    YearMonth to;
};

class MonthStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(MonthStepTest, ArrowsStepWholeMonths) {
    const StepCase& c = GetParam();
    EXPECT_EQ(AddMonths(c.from, c.delta), c.to);
}

INSTANTIATE_TEST_SUITE_P(Steps, MonthStepTest,
                         testing::Values(StepCase{{2023, 1}, 1, {2023, 2}},   // from 31 January
                                         StepCase{{2023, 3}, -1, {2023, 2}},  // from 31 March
                                         StepCase{{2002, 12}, 1, {2003, 1}},
                                         StepCase{{2003, 1}, -1, {2002, 12}},
                                         StepCase{{2002, 12}, 25, {2005, 1}},
                                         StepCase{{100, 1}, -1, {100, 1}},  // the arrows stop at the ends
                                         StepCase{{9999, 12}, 1, {9999, 12}}),
                         [](const testing::TestParamInfo<StepCase>& info) {
                             return "m" + std::to_string(info.param.from.year) + "_" +
                                    std::to_string(info.param.from.month) + "_by" +
                                    (info.param.delta < 0 ? "minus" : "") +
                                    std::to_string(std::abs(info.param.delta));
                         });

TEST(MonthGridTest, OnlyRealDatesAreValid) {
    EXPECT_TRUE(IsValidDate({2024, 2, 29}));
    EXPECT_FALSE(IsValidDate({2023, 2, 29}));
    EXPECT_FALSE(IsValidDate({2023, 4, 31}));
    EXPECT_FALSE(IsValidDate({2023, 13, 1}));
    EXPECT_FALSE(IsValidDate({2023, 0, 1}));
    EXPECT_FALSE(IsValidDate({2023, 1, 0}));
}

}  // namespace
