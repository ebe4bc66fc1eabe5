// The Chinese lunar calendar for Gregorian 1901..2049, reckoned in Beijing
// time: the lunar date of a day, its year's 干支 and zodiac, and the names,
// solar terms and traditional festivals the calendar shows with it.
#pragma once

#include <string>
#include <variant>

#include "calendar/monthgrid.h"

namespace vantrell {

inline constexpr int kLunarFirstGregorianYear = 1901;
inline constexpr int kLunarLastGregorianYear = 2049;

struct LunarDate {
    int year = 0;   // the lunar year, named after the Gregorian year its 正月 begins in
    int month = 0;  // 1..12
    bool leap = false;
    int day = 0;         // 1..30
    int monthDays = 0;   // 29 or 30
    std::string ganzhi;  // the year's stem and branch, "壬午"
    std::string zodiac;  // the year's animal, "马"
};

enum class LunarError { NotADate, OutOfRange };

using LunarResult = std::variant<LunarDate, LunarError>;

LunarResult ToLunar(const CivilDate& date);

// "不是日期" or "农历转换超限.(1901-2049)".
std::string LunarErrorText(LunarError error);

// "正月" .. "十月", "冬月", "腊月", with "闰" before a leap month.
std::string LunarMonthName(int month, bool leap);
// "初一" .. "初十", "十一" .. "二十", "廿一" .. "廿九", "三十".
std::string LunarDayName(int day);
// The solar term that falls on the day, in Beijing time, or "".
std::string SolarTermOn(const CivilDate& date);
// 春节, 元宵, 端午, 七夕, 中元, 中秋, 重阳, 腊八 and 除夕 by lunar date, or "".
std::string TraditionalFestival(const LunarDate& lunar);

// The values the calendar window's lunar panel shows for one day.
struct LunarPanelTexts {
    std::string year;    // text 10: the zodiac year, "马年"
    std::string month;   // text 11: "冬月", "闰二月"
    std::string day;     // text 12: "初二", with the day's solar term or festival after a blank
    std::string ganzhi;  // text 14: "壬午"
};

LunarPanelTexts PanelTexts(const CivilDate& date, const LunarDate& lunar);

// The three panel lines joined by CR LF, or the out-of-range text.
std::string LunarPanelCaption(const CivilDate& date);

}  // namespace vantrell
