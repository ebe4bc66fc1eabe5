// The standard financial functions behind the finance wizards and the
// command line. Money paid out is negative, money received positive.
#pragma once

#include <span>
#include <string_view>
#include <variant>

namespace vantrell {

// When each payment falls within its period.
enum class PaymentTiming { EndOfPeriod = 0, BeginningOfPeriod = 1 };

enum class FinanceError {
    NoPeriods,         // a number of periods of 0
    PeriodOutOfRange,  // a period number outside 1 to the number of periods
    NoSolution,        // a logarithm of a number that is not positive, and the like
    DivisionByZero,    // the arguments make a denominator 0
    OutOfRange,        // the result is too large for a double
    NoRate,            // IRR: no rate makes the cash flows' value 0
};

// A value, or why there is none.
using FinanceResult = std::variant<double, FinanceError>;

inline bool Succeeded(const FinanceResult& result) { return std::holds_alternative<double>(result); }

// A short English description for the command line.
std::string_view FinanceErrorText(FinanceError error);

// r the rate per period, n the number of periods, p the payment per period,
// v the present value, f the future value.
FinanceResult FV(double r, double n, double p, double v, PaymentTiming t);
FinanceResult PV(double r, double n, double p, double f, PaymentTiming t);
FinanceResult PMT(double r, double n, double v, double f, PaymentTiming t);
// The interest and principal parts of payment number k (1 to n).
FinanceResult IPMT(double r, double k, double n, double v, double f, PaymentTiming t);
FinanceResult PPMT(double r, double k, double n, double v, double f, PaymentTiming t);
// The sum of IPMT(r, k, n, v, 0, t) over k = 1 up to n (0 when n < 1), in a
// few steps whatever n is.
FinanceResult TotalInterest(double r, double n, double v, PaymentTiming t);
FinanceResult NPER(double r, double p, double v, double f, PaymentTiming t);

// Sum-of-years'-digits depreciation of `period` (1 to life).
FinanceResult SYD(double cost, double salvage, double life, double period);
// Straight-line depreciation per period.
FinanceResult SLN(double cost, double salvage, double life);

// Every value is discounted, the first one by one period.
FinanceResult NPV(double rate, std::span<const double> values);
// The rate at which values[0] + values[1]/(1+r) + values[2]/(1+r)^2 + ... is 0,
// searched for from `guess` (which picks among several such rates); NoRate
// when none is found. A returned rate is always a root, never the last step of
// a failed search.
FinanceResult IRR(std::span<const double> values, double guess = 0.1);

}  // namespace vantrell
