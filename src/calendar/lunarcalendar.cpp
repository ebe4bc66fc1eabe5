/*
 * Converts Gregorian dates into Chinese lunar dates and builds the text of the calendar's lunar
 * panel. ToLunar finds the lunar year that holds a day by comparing day numbers with each table
 * row's start and length. MonthAndDay then walks that year's months, leap month included, to find
 * the month and day; the sexagenary name and the zodiac animal come from the lunar year alone.
 * Solar terms are looked up separately from the Gregorian date in a per-year digit table.
 * LunarPanelCaption joins these into three lines separated by CR LF, or returns the error text
 * when the date cannot be converted.
 */
#include "calendar/lunarcalendar.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace vantrell {

namespace {

// One lunar year: the day after 1 January its 正月 begins on, which of its
// twelve ordinary months have 30 days (bit n-1 for month n), and its leap
// month (0 for none; it follows the month of the same number) with its length.
// Written from the dates of an independent lunar calendar and checked day by
// day against an astronomical reckoning (tests/calendar/lunar_golden.txt):
// new moons and major solar terms dated in Beijing time (UTC+8), the month
// without a major term being the leap month. Years 1912-1928 were reckoned in
// Beijing's local mean time, which puts the new moons just after midnight UTC+8
// of 1914-11-18, 1916-02-04 and 1920-11-11 on the day before, as printed then.
struct LunarYearRow {
    // Added to the day number of 1 January of the row's year to give 正月初一; an offset of 30 puts it
    // on 31 January.
    std::uint8_t newYearOffset;
    // A set bit n-1 gives month n 30 days and a clear one gives it 29; only the low twelve bits
    // are read.
    std::uint16_t longMonths;
    // The leap month's number, 1 to 12, or 0 for none; MonthAndDay places the leap month right
    // after the ordinary month of that number.
    std::uint8_t leapMonth;
    // 1 when the leap month has 30 days, 0 for 29; it is counted only when leapMonth is not 0.
    std::uint8_t leapLong;
};

// Row i describes lunar year 1900 + i; the search in ToLunar also reads the row of the year before
// a date's own year.
constexpr int kFirstLunarYear = 1900;
constexpr LunarYearRow kLunarYears[] = {
    {30, 0xbd2, 8, 0},   // 1900
    {49, 0x752, 0, 0},   // 1901
    {38, 0xea5, 0, 0},   // 1902
    {28, 0xb2a, 5, 0},   // 1903
    {46, 0x64b, 0, 0},   // 1904
    {34, 0xa9b, 0, 0},   // 1905
    {24, 0xaa6, 4, 1},   // 1906
    {43, 0x56a, 0, 0},   // 1907
    {32, 0xb59, 0, 0},   // 1908
    {21, 0xbaa, 2, 0},   // 1909
    {40, 0x752, 0, 0},   // 1910
    {29, 0xda5, 6, 0},   // 1911
    {48, 0xb25, 0, 0},   // 1912
    {36, 0xa4b, 0, 0},   // 1913
    {25, 0xa4b, 5, 1},   // 1914
    {44, 0x2ad, 0, 0},   // 1915
    {33, 0x56b, 0, 0},   // 1916
    {22, 0x5b5, 2, 0},   // 1917
    {41, 0xda9, 0, 0},   // 1918
    {31, 0xe92, 7, 1},   // 1919
    {50, 0xe92, 0, 0},   // 1920
    {38, 0xd25, 0, 0},   // 1921
    {27, 0xd2d, 5, 0},   // 1922
    {46, 0xa56, 0, 0},   // 1923
    {35, 0x2b6, 0, 0},   // 1924
    {23, 0xad5, 4, 1},   // 1925
    {43, 0x6d4, 0, 0},   // 1926
    {32, 0xea9, 0, 0},   // 1927
    {22, 0xf4a, 2, 0},   // 1928
    {40, 0xe92, 0, 0},   // 1929
    {29, 0x6a6, 6, 0},   // 1930
    {47, 0x52b, 0, 0},   // 1931
    {36, 0xa57, 0, 0},   // 1932
    {25, 0x956, 5, 1},   // 1933
    {44, 0xb5a, 0, 0},   // 1934
    {34, 0x6d4, 0, 0},   // 1935
    {23, 0x761, 3, 1},   // 1936
    {41, 0x749, 0, 0},   // 1937
    {30, 0xb13, 7, 1},   // 1938
    {49, 0xa93, 0, 0},   // 1939
    {38, 0x52b, 0, 0},   // 1940
    {26, 0x51b, 6, 1},   // 1941
    {45, 0xaad, 0, 0},   // 1942
    {35, 0x56a, 0, 0},   // 1943
    {24, 0xda5, 4, 1},   // 1944
    {43, 0xba4, 0, 0},   // 1945
    {32, 0xb49, 0, 0},   // 1946
    {21, 0xd4b, 2, 0},   // 1947
    {40, 0xa95, 0, 0},   // 1948
    {28, 0xaad, 7, 0},   // 1949
    {47, 0x536, 0, 0},   // 1950
    {36, 0xaad, 0, 0},   // 1951
    {26, 0xaca, 5, 1},   // 1952
    {44, 0x5b2, 0, 0},   // 1953
    {33, 0xda5, 0, 0},   // 1954
    {23, 0xea2, 3, 1},   // 1955
    {42, 0xd4a, 0, 0},   // 1956
    {30, 0x595, 8, 0},   // 1957
    {48, 0xa97, 0, 0},   // 1958
    {38, 0x556, 0, 0},   // 1959
    {27, 0x575, 6, 0},   // 1960
    {45, 0xad5, 0, 0},   // 1961
    {35, 0x6d2, 0, 0},   // 1962
    {24, 0x755, 4, 0},   // 1963
    {43, 0xea5, 0, 0},   // 1964
    {32, 0x64a, 0, 0},   // 1965
    {20, 0x64f, 3, 0},   // 1966
    {39, 0xa9b, 0, 0},   // 1967
    {29, 0xada, 7, 0},   // 1968
    {47, 0x56a, 0, 0},   // 1969
    {36, 0xb69, 0, 0},   // 1970
    {26, 0xbb2, 5, 0},   // 1971
    {45, 0xb52, 0, 0},   // 1972
    {33, 0xb25, 0, 0},   // 1973
    {22, 0xb2b, 4, 0},   // 1974
    {41, 0xa4b, 0, 0},   // 1975
    {30, 0xaab, 8, 0},   // 1976
    {48, 0x2ad, 0, 0},   // 1977
    {37, 0x56d, 0, 0},   // 1978
    {27, 0x5a9, 6, 1},   // 1979
    {46, 0xda9, 0, 0},   // 1980
    {35, 0xd92, 0, 0},   // 1981
    {24, 0xe95, 4, 0},   // 1982
    {43, 0xd25, 0, 0},   // 1983
    {32, 0xe4d, 10, 0},  // 1984
    {50, 0xa56, 0, 0},   // 1985
    {39, 0x2b6, 0, 0},   // 1986
    {28, 0x2f5, 6, 0},   // 1987
    {47, 0x6d5, 0, 0},   // 1988
    {36, 0xea9, 0, 0},   // 1989
    {26, 0xf52, 5, 0},   // 1990
    {45, 0xe92, 0, 0},   // 1991
    {34, 0xd26, 0, 0},   // 1992
    {22, 0x52e, 3, 0},   // 1993
    {40, 0xa57, 0, 0},   // 1994
    {30, 0xad6, 8, 0},   // 1995
    {49, 0x35a, 0, 0},   // 1996
    {37, 0x6d5, 0, 0},   // 1997
    {27, 0xb69, 5, 0},   // 1998
    {46, 0x749, 0, 0},   // 1999
    {35, 0x693, 0, 0},   // 2000
    {23, 0xa9b, 4, 0},   // 2001
    {42, 0x52b, 0, 0},   // 2002
    {31, 0xa5b, 0, 0},   // 2003
    {21, 0xaae, 2, 0},   // 2004
    {39, 0x56a, 0, 0},   // 2005
    {28, 0xdd5, 7, 0},   // 2006
    {48, 0xba4, 0, 0},   // 2007
    {37, 0xb49, 0, 0},   // 2008
    {25, 0xd53, 5, 0},   // 2009
    {44, 0xa95, 0, 0},   // 2010
    {33, 0x52d, 0, 0},   // 2011
    {22, 0x55d, 4, 0},   // 2012
    {40, 0xab5, 0, 0},   // 2013
    {30, 0xbaa, 9, 0},   // 2014
    {49, 0x5d2, 0, 0},   // 2015
    {38, 0xda5, 0, 0},   // 2016
    {27, 0xe8a, 6, 1},   // 2017
    {46, 0xd4a, 0, 0},   // 2018
    {35, 0xc95, 0, 0},   // 2019
    {24, 0xa9e, 4, 0},   // 2020
    {42, 0x556, 0, 0},   // 2021
    {31, 0xab5, 0, 0},   // 2022
    {21, 0xada, 2, 0},   // 2023
    {40, 0x6d2, 0, 0},   // 2024
    {28, 0x765, 6, 0},   // 2025
    {47, 0x725, 0, 0},   // 2026
    {36, 0x64b, 0, 0},   // 2027
    {25, 0x657, 5, 0},   // 2028
    {43, 0xcab, 0, 0},   // 2029
    {33, 0x55a, 0, 0},   // 2030
    {22, 0x56e, 3, 0},   // 2031
    {41, 0xb69, 0, 0},   // 2032
    {30, 0xf52, 11, 0},  // 2033
    {49, 0xb52, 0, 0},   // 2034
    {38, 0xb25, 0, 0},   // 2035
    {27, 0xd0b, 6, 1},   // 2036
    {45, 0xa4b, 0, 0},   // 2037
    {34, 0x4ab, 0, 0},   // 2038
    {23, 0x2bb, 5, 0},   // 2039
    {42, 0x5ad, 0, 0},   // 2040
    {31, 0xb6a, 0, 0},   // 2041
    {21, 0xdaa, 2, 0},   // 2042
    {40, 0xd92, 0, 0},   // 2043
    {29, 0xea5, 7, 0},   // 2044
    {47, 0xd25, 0, 0},   // 2045
    {36, 0xa55, 0, 0},   // 2046
    {25, 0xa4d, 5, 1},   // 2047
    {44, 0x4b6, 0, 0},   // 2048
    {32, 0x5b5, 0, 0},   // 2049
};
constexpr int kLunarYearCount = static_cast<int>(std::size(kLunarYears));

// The 24 solar terms of each Gregorian year from 小寒 on, two to a month: each
// digit is the term's day of the month above the earliest day it takes.
constexpr const char* kTermNames[24] = {"小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨",
                                        "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑",
                                        "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};
// Term t falls on kTermEarliestDay[t] plus digit t of the year's string, and terms 2m and 2m+1
// fall in month m+1. Example: an earliest day of 5 and a digit '1' put 小寒 on 6 January.
constexpr std::uint8_t kTermEarliestDay[24] = {5, 19, 3, 18, 5, 20, 4, 19, 5, 20, 5, 20,
                                               6, 22, 7, 22, 7, 22, 7, 23, 7, 21, 6, 21};
constexpr const char* kTermDays[] = {
    "121111121212211212211221",  // 1901
    "122111221222221212211222",  // 1902
    "122222222222222222211222",  // 1903
    "222211111112111111211211",  // 1904
    "121111121212211212211221",  // 1905
    "122111221212221212211222",  // 1906
    "122222222222222222211222",  // 1907
    "222211111112111111211211",  // 1908
    "121111121212211212211221",  // 1909
    "122111221212221212211222",  // 1910
    "122222222222222222211222",  // 1911
    "122211111112111111111111",  // 1912
    "111111121212211211211221",  // 1913
    "121111121212221212211222",  // 1914
    "122212221222221222211222",  // 1915
    "122211111112111111111111",  // 1916
    "111111121112211211211211",  // 1917
    "121111121212221212211221",  // 1918
    "122212221222221222211222",  // 1919
    "122211111112111111111111",  // 1920
    "111111111112211211211211",  // 1921
    "121111121212221212211221",  // 1922
    "122111221222221222211222",  // 1923
    "122211111112111111111111",  // 1924
    "111111111112211211211211",  // 1925
    "121111121212211212211221",  // 1926
    "122111221222221212211222",  // 1927
    "122211111111111111100111",  // 1928
    "111111111112111111211211",  // 1929
    "121111121212211212211221",  // 1930
    "122111221222221212211222",  // 1931
    "122211111111111111100111",  // 1932
    "111111111112111111211211",  // 1933
    "121111121212211212211221",  // 1934
    "122111221212221212211222",  // 1935
    "122211111111111111100111",  // 1936
    "111111111112111111211211",  // 1937
    "121111121212211212211221",  // 1938
    "122111221212221212211222",  // 1939
    "122211111111111111100111",  // 1940
    "111111111112111111211211",  // 1941
    "121111121212211212211221",  // 1942
    "122111221212221212211222",  // 1943
    "122211110111111111100111",  // 1944
    "111111111112111111111111",  // 1945
    "111111121212211211211221",  // 1946
    "121111121212221212211222",  // 1947
    "122201110111110111100111",  // 1948
    "011111111112111111111111",  // 1949
    "111111111112211211211221",  // 1950
    "121111121212221212211222",  // 1951
    "122201110111110111100111",  // 1952
    "011111111112111111111111",  // 1953
    "111111111112211211211211",  // 1954
    "121111121212211212211221",  // 1955
    "122200110111110111100111",  // 1956
    "011111111112111111111111",  // 1957
    "111111111112111111211211",  // 1958
    "121111121212211212211221",  // 1959
    "122100110111110101100111",  // 1960
    "011111111111111111100111",  // 1961
    "111111111112111111211211",  // 1962
    "121111121212211212211221",  // 1963
    "122100110111110101100111",  // 1964
    "011111111111111111100111",  // 1965
    "111111111112111111211211",  // 1966
    "121111121212211212211221",  // 1967
    "122100110101110101100111",  // 1968
    "011111111111111111100111",  // 1969
    "111111111112111111211211",  // 1970
    "121111121212211212211221",  // 1971
    "122100110101110101100111",  // 1972
    "011111110111111111100111",  // 1973
    "111111111112111111211211",  // 1974
    "121111121212211211211221",  // 1975
    "122100010101110101100111",  // 1976
    "011111110111110111100111",  // 1977
    "111111111112111111111211",  // 1978
    "111111121112211211211221",  // 1979
    "122100010101110101100111",  // 1980
    "011111110111110111100111",  // 1981
    "111111111112111111111111",  // 1982
    "111111111112211211211221",  // 1983
    "121100010101100101100111",  // 1984
    "011101110111110111100111",  // 1985
    "011111111112111111111111",  // 1986
    "111111111112111211211211",  // 1987
    "121100010101100101100110",  // 1988
    "011100110111110101100111",  // 1989
    "011111111111111111111111",  // 1990
    "111111111112111111211211",  // 1991
    "121100010101100101100110",  // 1992
    "011000110111110101100111",  // 1993
    "011111111111111111100111",  // 1994
    "111111111112111111211211",  // 1995
    "121100010101100101100110",  // 1996
    "011000110101110101100111",  // 1997
    "011111111111111111100111",  // 1998
    "111111111112111111211211",  // 1999
    "121100010101100101100110",  // 2000
    "011000110101110101100111",  // 2001
    "011111111111111111100111",  // 2002
    "111111111112111111211211",  // 2003
    "121100010101100101100110",  // 2004
    "011000110101110101100111",  // 2005
    "011111110111110111100111",  // 2006
    "111111111112111111211211",  // 2007
    "121100010101100100100110",  // 2008
    "011000010101110101100111",  // 2009
    "011111110111110111100111",  // 2010
    "111111111112111111111211",  // 2011
    "121100010001100100100110",  // 2012
    "011000010101100101100111",  // 2013
    "011111110111110111100111",  // 2014
    "111111111112111111111111",  // 2015
    "111100000001100100100110",  // 2016
    "010000010101100101100111",  // 2017
    "011101110111110111100111",  // 2018
    "011111111111111111111111",  // 2019
    "111100000001000000100110",  // 2020
    "010000010101100101100110",  // 2021
    "011100110111110101100111",  // 2022
    "011111111111111111111111",  // 2023
    "111100000001000000100100",  // 2024
    "010000010101100101100110",  // 2025
    "011000110101110101100111",  // 2026
    "011111111111111111100111",  // 2027
    "111100000001000000100100",  // 2028
    "010000010101100101100110",  // 2029
    "011000110101110101100111",  // 2030
    "011111111111111111100111",  // 2031
    "111100000001000000100100",  // 2032
    "010000010101100101100110",  // 2033
    "011000110101110101100111",  // 2034
    "011111110111110111100111",  // 2035
    "111100000001000000100100",  // 2036
    "010000010101100101100110",  // 2037
    "011000110101110101100111",  // 2038
    "011111110111110111100111",  // 2039
    "111100000001000000100100",  // 2040
    "010000010001100100100110",  // 2041
    "011000010101110101100111",  // 2042
    "011111110111110111100111",  // 2043
    "111100000001000000000100",  // 2044
    "010000000001100100100110",  // 2045
    "011000010101100101100111",  // 2046
    "011111110111110111100111",  // 2047
    "111100000000000000000000",  // 2048
    "000000000001000000100110",  // 2049
};
// One digit string per supported Gregorian year, so changing the range without matching rows fails
// to build.
static_assert(std::size(kTermDays) == kLunarLastGregorianYear - kLunarFirstGregorianYear + 1);

constexpr const char* kStems[10] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
constexpr const char* kBranches[12] = {"子", "丑", "寅", "卯", "辰", "巳",
                                       "午", "未", "申", "酉", "戌", "亥"};
constexpr const char* kAnimals[12] = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
// The eleventh and twelfth months carry the names 冬月 and 腊月 rather than numbers.
constexpr const char* kMonthNames[12] = {"正月", "二月", "三月", "四月", "五月", "六月",
                                         "七月", "八月", "九月", "十月", "冬月", "腊月"};
// Index 0 is empty so that kDigits[n] names n directly; LunarDayName only reads indexes 1 to 10.
constexpr const char* kDigits[11] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

// Counts days from 1970-01-01 with std::chrono; earlier dates give negative numbers, and callers
// only use differences. The date must already be valid.
int DayNumber(const CivilDate& date) {
    using namespace std::chrono;
    const sys_days days = year_month_day(year(date.year), month(static_cast<unsigned>(date.month)),
                                         day(static_cast<unsigned>(date.day)));
    return static_cast<int>(days.time_since_epoch().count());
}

// Example: with longMonths 0x004 only bit 2 is set, so month 3 has 30 days and every other month
// 29.
int MonthLength(const LunarYearRow& row, int month) { return (row.longMonths >> (month - 1)) & 1 ? 30 : 29; }

// Twelve ordinary months plus the leap month when there is one. Example: six 30-day months and no
// leap month give 6 × 30 + 6 × 29 = 354.
int YearLength(const LunarYearRow& row) {
    int days = row.leapMonth != 0 ? 29 + row.leapLong : 0;
    for (int month = 1; month <= 12; ++month) days += MonthLength(row, month);
    return days;
}

// Finds the day's month within the year that begins `dayOfYear` days before it.
LunarDate MonthAndDay(const LunarYearRow& row, int dayOfYear) {
    LunarDate lunar;
    // Visits months in calendar order, each leap month straight after its namesake, taking off
    // whole month lengths until the remaining offset fits. Example: offset 30 after a 30-day 正月
    // gives month 2, day 1; offset 0 gives 正月初一.
    for (int month = 1; month <= 12; ++month) {
        for (const bool leap : {false, true}) {
            if (leap && row.leapMonth != month) continue;
            const int length = leap ? 29 + row.leapLong : MonthLength(row, month);
            if (dayOfYear < length) {
                lunar.month = month;
                lunar.leap = leap;
                lunar.day = dayOfYear + 1;
                lunar.monthDays = length;
                return lunar;
            }
            dayOfYear -= length;
        }
    }
    return lunar;  // not reached for a day inside the year
}

// Zero-pads to two digits: 5 becomes "05" and 12 stays "12".
std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

// Validity is checked before the range, so a nonexistent day inside the range reports NotADate
// rather than OutOfRange.
LunarResult ToLunar(const CivilDate& date) {
    if (!IsValidDate(date)) return LunarError::NotADate;
    if (date.year < kLunarFirstGregorianYear || date.year > kLunarLastGregorianYear)
        return LunarError::OutOfRange;
    const int target = DayNumber(date);
    // A day lies in the lunar year named after its own Gregorian year or the
    // one before, so the search starts there rather than at the table's top.
    for (int i = std::max(0, date.year - 1 - kFirstLunarYear); i < kLunarYearCount; ++i) {
        const LunarYearRow& row = kLunarYears[i];
        const int year = kFirstLunarYear + i;
        // The row's year starts at 1 January plus newYearOffset and lasts YearLength days; a
        // target outside that span moves the search to the next row.
        const int start = DayNumber({year, 1, 1}) + row.newYearOffset;
        if (target < start || target >= start + YearLength(row)) continue;
        LunarDate lunar = MonthAndDay(row, target - start);
        lunar.year = year;
        const int cycle = ((year - 4) % 60 + 60) % 60;  // 4 AD was 甲子
        // Example: 2024 gives cycle 40, stem 40 % 10 = 0 (甲) and branch 40 % 12 = 4 (辰), so 甲辰 and
        // the animal 龙; adding 60 keeps the remainder non-negative.
        lunar.ganzhi = std::string(kStems[cycle % 10]) + kBranches[cycle % 12];
        lunar.zodiac = kAnimals[cycle % 12];
        return lunar;
    }
    // Reached when none of the rows searched contains the day.
    return LunarError::OutOfRange;
}

std::string LunarErrorText(LunarError error) {
    // Any error other than NotADate reads as the range message.
    return error == LunarError::NotADate ? "不是日期" : "农历转换超限.(1901-2049)";
}

// Months outside 1 to 12 give an empty name, and a leap month gets the prefix 闰, as in 闰四月.
std::string LunarMonthName(int month, bool leap) {
    if (month < 1 || month > 12) return "";
    return (leap ? std::string("闰") : std::string()) + kMonthNames[month - 1];
}

// Example: 3 gives 初三, 10 初十, 15 十五, 20 二十, 23 廿三 and 30 三十; a day outside 1 to 30 gives an empty
// string.
std::string LunarDayName(int day) {
    if (day < 1 || day > 30) return "";
    if (day <= 10) return std::string("初") + kDigits[day];
    if (day < 20) return std::string("十") + kDigits[day - 10];
    if (day == 20) return "二十";
    if (day < 30) return std::string("廿") + kDigits[day - 20];
    return "三十";
}

// Returns the term's name when the Gregorian date is one of its month's two term days, and an
// empty string otherwise, including for dates outside the table. Example: a March date checks
// terms 4 and 5, 惊蛰 and 春分.
std::string SolarTermOn(const CivilDate& date) {
    if (!IsValidDate(date) || date.year < kLunarFirstGregorianYear || date.year > kLunarLastGregorianYear) {
        return "";
    }
    const char* digits = kTermDays[date.year - kLunarFirstGregorianYear];
    for (const int term : {2 * (date.month - 1), 2 * (date.month - 1) + 1}) {
        // The digit is read as its distance from '0', so each string must hold 24 digits.
        if (date.day == kTermEarliestDay[term] + (digits[term] - '0')) return kTermNames[term];
    }
    return "";
}

std::string TraditionalFestival(const LunarDate& lunar) {
    // Festivals fall only in ordinary months, so days of a leap month get none.
    if (lunar.leap) return "";
    struct Festival {
        int month;
        int day;
        const char* name;
    };
    constexpr Festival kFestivals[] = {{1, 1, "春节"},  {1, 15, "元宵"}, {5, 5, "端午"}, {7, 7, "七夕"},
                                       {7, 15, "中元"}, {8, 15, "中秋"}, {9, 9, "重阳"}, {12, 8, "腊八"}};
    for (const Festival& festival : kFestivals) {
        if (lunar.month == festival.month && lunar.day == festival.day) return festival.name;
    }
    // The last day of 腊月 is New Year's Eve, whether it is the 29th or the 30th.
    if (lunar.month == 12 && lunar.day == lunar.monthDays) return "除夕";
    return "";
}

// The festival and the term are added to the day's name after blanks, so the panel's last line can
// be split at those blanks.
LunarPanelTexts PanelTexts(const CivilDate& date, const LunarDate& lunar) {
    LunarPanelTexts texts;
    texts.year = lunar.zodiac + "年";
    texts.month = LunarMonthName(lunar.month, lunar.leap);
    texts.day = LunarDayName(lunar.day);
    for (const std::string& extra : {TraditionalFestival(lunar), SolarTermOn(date)}) {
        if (!extra.empty()) texts.day += " " + extra;
    }
    texts.ganzhi = lunar.ganzhi;
    return texts;
}

// Example layout for the first day of 正月 in lunar 2024: " 农历  (甲辰)年", then "2024年01月01日", then "龙年
// 正月 初一 春节" followed by any solar term.
std::string LunarPanelCaption(const CivilDate& date) {
    const LunarResult result = ToLunar(date);
    // An error skips the panel texts and returns a single-line message, which the calendar shows
    // without splitting.
    if (const LunarError* error = std::get_if<LunarError>(&result)) return LunarErrorText(*error);
    const LunarDate& lunar = std::get<LunarDate>(result);
    const LunarPanelTexts texts = PanelTexts(date, lunar);
    return " 农历  (" + texts.ganzhi + ")年\r\n" + std::to_string(lunar.year) + "年" +
           TwoDigits(lunar.month) + "月" + TwoDigits(lunar.day) + "日\r\n" + texts.year + " " + texts.month +
           " " + texts.day;
}

}  // namespace vantrell
