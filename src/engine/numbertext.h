// The texts in which numbers are shown, and the three ways text is read back
// as a number. The locale's separators come in as a value; nothing here reads
// the system locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vantrell {

struct NumberLocale {
    std::string decimal = ".";
    std::string group = ",";
};

// The program's one rounding rule for a fixed number of decimals, an exact half
// away from zero: while every digit shown lies within 15 significant digits it
// rounds the double's 15-digit decimal (so 2.675 -> 2.68); past them it rounds
// the shortest decimal that reads back as the same double, so no digit is lost
// or invented (1000000000000001.00). Returns the plain digits "-1234.50".
std::string RoundedDigits(double value, int decimals);
// The same rule as a double (2.675 -> 2.68, 1.005 -> 1.01).
double RoundToDecimals(double value, int decimals);

// Where an exact half of the last kept digit goes. Only the English cheque
// words' reading sends it to the even neighbour; everything else uses the
// two-argument forms above.
enum class RoundingTie { AwayFromZero, ToEven };
std::string RoundedDigits(double value, int decimals, RoundingTie tie);
double RoundToDecimals(double value, int decimals, RoundingTie tie);

// The word conversions' reading: always from the 15-digit decimal.
std::string FifteenDigitRoundedDigits(double value, int decimals,
                                      RoundingTie tie = RoundingTie::AwayFromZero);
double FifteenDigitRoundToDecimals(double value, int decimals, RoundingTie tie = RoundingTie::AwayFromZero);

// Exactly `decimals` decimals, a 0 before the point, "-" for negatives, no grouping.
std::string FixedText(double value, int decimals, const NumberLocale& locale = {});
// As FixedText, with digit grouping (1,234.50).
std::string TapeText(double value, int decimals, const NumberLocale& locale = {});
// 15 significant digits, no trailing zeros; exponent form from 1E+15 (1.5E+20).
std::string GeneralText(double value, const NumberLocale& locale = {});
// The same text appended to `out`, for writers of many figures.
void AppendGeneralText(std::string& out, double value, const NumberLocale& locale = {});
// Rounded to single precision, 7 significant digits; exponent form from 1E+07.
std::string SinglePrecisionText(double value, const NumberLocale& locale = {});

// Locale-aware reading: blanks around ignored, optional sign, group separators,
// optional decimals and exponent; anything else is not a number.
std::optional<double> ReadLocaleNumber(std::string_view text, const NumberLocale& locale = {});
// A number exactly as it was written: (-)digits x 10^exponent, before any
// rounding to a double. The digits have no leading or trailing zeros; zero has none.
struct TypedDecimal {
    bool negative = false;
    std::string digits;
    long long exponent = 0;
};
// What ReadLocaleNumber reads, kept exact.
std::optional<TypedDecimal> ReadLocaleDecimal(std::string_view text, const NumberLocale& locale = {});
// The shortest decimal that reads back as `value` (0.1 for the double nearest
// 0.1); zero for values that are not finite.
TypedDecimal ShortestDecimal(double value);
// One figure at the start of an expression, read as `locale` writes it: a lead
// of one to three digits (not "0") with groups of three after the group
// separator, or plain digits; then the decimal separator and its digits. A
// space-like group separator (no-break or narrow no-break space) is also
// taken as a plain space, as people type it. Nothing else is guessed: the
// point or comma of another convention ("1.28" where "," is the decimal
// separator, "1,5" where it is "."), a group of other than three digits, a
// second decimal separator, could each mean another number, so the figure is
// refused with the reason.
struct ScannedFigure {
    std::size_t length = 0;  // bytes of the text the figure takes
    std::string plain;       // its digits with "." as the point: "1234.56"
};
struct FigureRefusal {
    std::size_t offset = 0;  // bytes before the separator that cannot be read
    std::string message;     // for the user: the figure, and how figures are written here
};
// `text` starts with a digit. A group separator equal to the decimal one is none.
std::variant<ScannedFigure, FigureRefusal> ScanFigure(std::string_view text, const NumberLocale& locale);
// The longest numeric prefix with "." as the point; 0 when there is none.
double ReadLeadingNumber(std::string_view text);
// Nearest integer, an exact half to the even one (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

}  // namespace vantrell
