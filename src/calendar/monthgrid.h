// Proleptic Gregorian date arithmetic for the month sheet: which cell of the
// 6 × 7 grid holds a day, and stepping from month to month.
#pragma once

namespace vantrell {

struct CivilDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

struct YearMonth {
    int year = 0;
    int month = 0;
    friend bool operator==(const YearMonth&, const YearMonth&) = default;
};

// The years a month sheet can show; the arrows stop at their ends.
inline constexpr int kFirstSheetYear = 100;
inline constexpr int kLastSheetYear = 9999;
inline constexpr int kGridCells = 42;

bool IsLeapYear(int year);
// 0 for a month outside 1..12.
int DaysInMonth(int year, int month);
bool IsValidDate(const CivilDate& date);
// Sunday 0 to Saturday 6.
int Weekday(const CivilDate& date);

struct MonthGrid {
    int firstCell = 0;  // the cell of day 1, which is also its weekday
    int dayCount = 0;
    // The cell of a day of this month, or -1.
    int CellOf(int day) const { return day >= 1 && day <= dayCount ? firstCell + day - 1 : -1; }
    // The day shown in a cell, or 0 for a blank cell.
    int DayAt(int cell) const {
        const int day = cell - firstCell + 1;
        return day >= 1 && day <= dayCount ? day : 0;
    }
};

MonthGrid GridOf(YearMonth month);

// The month `delta` months away, held within kFirstSheetYear..kLastSheetYear.
YearMonth AddMonths(YearMonth month, int delta);

}  // namespace vantrell
