/*
 * Computes proleptic Gregorian facts for the month sheet with std::chrono: leap years, month
 * lengths, date validity and weekdays. GridOf places day 1 in the cell equal to its weekday, so
 * the grid's columns run Sunday to Saturday. AddMonths steps across a single running month count,
 * held inside the sheet's year range.
 */
#include "calendar/monthgrid.h"

#include <algorithm>
#include <chrono>

namespace vantrell {

bool IsLeapYear(int year) { return std::chrono::year(year).is_leap(); }

int DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1..12 gives 0, so IsValidDate then fails for every day.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(const CivilDate& date) {
    return date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

int Weekday(const CivilDate& date) {
    using namespace std::chrono;
    const sys_days days = year_month_day(year(date.year), month(static_cast<unsigned>(date.month)),
                                         day(static_cast<unsigned>(date.day)));
    return static_cast<int>(weekday(days).c_encoding());
}

MonthGrid GridOf(YearMonth month) {
    return MonthGrid{Weekday({month.year, month.month, 1}), DaysInMonth(month.year, month.month)};
}

YearMonth AddMonths(YearMonth month, int delta) {
    constexpr long kFirst = static_cast<long>(kFirstSheetYear) * 12;
    constexpr long kLast = static_cast<long>(kLastSheetYear) * 12 + 11;
    // Example: {2024, 12} plus 1 gives 24299 + 1 = 24300, which is year 2025, month 1; the clamp
    // also keeps the index positive.
    const long index =
        std::clamp(static_cast<long>(month.year) * 12 + (month.month - 1) + delta, kFirst, kLast);
    return YearMonth{static_cast<int>(index / 12), static_cast<int>(index % 12) + 1};
}

}  // namespace vantrell
