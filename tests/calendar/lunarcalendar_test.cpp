// The lunar calendar: every day of 1901..2049 against an independent
// astronomical reckoning, the names and festivals, and the panel's text.
#include "calendar/lunarcalendar.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace vantrell;

namespace {

// Builds a gtest parameter name such as d2023_2_29, using only letters, digits and underscores.
std::string DateName(const CivilDate& date) {
    return "d" + std::to_string(date.year) + "_" + std::to_string(date.month) + "_" +
           std::to_string(date.day);
}

// EXPECT rather than ASSERT records a failed conversion with its date. The caller keeps going with
// a default LunarDate.
LunarDate Lunar(const CivilDate& date) {
    const LunarResult result = ToLunar(date);
    EXPECT_TRUE(std::holds_alternative<LunarDate>(result))
        << date.year << '-' << date.month << '-' << date.day;
    return std::holds_alternative<LunarDate>(result) ? std::get<LunarDate>(result) : LunarDate{};
}

// Steps one Gregorian day, rolling the day into the month and the month into the year by
// DaysInMonth. For example, 31 December 2049 becomes 1 January 2050.
CivilDate NextDay(CivilDate date) {
    if (++date.day > DaysInMonth(date.year, date.month)) {
        date.day = 1;
        if (++date.month > 12) {
            date.month = 1;
            ++date.year;
        }
    }
    return date;
}

// Each line: YYYYMMDD lunarYear month leap day 干支生肖 [solar term].
TEST(LunarGoldenTest, EveryDayMatchesTheAstronomicalReckoning) {
    std::ifstream golden(LUNAR_GOLDEN);
    ASSERT_TRUE(golden) << LUNAR_GOLDEN;
    CivilDate expectedDate{1901, 1, 1};
    int lines = 0;
    int mismatches = 0;
    std::string line;
    // On days without a solar term the last field is missing and term stays empty, so SolarTermOn
    // must then return an empty string.
    while (std::getline(golden, line)) {
        std::istringstream fields(line);
        std::string dateText, yearSign, term;
        int year = 0, month = 0, leap = 0, day = 0;
        fields >> dateText >> year >> month >> leap >> day >> yearSign >> term;
        ASSERT_EQ(dateText.size(), 8u) << line;
        const CivilDate date{std::stoi(dateText.substr(0, 4)), std::stoi(dateText.substr(4, 2)),
                             std::stoi(dateText.substr(6, 2))};
        // Each line must hold exactly the day after the previous line, starting at 1 January 1901.
        ASSERT_EQ(date, expectedDate) << "the file skips or repeats a day at " << line;
        expectedDate = NextDay(date);
        ++lines;

        const LunarDate lunar = Lunar(date);
        const std::string actual = std::to_string(lunar.year) + ' ' + std::to_string(lunar.month) + ' ' +
                                   (lunar.leap ? '1' : '0') + ' ' + std::to_string(lunar.day) + ' ' +
                                   lunar.ganzhi + lunar.zodiac;
        const std::string expected = std::to_string(year) + ' ' + std::to_string(month) + ' ' +
                                     std::to_string(leap) + ' ' + std::to_string(day) + ' ' + yearSign;
        const std::string actualTerm = SolarTermOn(date);
        if (actual != expected || actualTerm != term) {
            // Every mismatch is counted, but only the first ten are reported, so a wholly wrong
            // table does not flood the output.
            if (++mismatches <= 10) {
                ADD_FAILURE() << dateText << ": computed " << actual << ' ' << actualTerm << ", expected "
                              << expected << ' ' << term;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    // 149 years of 365 days plus 37 leap days (1904 to 2048) make 54385 + 37 = 54422 lines.
    EXPECT_EQ(lines, 54422);  // 1901-01-01 .. 2049-12-31
    // After the last line, expectedDate has stepped past 31 December 2049, which shows the file
    // reaches the end of the range.
    EXPECT_EQ(expectedDate, (CivilDate{2050, 1, 1}));
}

TEST(LunarCalendarTest, MonthLengthsAndDaysAgree) {
    // A month's days run 1..its length and the next day starts a month again.
    CivilDate date{1901, 1, 1};
    LunarDate previous = Lunar(date);
    for (date = NextDay(date); date.year <= kLunarLastGregorianYear; date = NextDay(date)) {
        const LunarDate lunar = Lunar(date);
        // Every lunar month must have 29 or 30 days. A day 1 must follow the last day of the
        // previous month; any other day must be one more than the day before.
        ASSERT_TRUE(lunar.monthDays == 29 || lunar.monthDays == 30);
        if (lunar.day == 1) {
            ASSERT_EQ(previous.day, previous.monthDays) << date.year << '-' << date.month << '-' << date.day;
        } else {
            ASSERT_EQ(lunar.day, previous.day + 1);
        }
        previous = lunar;
    }
}

struct RangeCase {
    CivilDate date;
    LunarError error;
};

class LunarRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(LunarRangeTest, RefusesWhatItCannotConvert) {
    const RangeCase& c = GetParam();
    const LunarResult result = ToLunar(c.date);
    ASSERT_TRUE(std::holds_alternative<LunarError>(result));
    EXPECT_EQ(std::get<LunarError>(result), c.error);
}

// Year 100 is a real date but lies outside the lunar range, so it gives OutOfRange. Impossible
// dates give NotADate.
INSTANTIATE_TEST_SUITE_P(Edges, LunarRangeTest,
                         testing::Values(RangeCase{{1900, 12, 31}, LunarError::OutOfRange},
                                         RangeCase{{2050, 1, 1}, LunarError::OutOfRange},
                                         RangeCase{{100, 1, 1}, LunarError::OutOfRange},
                                         RangeCase{{2023, 2, 29}, LunarError::NotADate},
                                         RangeCase{{2023, 13, 1}, LunarError::NotADate},
                                         RangeCase{{2023, 4, 0}, LunarError::NotADate}),
                         [](const testing::TestParamInfo<RangeCase>& info) {
                             return DateName(info.param.date);
                         });

TEST(LunarCalendarTest, NamesMonthsAndDays) {
    EXPECT_EQ(LunarMonthName(1, false), "正月");
    EXPECT_EQ(LunarMonthName(2, true), "闰二月");
    EXPECT_EQ(LunarMonthName(11, false), "冬月");
    EXPECT_EQ(LunarMonthName(12, false), "腊月");
    // Month 13, day 0 and day 31 have no name and yield empty strings.
    EXPECT_EQ(LunarMonthName(13, false), "");
    const std::pair<int, const char*> days[] = {{1, "初一"},  {10, "初十"}, {11, "十一"}, {19, "十九"},
                                                {20, "二十"}, {21, "廿一"}, {29, "廿九"}, {30, "三十"},
                                                {0, ""},      {31, ""}};
    for (const auto& [day, name] : days) EXPECT_EQ(LunarDayName(day), name) << day;
}

struct PanelCase {
    CivilDate date;
    const char* caption;
};

class LunarPanelTest : public testing::TestWithParam<PanelCase> {};

// LunarPanelCaption joins its lines with \r\n, while the window's label shows them with \n.
// Festival and solar-term names follow the third line's day name after spaces. An out-of-range
// date gives the message alone.
TEST_P(LunarPanelTest, ShowsThreeLines) { EXPECT_EQ(LunarPanelCaption(GetParam().date), GetParam().caption); }

INSTANTIATE_TEST_SUITE_P(
    Days, LunarPanelTest,
    testing::Values(PanelCase{{2002, 12, 5}, " 农历  (壬午)年\r\n2002年11月02日\r\n马年 冬月 初二"},
                    // 1901 begins in lunar 1900
                    PanelCase{{1901, 1, 1}, " 农历  (庚子)年\r\n1900年11月11日\r\n鼠年 冬月 十一"},
                    PanelCase{{1901, 2, 19}, " 农历  (辛丑)年\r\n1901年01月01日\r\n牛年 正月 初一 春节 雨水"},
                    PanelCase{{2023, 3, 22}, " 农历  (癸卯)年\r\n2023年02月01日\r\n兔年 闰二月 初一"},
                    // 除夕 on a 腊月 of 29 days
                    PanelCase{{2025, 1, 28}, " 农历  (甲辰)年\r\n2024年12月29日\r\n龙年 腊月 廿九 除夕"},
                    PanelCase{{2024, 9, 17}, " 农历  (甲辰)年\r\n2024年08月15日\r\n龙年 八月 十五 中秋"},
                    PanelCase{{2024, 12, 21}, " 农历  (甲辰)年\r\n2024年11月21日\r\n龙年 冬月 廿一 冬至"},
                    // the leap 冬月 of 2033
                    PanelCase{{2033, 12, 22}, " 农历  (癸丑)年\r\n2033年11月01日\r\n牛年 闰冬月 初一"},
                    PanelCase{{2049, 12, 31}, " 农历  (己巳)年\r\n2049年12月07日\r\n蛇年 腊月 初七"},
                    PanelCase{{1900, 12, 31}, "农历转换超限.(1901-2049)"},
                    PanelCase{{2050, 1, 1}, "农历转换超限.(1901-2049)"}),
    [](const testing::TestParamInfo<PanelCase>& info) { return DateName(info.param.date); });

TEST(LunarCalendarTest, FestivalsFollowOrdinaryMonthsOnly) {
    // A default LunarDate is changed field by field, so only month, day, monthDays and leap decide
    // the festival.
    LunarDate lunar;
    lunar.month = 5;
    lunar.day = 5;
    lunar.monthDays = 29;
    EXPECT_EQ(TraditionalFestival(lunar), "端午");
    lunar.leap = true;  // a leap fifth month has no 端午
    EXPECT_EQ(TraditionalFestival(lunar), "");
    lunar = LunarDate{};
    lunar.month = 12;
    lunar.day = 29;
    lunar.monthDays = 30;  // the 29th of a long 腊月 is not yet New Year's Eve
    EXPECT_EQ(TraditionalFestival(lunar), "");
}

}  // namespace
