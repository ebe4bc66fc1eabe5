/*
 * Checks the finance functions of tools/finance.h against known figures, against expected errors
 * and against each other. Each function returns a FinanceResult, which holds either a double or a
 * FinanceError. Money paid out is negative and money received is positive, so a loan of -10000
 * gives a positive payment. Table rows wrap each call in a lambda so that it runs inside its own
 * test. IRR is checked from many guesses and on random cash flows; a returned rate must make
 * FlowValue near zero, judged against FlowScale.
 */
#include "tools/finance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace vantrell {
namespace {

constexpr auto kEnd = PaymentTiming::EndOfPeriod;
constexpr auto kBegin = PaymentTiming::BeginningOfPeriod;

// On an error, this records a failure with the error's text and returns NaN, so the caller's
// EXPECT_NEAR fails too. The streamed message, and with it std::get<FinanceError>, is evaluated
// only when the expectation fails.
double ValueOf(const FinanceResult& result) {
    EXPECT_TRUE(Succeeded(result)) << FinanceErrorText(std::get<FinanceError>(result));
    return Succeeded(result) ? std::get<double>(result) : std::nan("");
}

struct ValueRow {
    std::string name;
    std::function<FinanceResult()> compute;
    double expected;
    double tolerance;
};
void PrintTo(const ValueRow& row, std::ostream* out) { *out << row.name; }

class FinanceValueTest : public testing::TestWithParam<ValueRow> {};

TEST_P(FinanceValueTest, GivesTheKnownFigure) {
    const ValueRow& row = GetParam();
    // Worked for the first row: 10000 × 0.005 / (1 - 1.005^-12) = 860.664 a month. Month 1's
    // interest is 10000 × 0.005 = 50, so its principal part is 860.664 - 50 = 810.664.
    EXPECT_NEAR(ValueOf(row.compute()), row.expected, row.tolerance);
}

// Adds up the interest parts of all twelve payments on a loan of 10000 at 0.5 % a month. Paid at
// the end, this is 12 × 860.664 - 10000 = 327.97. Paid at the start, each payment is 860.664 /
// 1.005 = 856.382, and the total is 276.59.
double InterestOverLoan(PaymentTiming t) {
    double total = 0;
    for (int k = 1; k <= 12; ++k) total += ValueOf(IPMT(0.005, k, 12, -10000, 0, t));
    return total;
}

// Both series start with the same cost of 70000, followed by four or five incomes.
const std::vector<double> kNpvFlows = {-70000, 22000, 25000, 28000, 31000};
const std::vector<double> kIrrFlows = {-70000, 12000, 15000, 18000, 21000, 26000};

// The wizards' worked figures, and the rate-0 forms of the functions.
INSTANTIATE_TEST_SUITE_P(
    Figures, FinanceValueTest,
    testing::Values(
        ValueRow{"pmt 10000 at 6 % over 12 months", [] { return PMT(0.005, 12, -10000, 0, kEnd); }, 860.664,
                 0.0005},
        ValueRow{"ipmt of month 1", [] { return IPMT(0.005, 1, 12, -10000, 0, kEnd); }, 50, 1e-9},
        ValueRow{"ppmt of month 1", [] { return PPMT(0.005, 1, 12, -10000, 0, kEnd); }, 810.664, 0.0005},
        ValueRow{"ppmt of month 2", [] { return PPMT(0.005, 2, 12, -10000, 0, kEnd); }, 814.7176, 0.00005},
        ValueRow{"interest over the loan", [] { return FinanceResult(InterestOverLoan(kEnd)); }, 327.97,
                 0.005},
        ValueRow{"interest, paid at the start", [] { return FinanceResult(InterestOverLoan(kBegin)); },
                 276.59, 0.005},
        ValueRow{"ipmt of payment 1 paid at the start", [] { return IPMT(0.005, 1, 12, -10000, 0, kBegin); },
                 0, 0},
        ValueRow{"nper for 1000 a month", [] { return NPER(0.005, -1000, 10000, 0, kEnd); }, 10.2843, 0.0001},
        ValueRow{"fv of a saving", [] { return FV(0.0025, 12, -100, -1000, kEnd); }, 2247.054, 0.0005},
        ValueRow{"pv of the annuity, paid at the start", [] { return PV(0.0825, 20, -50000, 1e6, kBegin); },
                 316811.958, 0.0005},
        ValueRow{"pv of the annuity, paid at the end", [] { return PV(0.0825, 20, -50000, 1e6, kEnd); },
                 277054.598, 0.0005},
        ValueRow{"npv of four incomes", [] { return NPV(0.0625, kNpvFlows); }, 19312.570, 0.0005},
        ValueRow{"irr of five incomes", [] { return IRR(kIrrFlows, 0.1); }, 0.08663, 0.00001},
        ValueRow{"syd of year 1", [] { return SYD(10000, 1000, 3, 1); }, 4500, 1e-9},
        ValueRow{"syd of year 3", [] { return SYD(10000, 1000, 3, 3); }, 1500, 1e-9},
        ValueRow{"sln over 3 years", [] { return SLN(10000, 1000, 3); }, 3000, 1e-9},
        ValueRow{"fv at rate 0", [] { return FV(0, 10, -100, -1000, kBegin); }, 2000, 1e-9},
        ValueRow{"pv at rate 0", [] { return PV(0, 10, -100, 500, kEnd); }, 500, 1e-9},
        ValueRow{"pmt at rate 0", [] { return PMT(0, 10, -1000, 0, kEnd); }, 100, 1e-9},
        ValueRow{"ipmt at rate 0", [] { return IPMT(0, 3, 10, -1000, 0, kEnd); }, 0, 0},
        ValueRow{"nper at rate 0", [] { return NPER(0, -100, 1000, 0, kEnd); }, 10, 1e-9},
        // A loan of a billion months pays its interest and next to nothing
        // more; (1+r)^n is far beyond doubles there, the payment is not.
        ValueRow{"pmt over a billion months", [] { return PMT(0.005, 1e9, -10000, 0, kEnd); }, 50, 1e-9},
        ValueRow{"pmt over a billion months, paid at the start",
                 [] { return PMT(0.005, 1e9, -10000, 0, kBegin); }, 50 / 1.005, 1e-9},
        ValueRow{"ppmt of month 1 of a billion", [] { return PPMT(0.005, 1, 1e9, -10000, 0, kEnd); }, 0,
                 1e-9},
        // A tiny rate must agree with the rate-0 form, not lose its digits.
        ValueRow{"fv at a tiny rate", [] { return FV(1e-12, 10, -100, -1000, kEnd); }, 2000, 1e-6}));

// What the functions promise of each other, over a spread of arguments.
TEST(FinanceIdentities, PartsAddUpAndFunctionsInvertEachOther) {
    // The rates cover negative values, exactly 0 and 1e-9, so both the rate-0 form and near-zero
    // rates must agree with the general case.
    for (double r : {-0.5, -0.01, 0.0, 1e-9, 0.004, 0.03, 0.5}) {
        for (PaymentTiming t : {kEnd, kBegin}) {
            SCOPED_TRACE(testing::Message() << "r=" << r << " t=" << static_cast<int>(t));
            const double n = 24;
            const double v = -15000;
            const double f = 2000;
            // The payment found here is fed back into FV, PV and NPER, each of which must recover
            // the value it started from.
            const double p = ValueOf(PMT(r, n, v, f, t));
            // The loan and its payments end at the future value.
            EXPECT_NEAR(ValueOf(FV(r, n, p, v, t)), f, 1e-6);
            EXPECT_NEAR(ValueOf(PV(r, n, p, f, t)), v, 1e-6);
            EXPECT_NEAR(ValueOf(NPER(r, p, v, f, t)), n, 1e-6);
            double principal = 0;
            for (int k = 1; k <= n; ++k) {
                const double interest = ValueOf(IPMT(r, k, n, v, f, t));
                const double part = ValueOf(PPMT(r, k, n, v, f, t));
                // In every period the interest part plus the principal part equals the whole
                // payment. The tolerance is relative to the payment, plus a small absolute floor.
                EXPECT_NEAR(interest + part, p, 1e-9 * std::fabs(p) + 1e-9);
                principal += part;
            }
            // Repaid principal is the loan less what is left after the last
            // payment; paid at the start, that still earns a period's interest.
            const double left = t == kBegin ? f / (1 + r) : f;
            EXPECT_NEAR(principal, -v - left, 1e-6);
        }
    }
}

// A fractional month count is passed through unchanged to both IPMT and TotalInterest.
struct TotalInterestRow {
    double rate;    // per period
    double months;  // need not be whole
    PaymentTiming timing;
};
void PrintTo(const TotalInterestRow& row, std::ostream* out) {
    *out << "r=" << row.rate << " n=" << row.months << " t=" << static_cast<int>(row.timing);
}

class TotalInterestTest : public testing::TestWithParam<TotalInterestRow> {};

// The closed form agrees with the payments' interest parts summed one by one.
TEST_P(TotalInterestTest, IsTheSumOfTheInterestParts) {
    const TotalInterestRow& row = GetParam();
    const double v = -10000;
    double sum = 0;
    // The double counter runs over whole periods up to the month count, so 12.5 months sums
    // periods 1 to 12. With 0.5 months the loop never runs, and TotalInterest must give 0.
    for (double k = 1; k <= row.months; ++k) sum += ValueOf(IPMT(row.rate, k, row.months, v, 0, row.timing));
    EXPECT_NEAR(ValueOf(TotalInterest(row.rate, row.months, v, row.timing)), sum,
                1e-9 * std::fabs(sum) + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Loans, TotalInterestTest,
    testing::Values(TotalInterestRow{0.005, 12, kEnd}, TotalInterestRow{0.005, 12, kBegin},
                    TotalInterestRow{0.005, 1, kEnd}, TotalInterestRow{0.005, 1, kBegin},
                    TotalInterestRow{0.005, 12.5, kEnd}, TotalInterestRow{0.005, 12.5, kBegin},
                    TotalInterestRow{0.02, 360, kEnd}, TotalInterestRow{0.02, 360, kBegin},
                    TotalInterestRow{1e-9, 240, kEnd}, TotalInterestRow{-0.01, 36, kEnd},
                    TotalInterestRow{-0.01, 36.7, kBegin}, TotalInterestRow{0, 12, kEnd},
                    TotalInterestRow{0.005, 0.5, kEnd}));

// Past every loop's reach: payment after payment of nearly the interest alone.
TEST(TotalInterest, HoldsForMonthsBeyondAnyLoop) {
    // At 0.5 % over 3e8 or more months, each payment is nearly the interest of 50 alone. The total
    // is therefore months × 50 - 10000, checked to a relative 1e-12.
    const double loan = 10000;
    for (double months : {3e8, 1e11, 1e15}) {
        SCOPED_TRACE(months);
        EXPECT_NEAR(ValueOf(TotalInterest(0.005, months, -loan, kEnd)), months * loan * 0.005 - loan,
                    1e-12 * months * loan * 0.005);
    }
    // A rate so small that growth stays modest: what the payments bring beyond the loan.
    const double months = 3e8;
    const double r = 1e-8;
    // This is the usual payment loan × r / (1 - (1+r)^-n), with (1+r)^-n written as exp(-n
    // log1p(r)) and one minus it as -expm1. This keeps its digits when r is 1e-8, where n × r = 3.
    const double payment = loan * r / -std::expm1(-months * std::log1p(r));
    EXPECT_NEAR(ValueOf(TotalInterest(r, months, -loan, kEnd)), months * payment - loan,
                1e-9 * months * payment);
}

struct FailureRow {
    std::string name;
    std::function<FinanceResult()> compute;
    FinanceError error;
};
void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.name; }

class FinanceFailureTest : public testing::TestWithParam<FailureRow> {};

TEST_P(FinanceFailureTest, ReportsTheFailure) {
    const FailureRow& row = GetParam();
    const FinanceResult result = row.compute();
    // The streamed value runs only when the call wrongly succeeded, so std::get<double> reads the
    // alternative that is present. ASSERT then stops before std::get<FinanceError>.
    ASSERT_FALSE(Succeeded(result)) << "gave " << std::get<double>(result);
    // Examples from the table: a payment of 40 against 50 of monthly interest never repays the
    // loan, giving NoSolution. At -100 % the discount factor 1 + r is zero, giving DivisionByZero.
    // Growth of 2^2000 exceeds the double range, giving OutOfRange.
    EXPECT_EQ(std::get<FinanceError>(result), row.error);
}

// Two of these add to more than the largest double, so NPV at rate 0 overflows.
constexpr double kHuge = std::numeric_limits<double>::max();

INSTANTIATE_TEST_SUITE_P(
    Refusals, FinanceFailureTest,
    testing::Values(
        FailureRow{"fv of 0 periods", [] { return FV(0.1, 0, -1, -1, kEnd); }, FinanceError::NoPeriods},
        FailureRow{"pv of 0 periods", [] { return PV(0.1, 0, -1, 1, kEnd); }, FinanceError::NoPeriods},
        FailureRow{"pmt of 0 periods", [] { return PMT(0.1, 0, -1, 0, kEnd); }, FinanceError::NoPeriods},
        FailureRow{"pmt of 0 periods at rate 0", [] { return PMT(0, 0, -1, 0, kEnd); },
                   FinanceError::NoPeriods},
        FailureRow{"ipmt of period 0", [] { return IPMT(0.1, 0, 12, -1, 0, kEnd); },
                   FinanceError::PeriodOutOfRange},
        FailureRow{"ppmt after the last period", [] { return PPMT(0.1, 13, 12, -1, 0, kBegin); },
                   FinanceError::PeriodOutOfRange},
        FailureRow{"payment below the interest", [] { return NPER(0.005, -40, 10000, 0, kEnd); },
                   FinanceError::NoSolution},
        FailureRow{"nper with no payment at rate 0", [] { return NPER(0, 0, 1000, 0, kEnd); },
                   FinanceError::DivisionByZero},
        FailureRow{"nper at a rate of -100 %", [] { return NPER(-1, -10, 100, 0, kEnd); },
                   FinanceError::NoSolution},
        FailureRow{"pv at a rate of -100 %", [] { return PV(-1, 5, -10, 0, kEnd); },
                   FinanceError::DivisionByZero},
        FailureRow{"pmt at -100 % paid at the start", [] { return PMT(-1, 5, -10, 0, kBegin); },
                   FinanceError::DivisionByZero},
        FailureRow{"fv beyond doubles", [] { return FV(1, 2000, -1, -1, kEnd); }, FinanceError::OutOfRange},
        FailureRow{"sln over no life", [] { return SLN(1000, 0, 0); }, FinanceError::NoPeriods},
        FailureRow{"syd over no life", [] { return SYD(1000, 0, 0, 1); }, FinanceError::NoPeriods},
        FailureRow{"syd of year 4 of 3", [] { return SYD(1000, 0, 3, 4); }, FinanceError::PeriodOutOfRange},
        FailureRow{"syd of year 0", [] { return SYD(1000, 0, 3, 0); }, FinanceError::PeriodOutOfRange},
        FailureRow{"npv at -100 %",
                   [] {
                       // At rate -1 every later flow is divided by (1 + r)^i = 0.
                       return NPV(-1, std::vector<double>{1, 2});
                   },
                   FinanceError::DivisionByZero},
        FailureRow{"npv beyond doubles",
                   [] {
                       return NPV(0, std::vector<double>{kHuge, kHuge});
                   },
                   FinanceError::OutOfRange},
        FailureRow{"irr of incomes without a cost",
                   [] {
                       // With no cost, every term is positive at any rate above -100 %, so the
                       // value never reaches zero.
                       return IRR(std::vector<double>{100, 200}, 0.1);
                   },
                   FinanceError::NoRate},
        FailureRow{"irr of a cost and zero incomes",
                   [] {
                       // Zero incomes leave the value at -70000 for every rate.
                       return IRR(std::vector<double>{-70000, 0, 0, 0, 0, 0}, 0.1);
                   },
                   FinanceError::NoRate},
        FailureRow{"irr of nothing but zeros", [] { return IRR(std::vector<double>(21, 0.0), 0.1); },
                   FinanceError::NoRate},
        FailureRow{"irr of no flows", [] { return IRR(std::vector<double>{}, 0.1); }, FinanceError::NoRate},
        // Both signs, yet the value stays below 0 at every rate: -1 + 2x - 2x^2 < 0.
        FailureRow{"irr of flows that never balance",
                   [] {
                       return IRR(std::vector<double>{-1, 2, -2}, 0.1);
                   },
                   FinanceError::NoRate}));

// The value of the flows at a rate, as IRR defines it.
double FlowValue(const std::vector<double>& flows, double r) {
    double sum = 0;
    for (std::size_t i = 0; i < flows.size(); ++i) sum += flows[i] / std::pow(1 + r, static_cast<double>(i));
    return sum;
}

// Sums the discounted flows without their signs. This gives the size against which a residual of
// FlowValue is judged; for kIrrFlows the terms are in the tens of thousands, so 1e-9 of it allows
// about 1e-4.
double FlowScale(const std::vector<double>& flows, double r) {
    double sum = 0;
    for (std::size_t i = 0; i < flows.size(); ++i)
        sum += std::fabs(flows[i]) / std::pow(1 + r, static_cast<double>(i));
    return sum;
}

struct IrrRow {
    std::string name;
    std::vector<double> flows;
    double guess;
    double expected;
};
void PrintTo(const IrrRow& row, std::ostream* out) { *out << row.name; }

class IrrTest : public testing::TestWithParam<IrrRow> {};

TEST_P(IrrTest, FindsTheRateFromAnyGuess) {
    const IrrRow& row = GetParam();
    const double rate = ValueOf(IRR(row.flows, row.guess));
    // The rate must match the expected one and must also be a root of the flows.
    EXPECT_NEAR(rate, row.expected, 1e-9);
    EXPECT_NEAR(FlowValue(row.flows, rate), 0, 1e-9 * FlowScale(row.flows, rate));
}

// -100, 230, -132 is worth 0 at 10 % and at 20 %; the guess picks one.
INSTANTIATE_TEST_SUITE_P(Guesses, IrrTest,
                         testing::Values(IrrRow{"usual guess", kIrrFlows, 0.1, 0.086630948036},
                                         IrrRow{"guess far above", kIrrFlows, 50, 0.086630948036},
                                         IrrRow{"guess near -100 %", kIrrFlows, -0.999, 0.086630948036},
                                         IrrRow{"guess of -100 %", kIrrFlows, -1, 0.086630948036},
                                         IrrRow{"guess below -100 %", kIrrFlows, -7, 0.086630948036},
                                         IrrRow{"trailing zeros change nothing",
                                                {-70000, 12000, 15000, 18000, 21000, 26000, 0, 0, 0, 0, 0,
                                                 0,      0,     0,     0,     0,     0,     0, 0, 0, 0},
                                                0.1,
                                                0.086630948036},
                                         IrrRow{"lower of two rates", {-100, 230, -132}, 0.05, 0.1},
                                         IrrRow{"upper of two rates", {-100, 230, -132}, 0.3, 0.2},
                                         IrrRow{"a loss", {-1000, 100, 100, 100}, 0.1, -0.424417443832},
                                         IrrRow{"a rate of 0", {-300, 100, 100, 100}, 0.1, 0}));

// Whatever IRR returns must be a root; one change of sign guarantees one exists.
TEST(IrrSearch, ReturnsOnlyRootsAndFindsTheOnlyOne) {
    // A fixed seed makes every run draw the same flows and guesses.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> income(0, 50000);
    std::uniform_real_distribution<double> guess(-3, 5);
    std::uniform_int_distribution<int> years(1, 20);
    std::uniform_int_distribution<int> sign(0, 3);
    int mixed = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        // The first flow is always a cost of at least 1, so it is strictly negative.
        std::vector<double> flows = {-income(random) - 1};
        const int count = years(random);
        // Even trials keep every later flow non-negative. On odd trials, sign(random) is drawn,
        // and a flow is negated when it gives 0, one time in four.
        const bool oneSignChange = trial % 2 == 0;
        for (int i = 0; i < count; ++i) {
            const double amount = income(random);
            flows.push_back(oneSignChange || sign(random) != 0 ? amount : -amount);
        }
        const double g = guess(random);
        const FinanceResult result = IRR(flows, g);
        SCOPED_TRACE(testing::Message() << "trial " << trial << " guess " << g);
        // With one change of sign and a positive last flow, the value tends to plus infinity as
        // the rate nears -100 % and to the negative first flow as the rate grows. A root therefore
        // exists. The check on the last flow covers an income of exactly 0.
        if (oneSignChange && flows.back() > 0) {
            ASSERT_TRUE(Succeeded(result));
        }
        if (!Succeeded(result)) {
            // Series with several sign changes may have no root, but a failure must still be
            // NoRate and never another error.
            EXPECT_EQ(std::get<FinanceError>(result), FinanceError::NoRate);
            continue;
        }
        if (!oneSignChange) ++mixed;
        const double rate = std::get<double>(result);
        // A rate at or below -100 % would make the discount factors zero or negative, so any
        // returned rate must lie above it.
        ASSERT_GT(rate, -1);
        EXPECT_NEAR(FlowValue(flows, rate), 0, 1e-8 * FlowScale(flows, rate));
    }
    EXPECT_GT(mixed, 0);  // the series with several sign changes were searched too
}

}  // namespace
}  // namespace vantrell
