#include "tools/finance.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vantrell {

namespace {

FinanceResult Finite(double value) {
    if (!std::isfinite(value)) return FinanceError::OutOfRange;
    return value + 0.0;  // no "-0" in any result
}

double TimingFactor(double r, PaymentTiming t) { return t == PaymentTiming::BeginningOfPeriod ? 1 + r : 1.0; }

// (1+r)^n and (1+r)^n - 1; the second without cancellation for small rates,
// which are common (a yearly 3 % is 0.0025 a month).
struct Growth {
    double factor;
    double minusOne;
};

Growth GrowthOver(double r, double n) {
    if (r > -1) {
        const double minusOne = std::expm1(n * std::log1p(r));
        return {minusOne + 1, minusOne};
    }
    const double factor = std::pow(1 + r, n);
    return {factor, factor - 1};
}

// FV without the check on n, for the interest part of payment 1.
double FutureValue(double r, double n, double p, double v, PaymentTiming t) {
    if (r == 0) return -(v + p * n);
    const Growth growth = GrowthOver(r, n);
    return -(v * growth.factor + p * TimingFactor(r, t) * growth.minusOne / r);
}

// The cash flows' value at a rate, its slope, and the size of its terms
// (what a rounding error is measured against). Horner in x = 1/(1+r).
struct Valuation {
    double value = 0;
    double slope = 0;
    double scale = 0;
};

Valuation ValueAt(std::span<const double> values, double r) {
    const double x = 1 / (1 + r);
    double value = 0;
    double derivative = 0;  // by x
    double scale = 0;
    for (std::size_t i = values.size(); i-- > 0;) {
        derivative = derivative * x + value;
        value = value * x + values[i];
        scale = scale * x + std::fabs(values[i]);
    }
    return {value, -derivative * x * x, scale};
}

bool IsRoot(std::span<const double> values, double r) {
    const Valuation at = ValueAt(values, r);
    return std::isfinite(at.value) && std::fabs(at.value) <= 1e-9 * at.scale;
}

std::optional<double> NewtonRate(std::span<const double> values, double guess) {
    constexpr int kMaxSteps = 100;
    if (!std::isfinite(guess) || !(guess > -1)) return std::nullopt;
    double r = guess;
    for (int step = 0; step < kMaxSteps; ++step) {
        const Valuation at = ValueAt(values, r);
        if (!std::isfinite(at.value) || !std::isfinite(at.slope) || at.slope == 0) return std::nullopt;
        const double next = r - at.value / at.slope;
        if (!std::isfinite(next) || !(next > -1)) return std::nullopt;
        if (std::fabs(next - r) <= 1e-12 * std::max(1.0, std::fabs(next))) {
            if (IsRoot(values, next)) return next;
            return std::nullopt;
        }
        r = next;
    }
    return std::nullopt;
}

bool SameSign(double a, double b) { return (a < 0) == (b < 0); }

// Halves [low, high], on which the value changes sign, down to adjacent doubles.
std::optional<double> Bisect(std::span<const double> values, double low, double high) {
    double lowValue = ValueAt(values, low).value;
    for (int step = 0; step < 2100; ++step) {
        const double middle = low + (high - low) / 2;
        if (middle <= low || middle >= high) break;
        const double value = ValueAt(values, middle).value;
        if (!std::isfinite(value)) return std::nullopt;
        if (value == 0) return middle;
        if (SameSign(value, lowValue)) {
            low = middle;
            lowValue = value;
        } else {
            high = middle;
        }
    }
    return low + (high - low) / 2;
}

// The fallback: scans 1+r from 2^-20 to 2^20 in steps of 2^(1/8) for a change
// of sign, takes the one nearest the guess and narrows it down.
std::optional<double> BracketedRate(std::span<const double> values, double guess) {
    constexpr int kEighths = 160;
    const double reference = std::isfinite(guess) && guess > -1 ? std::log2(1 + guess) : std::log2(1.1);
    std::optional<double> bestLow;
    std::optional<double> bestHigh;
    double bestDistance = INFINITY;
    std::optional<double> previousRate;
    double previousValue = 0;
    for (int j = -kEighths; j <= kEighths; ++j) {
        const double position = j / 8.0;
        const double rate = std::exp2(position) - 1;
        const double value = ValueAt(values, rate).value;
        if (!std::isfinite(value)) {
            previousRate.reset();
            continue;
        }
        const double distance = std::fabs(position - reference);
        if (value == 0 && distance < bestDistance) {
            bestLow = bestHigh = rate;
            bestDistance = distance;
        } else if (previousRate && previousValue != 0 && value != 0 && !SameSign(value, previousValue) &&
                   distance < bestDistance) {
            bestLow = *previousRate;
            bestHigh = rate;
            bestDistance = distance;
        }
        previousRate = rate;
        previousValue = value;
    }
    if (!bestLow) return std::nullopt;
    if (*bestLow == *bestHigh) return *bestLow;
    return Bisect(values, *bestLow, *bestHigh);
}

}  // namespace

std::string_view FinanceErrorText(FinanceError error) {
    switch (error) {
        case FinanceError::NoPeriods:
            return "the number of periods is 0";
        case FinanceError::PeriodOutOfRange:
            return "the period is outside 1 to the number of periods";
        case FinanceError::NoSolution:
            return "no solution for these arguments";
        case FinanceError::DivisionByZero:
            return "division by zero";
        case FinanceError::OutOfRange:
            return "the result is out of range";
        case FinanceError::NoRate:
            return "no rate found";
    }
    return "invalid arguments";
}

FinanceResult FV(double r, double n, double p, double v, PaymentTiming t) {
    if (n == 0) return FinanceError::NoPeriods;
    return Finite(FutureValue(r, n, p, v, t));
}

FinanceResult PV(double r, double n, double p, double f, PaymentTiming t) {
    if (n == 0) return FinanceError::NoPeriods;
    if (r == 0) return Finite(-(f + p * n));
    const Growth growth = GrowthOver(r, n);
    if (growth.factor == 0) return FinanceError::DivisionByZero;
    return Finite(-(f + p * TimingFactor(r, t) * growth.minusOne / r) / growth.factor);
}

FinanceResult PMT(double r, double n, double v, double f, PaymentTiming t) {
    if (n == 0) return FinanceError::NoPeriods;
    if (r == 0) return Finite(-(v + f) / n);
    const Growth growth = GrowthOver(r, n);
    if (std::isinf(growth.factor) && r > 0) {
        // (1+r)^n beyond doubles: the same in (1+r)^-n, which cannot overflow.
        // A loan that long pays about its interest and nothing more.
        const double shrinkage = std::exp(-n * std::log1p(r));   // (1+r)^-n
        const double paidOff = -std::expm1(-n * std::log1p(r));  // 1 - (1+r)^-n
        return Finite(-(v + f * shrinkage) * r / (TimingFactor(r, t) * paidOff));
    }
    const double denominator = TimingFactor(r, t) * growth.minusOne;
    if (denominator == 0) return FinanceError::DivisionByZero;
    return Finite(-(v * growth.factor + f) * r / denominator);
}

FinanceResult IPMT(double r, double k, double n, double v, double f, PaymentTiming t) {
    if (n == 0) return FinanceError::NoPeriods;
    if (!(k >= 1 && k <= n)) return FinanceError::PeriodOutOfRange;
    const FinanceResult payment = PMT(r, n, v, f, t);
    if (!Succeeded(payment)) return payment;
    const double p = std::get<double>(payment);
    if (t == PaymentTiming::EndOfPeriod) return Finite(FutureValue(r, k - 1, p, v, t) * r);
    // Paid at the start, the first payment has earned no interest yet.
    if (k == 1) return 0.0;
    if (1 + r == 0) return FinanceError::DivisionByZero;
    return Finite(FutureValue(r, k - 1, p, v, t) * r / (1 + r));
}

// With p the payment and B(j) the balance after j payments, the interest paid
// by the first j payments is j*p + v + B(j): whatever was paid and is not
// owed less is interest. So no month-by-month sum is needed, however many months.
FinanceResult TotalInterest(double r, double n, double v, PaymentTiming t) {
    if (n == 0) return FinanceError::NoPeriods;
    // Less than one payment, or none that bears interest.
    if (!(n >= 1) || r == 0) return 0.0;
    const double m = std::floor(n);
    // Paid at the start, a payment's interest is the one earned before it: the
    // balance that counts is the one after the previous payment.
    const double j = t == PaymentTiming::EndOfPeriod ? m : m - 1;
    const double timing = TimingFactor(r, t);
    if (timing == 0) return FinanceError::DivisionByZero;
    double payment = 0;
    double balance = 0;
    if (r > 0) {
        // In (1+r)^-n, which cannot overflow however long the loan runs.
        const double growth = std::log1p(r);
        const double shrink = -std::expm1(-n * growth);  // 1 - (1+r)^-n
        if (shrink == 0) return FinanceError::DivisionByZero;
        payment = -v * r / (timing * shrink);
        if (j != n) balance = v * std::expm1((j - n) * growth) / shrink;
    } else {
        const FinanceResult paid = PMT(r, n, v, 0, t);
        if (!Succeeded(paid)) return paid;
        payment = std::get<double>(paid);
        const Growth all = GrowthOver(r, n);
        const Growth part = GrowthOver(r, j);
        if (all.minusOne == 0) return FinanceError::DivisionByZero;
        balance = -v * (all.factor - part.factor) / all.minusOne;
    }
    return Finite(j * payment + v + balance);
}

FinanceResult PPMT(double r, double k, double n, double v, double f, PaymentTiming t) {
    const FinanceResult interest = IPMT(r, k, n, v, f, t);
    if (!Succeeded(interest)) return interest;
    const FinanceResult payment = PMT(r, n, v, f, t);
    if (!Succeeded(payment)) return payment;
    return Finite(std::get<double>(payment) - std::get<double>(interest));
}

FinanceResult NPER(double r, double p, double v, double f, PaymentTiming t) {
    if (r == 0) {
        if (p == 0) return FinanceError::DivisionByZero;
        return Finite(-(v + f) / p);
    }
    if (!(1 + r > 0)) return FinanceError::NoSolution;
    const double payment = p * TimingFactor(r, t);
    const double denominator = v * r + payment;
    if (denominator == 0) return FinanceError::DivisionByZero;
    const double ratio = (payment - f * r) / denominator;
    // A payment that does not cover the interest never pays the loan off.
    if (!(ratio > 0)) return FinanceError::NoSolution;
    return Finite(std::log(ratio) / std::log1p(r));
}

FinanceResult SYD(double cost, double salvage, double life, double period) {
    if (life == 0) return FinanceError::NoPeriods;
    if (!(period >= 1 && period <= life)) return FinanceError::PeriodOutOfRange;
    return Finite((cost - salvage) * 2 / (life * (life + 1)) * (life - period + 1));
}

FinanceResult SLN(double cost, double salvage, double life) {
    if (life == 0) return FinanceError::NoPeriods;
    return Finite((cost - salvage) / life);
}

FinanceResult NPV(double rate, std::span<const double> values) {
    if (1 + rate == 0) return FinanceError::DivisionByZero;
    double discount = 1;
    double sum = 0;
    for (double value : values) {
        discount *= 1 + rate;
        sum += value / discount;
    }
    return Finite(sum);
}

FinanceResult IRR(std::span<const double> values, double guess) {
    // Without both signs no rate can balance the flows, and all-zero flows
    // would make every rate a "root".
    const bool anyPositive = std::any_of(values.begin(), values.end(), [](double c) { return c > 0; });
    const bool anyNegative = std::any_of(values.begin(), values.end(), [](double c) { return c < 0; });
    const bool allFinite =
        std::all_of(values.begin(), values.end(), [](double c) { return std::isfinite(c); });
    if (!anyPositive || !anyNegative || !allFinite) return FinanceError::NoRate;
    if (const std::optional<double> rate = NewtonRate(values, guess)) return *rate + 0.0;
    if (const std::optional<double> rate = BracketedRate(values, guess)) return *rate + 0.0;
    return FinanceError::NoRate;
}

}  // namespace vantrell
