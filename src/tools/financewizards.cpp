/*
 * Runs the finance page's ten wizards. Each one asks its entries one at a time through the
 * dialogs, reads numbers with the locale and passes them to the functions of finance.h, with money
 * paid out made negative. It then shows the result, or the text for the error, in a message box.
 * AskNumber is the loop they share: Cancel gives nothing, and an entry that is not a number or
 * fails its check gets a message and is asked again. Npv1 keeps its cash flows in the member array
 * and clears it at each start, while CaptalGainRate uses a local array.
 */
#include "tools/financewizards.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <span>
#include <string_view>
#include <variant>

#include "tools/finance.h"

namespace vantrell {

namespace {

// The schedule's line break: two carriage returns, as the message box shows them.
constexpr std::string_view kReportBreak = "\r\r";
constexpr const char* kHintTitle = "提示";

// What a message says when the figures, each usable, together have no result.
std::string Why(FinanceError error) {
    // NoRate has no text of its own. It falls through to the general message after the switch, as
    // any value outside the listed cases would.
    switch (error) {
        case FinanceError::NoPeriods:
            return "期数不能为 0。";
        case FinanceError::PeriodOutOfRange:
            return "期数超出了范围。";
        case FinanceError::NoSolution:
            return "这组数据没有答案。";
        case FinanceError::DivisionByZero:
            return "这组数据无法计算，请检查输入的数据。";
        case FinanceError::OutOfRange:
            return "结果太大，无法计算。";
        case FinanceError::NoRate:
            break;
    }
    return "数据无理。";
}

// The name is the Question's name, so the message names the entry that was refused.
std::string NotANumber(const std::string& name) { return "填入的" + name + "不是有效数字，请重新填入。"; }

// A Check for AskNumber, where an empty result means accepted: 0.5 months is refused and 1 month
// passes.
std::string AtLeastOneMonth(double months) {
    return months >= 1 ? std::string() : std::string("月数至少为 1，请重新填入。");
}

// Drops which error it was, because CaptalGainRate shows one message for any failure.
std::optional<double> Value(const FinanceResult& result) {
    if (const double* value = std::get_if<double>(&result)) return *value;
    return std::nullopt;
}

// "###,###,##0.00": the results are always written this one way.
std::string Money(double value) { return TapeText(value, 2); }

PaymentTiming Timing(bool endOfPeriod) {
    return endOfPeriod ? PaymentTiming::EndOfPeriod : PaymentTiming::BeginningOfPeriod;
}

// Rounds with RoundHalfEven first, then keeps only -32768 to 32767. A value outside that range
// gives nothing, just as a missing value does.
std::optional<int> ToShort(std::optional<double> value) {
    if (!value) return std::nullopt;
    const double whole = RoundHalfEven(*value);
    if (whole < -32768 || whole > 32767) return std::nullopt;  // an overflow, like any unusable entry
    return static_cast<int>(whole);
}

// Refuses a magnitude above float's largest finite value. Passing the value through float keeps
// only float precision, so 0.1 comes back as the float nearest 0.1.
std::optional<double> ToSingle(std::optional<double> value) {
    if (!value || std::fabs(*value) > FLT_MAX) return std::nullopt;
    return static_cast<double>(static_cast<float>(*value));
}

// Whole years of service: a started year counts (13 months are 2 years).
double ServiceYears(double months) { return std::ceil(months / 12); }

// Rounds a positive amount to cents, halves up.
double CentsHalfUp(double value) { return std::floor((value + 0.005) * 100) / 100; }

// A rounding error must not cost a whole extra month: 11.9999999999 months are 12.
double WholeMonthsUp(double months) {
    // The tolerance is scaled by the size of the value once it is above 1. So 12.0000000001 stays
    // 12 instead of becoming 13, while 12.4 is far from 12 and becomes 13.
    const double nearest = std::round(months);
    if (std::fabs(months - nearest) <= 1e-9 * std::max(1.0, std::fabs(months))) return nearest;
    return std::ceil(months);
}

// Reading that never fails: blanks anywhere are skipped, then the longest
// number at the start with "." as the point, 0 when there is none.
double ReadLenient(std::string_view text) {
    // Blanks are removed before reading, so digits split by spaces are read as one run.
    std::string packed;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') packed += c;
    }
    return ReadLeadingNumber(packed);
}

// Whether the lenient reading finds a number at the start, blanks skipped.
bool StartsWithNumber(std::string_view text) {
    std::string packed;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') packed += c;
    }
    // Allows an optional sign, then an optional point, then requires a digit. So "-.5" and "+3x"
    // pass, while ".", "-" and "x1" do not.
    std::size_t at = 0;
    if (at < packed.size() && (packed[at] == '+' || packed[at] == '-')) ++at;
    if (at < packed.size() && packed[at] == '.') ++at;
    return at < packed.size() && packed[at] >= '0' && packed[at] <= '9';
}

std::string YearPrompt(int year) { return "第 " + std::to_string(year) + " 年的实际收入是多少？"; }
std::string IncomeName(int year) { return "第 " + std::to_string(year) + " 年的实际收入"; }

}  // namespace

clsAssets::clsAssets(platform::Dialogs& dialogs, NumberLocale locale)
    : dialogs_(dialogs), locale_(std::move(locale)) {}

// The box opens empty; a nullopt from Input is the Cancel that every wizard stops on.
std::optional<std::string> clsAssets::Ask(const std::string& prompt, const std::string& title) {
    return dialogs_.Input(prompt, title, "");
}

// The complaint is picked in order: not a number first, then the check if there is one. The loop
// ends only on an accepted value or on Cancel, so each wrong entry costs one message and a fresh
// input box.
std::optional<double> clsAssets::AskNumber(const Question& question, Check check) {
    for (;;) {
        const std::optional<std::string> entry = Ask(question.prompt, question.title);
        if (!entry) return std::nullopt;
        const std::optional<double> value = Number(*entry);
        const std::string complaint = !value ? NotANumber(question.name) : check ? check(*value) : "";
        if (complaint.empty()) return value;
        Tell(complaint, question.title);
    }
}

// Cancel passes through as nothing; an entry of 6 comes back as 0.06.
std::optional<double> clsAssets::AskRate(const Question& question) {
    const std::optional<double> typed = AskNumber(question);
    if (!typed) return std::nullopt;
    return RateOf(*typed);
}

std::optional<double> clsAssets::AskMonths(const Question& question) {
    return AskNumber(question, AtLeastOneMonth);
}

// Only Yes counts, so any other answer the box returns makes the timing questions choose the
// beginning of the period.
bool clsAssets::AskYes(const std::string& question, const std::string& title) {
    return dialogs_.Message(question, title, platform::MessageIcon::None, platform::MessageButtons::YesNo) ==
           platform::MessageAnswer::Yes;
}

void clsAssets::Tell(const std::string& text, const std::string& title) {
    dialogs_.Message(text, title, platform::MessageIcon::None, platform::MessageButtons::Ok);
}

std::optional<double> clsAssets::Number(const std::string& entry) const {
    return ReadLocaleNumber(entry, locale_);
}

// Only magnitudes above 1 are divided, so 1.5 gives 0.015 while 0.5 stays 50 %.
double clsAssets::RateOf(double typed) {
    // People type 6 for 6 % and -6 for -6 %; 1 itself stays 100 %.
    return std::fabs(typed) > 1 ? typed / 100 : typed;
}

// Cancel and any life of 12 months or more leave at once. So ServiceYears never receives fewer
// than 12 months from here.
std::optional<double> clsAssets::AskServiceLife(const std::string& title, const std::string& tooShort,
                                                const std::string& tooShortTitle) {
    for (;;) {
        const std::optional<double> months = AskNumber({"资产的可用年限=?  （单位:月)", title, "可用年限"});
        if (!months || *months >= 12) return months;
        Tell(tooShort, tooShortTitle);
    }
}

void clsAssets::RunWizard(int index) {
    switch (index) {
        case 0:
            return Saving();
        case 1:
            return LoanInterests();
        case 2:
            return CaptalGainRate();
        case 3:
            return LoanPeriod();
        case 4:
            return SYD1();
        case 5:
            return SLN1();
        case 6:
            return Pv1();
        case 7:
            return Ppmt1();
        case 8:
            return pmt1();
        case 9:
            return Npv1();
        default:
            return;
    }
}

// Each entry is checked as it is typed: one that cannot be used is refused
// with a message that names it and is asked again, and Cancel ends the wizard
// there. Figures that are each usable but together give no result end the
// wizard with a message that says so.

void clsAssets::Saving() {
    const std::string title = "计算存款本息";
    const auto d = AskNumber({"您计划每月存入多少元？", title, "每月存款额"});
    if (!d) return;
    const auto r = AskRate({"您的存款利息是多少？（年利率）", title, "年利率"});
    if (!r) return;
    // The months are shown as typed.
    std::optional<std::string> months;
    std::optional<double> n;
    // The same rules as AskMonths, written out so that the entry's text stays available for the
    // result message.
    for (;;) {
        months = Ask("您计划储蓄多少个月?", title);
        if (!months) return;
        n = Number(*months);
        const std::string complaint = !n ? NotANumber("储蓄月数") : AtLeastOneMonth(*n);
        if (complaint.empty()) break;
        Tell(complaint, title);
    }
    const PaymentTiming timing = Timing(AskYes("您是在月底存款吗?", title));
    const auto b = AskNumber({"您的户头上现在已有多少钱?", title, "现有存款"});
    if (!b) return;

    // The deposits and the balance are negated, so the saved total comes out positive. For
    // example, 100 a month at 12 % a year for 12 months, paid at month end from nothing, gives r =
    // 0.01 and about 1,268.25.
    const FinanceResult saved = FV(*r / 12, *n, -*d, -*b, timing);
    if (const auto* error = std::get_if<FinanceError>(&saved)) return Tell(Why(*error), title);
    Tell(*months + " 月后您的存款本金加利息共计： " + Money(std::get<double>(saved)) + ".", title);
}

// The boxes have no title. The rate comes back through RateOf but is still yearly, so every caller
// divides it by 12.
std::optional<clsAssets::LoanTerms> clsAssets::AskLoanTerms(const std::string& ratePrompt) {
    const auto l = AskNumber({"贷款金额=?", "", "贷款金额"});
    if (!l) return std::nullopt;
    const auto r = AskRate({ratePrompt, "", "年利率"});
    if (!r) return std::nullopt;
    const auto n = AskMonths({"分多少个月偿还=?", "", "还款月数"});
    if (!n) return std::nullopt;
    return LoanTerms{*l, *r, *n, AskYes("月底付款吗?")};
}

void clsAssets::LoanInterests() {
    const std::optional<LoanTerms> loan = AskLoanTerms("贷款年利率=?");
    if (!loan) return;
    const PaymentTiming timing = Timing(loan->endOfMonth);

    // Summed in closed form: a loan of a hundred billion months takes no longer than one of twelve.
    const FinanceResult total = TotalInterest(loan->rate / 12, loan->months, -loan->amount, timing);
    if (const auto* error = std::get_if<FinanceError>(&total)) return Tell(Why(*error));
    Tell("利息总额： " + Money(std::get<double>(total)));
}

void clsAssets::LoanPeriod() {
    const auto l = AskNumber({"贷款金额=?", "", "贷款金额"});
    if (!l) return;
    const auto r = AskRate({"贷款年利率=?", "", "年利率"});
    if (!r) return;
    const auto p = AskNumber({"每月还贷金额=？", "", "每月还贷金额"});
    if (!p) return;
    const PaymentTiming timing = Timing(AskYes("月底付款吗?"));

    // The loan is received, so it is positive, and the payments are negative. NoSolution or
    // DivisionByZero is taken to mean a payment that never covers the interest. For example, a
    // loan of 1,000 at 12 % a year with a payment of 10 leaves the balance where it was.
    const FinanceResult months = NPER(*r / 12, -*p, *l, 0, timing);
    if (const auto* error = std::get_if<FinanceError>(&months)) {
        if (*error == FinanceError::NoSolution || *error == FinanceError::DivisionByZero) {
            return Tell("每月还贷金额不够支付利息，贷款永远还不清。");
        }
        return Tell(Why(*error));
    }
    // A partial last payment counts as a whole month, so 10.2 months become 11. The negated test
    // below also sends zero, negative and NaN counts to "1 month".
    const double whole = WholeMonthsUp(std::get<double>(months));
    // A payment larger than the loan itself: paid off with the first payment.
    if (!(whole >= 1)) return Tell("需 1 个月还清贷款.");
    Tell("需 " + GeneralText(whole) + " 个月还清贷款.");
}

void clsAssets::pmt1() {
    const std::optional<LoanTerms> loan = AskLoanTerms("贷款年利率=?");
    if (!loan) return;
    const PaymentTiming timing = Timing(loan->endOfMonth);

    // The loan is negated so the payment comes out positive: 12,000 over 12 months at 0 % gives
    // 1,000.
    const FinanceResult payment = PMT(loan->rate / 12, loan->months, -loan->amount, 0, timing);
    if (const auto* error = std::get_if<FinanceError>(&payment)) return Tell(Why(*error));
    Tell("每月还贷的本金加利息总额： " + Money(std::get<double>(payment)));
}

void clsAssets::Ppmt1() {
    const std::optional<LoanTerms> loan = AskLoanTerms("贷款年利率=？");
    if (!loan) return;
    const PaymentTiming timing = Timing(loan->endOfMonth);

    // Here the loan is passed positive and fabs drops the sign, so the same figure as pmt1 is
    // shown.
    const FinanceResult signedPayment = PMT(loan->rate / 12, loan->months, loan->amount, 0, timing);
    if (const auto* error = std::get_if<FinanceError>(&signedPayment)) return Tell(Why(*error));
    const double payment = std::fabs(std::get<double>(signedPayment));
    const std::string offer = "每月还贷的本金加利息总额为： " + Money(payment) + "." +
                              std::string(kReportBreak) + "是否要本金同利息的明细报告？ ";
    if (!AskYes(offer)) return;
    if (loan->months > 12) Tell("Only first year will be shown.”");

    std::string report = "月份  偿还金额   本金   利息" + std::string(kReportBreak);
    // Shows at most the first 12 payments, or fewer for a shorter loan. k counts from 1, as PPMT
    // requires.
    for (int k = 1; k <= 12 && k <= loan->months; ++k) {
        const FinanceResult part = PPMT(loan->rate / 12, k, loan->months, -loan->amount, 0, timing);
        if (const auto* error = std::get_if<FinanceError>(&part)) return Tell(Why(*error));
        // The interest is what the payment leaves after the principal as shown.
        const double principal = CentsHalfUp(std::get<double>(part));
        // For example, a payment of 1,000 with a principal of 912.346 shows 912.35 of principal
        // and 87.65 of interest.
        const double interest = CentsHalfUp(payment - principal);
        report += std::to_string(k) + "\t" + Money(payment) + "\t" + Money(principal) + "\t" +
                  Money(interest) + std::string(kReportBreak);
    }
    Tell(report);
}

// Unlike the loan wizards, the rate is used per period exactly as typed, not divided by 12.
void clsAssets::Pv1() {
    const std::string title = "计算养老金的现值";
    const auto r = AskRate({"年利率=?", title, "年利率"});
    if (!r) return;
    // A lambda with no captures converts to the Check function pointer, which is why it can be
    // passed here.
    const auto n = AskNumber({"付款总期数=?", title, "付款总期数"}, [](double periods) {
        return periods >= 1 ? std::string() : std::string("付款总期数至少为 1，请重新填入。");
    });
    if (!n) return;
    const auto a = AskNumber({"每年收到金额=?", title, "每年收到金额"});
    if (!a) return;
    const auto f = AskNumber({"未来总值=?", title, "未来总值"});
    if (!f) return;
    const PaymentTiming timing = Timing(AskYes("您是在月底付款吗?", title));

    const FinanceResult present = PV(*r, *n, -*a, *f, timing);
    if (const auto* error = std::get_if<FinanceError>(&present)) return Tell(Why(*error), title);
    Tell("养老金的现值 =  " + Money(std::get<double>(present)) + ".", title);
}

// The life is rounded up to whole years, so 30 months is 3 years. The year must be a whole number
// from 1 to that; ToShort rounds the entry first, so 2.4 asks for year 2.
void clsAssets::SYD1() {
    const std::string title = "计算成本折旧";
    const auto c = AskNumber({"资产初始成本 = ?", title, "资产初始成本"});
    if (!c) return;
    const auto s = AskNumber({"资产在可用年限退出后的价值=?", title, "资产残值"});
    if (!s) return;
    const std::optional<double> lifeMonths = AskServiceLife(title, "资产的可用年限应大于等于一年.", "");
    if (!lifeMonths) return;
    const double years = ServiceYears(*lifeMonths);
    std::optional<int> year;
    for (;;) {
        const std::optional<double> typed = AskNumber({"要计算几年的折旧?", title, "年份"});
        if (!typed) return;
        year = ToShort(typed);
        if (year && *year >= 1 && *year <= years) break;
        Tell("输入最小为 1 但不大于 " + GeneralText(years), title);
    }

    const FinanceResult depreciation = SYD(*c, *s, years, *year);
    if (const auto* error = std::get_if<FinanceError>(&depreciation)) return Tell(Why(*error), title);
    Tell("第 " + std::to_string(*year) + " 年的折旧值为： " + Money(std::get<double>(depreciation)) + ".",
         title);
}

void clsAssets::SLN1() {
    const std::string title = "计算成本折旧";
    const auto c = AskNumber({"资产初始成本 = ?", title, "资产初始成本"});
    if (!c) return;
    const auto s = AskNumber({"资产在可用年限退出后的价值=?", title, "资产残值"});
    if (!s) return;
    const std::optional<double> lifeMonths = AskServiceLife(title, "资产寿命应大于一年。", title);
    if (!lifeMonths) return;

    // Straight line over whole years: a cost of 10,000, a salvage of 1,000 and 30 months (3 years)
    // give 3,000 a year.
    const FinanceResult depreciation = SLN(*c, *s, ServiceYears(*lifeMonths));
    if (const auto* error = std::get_if<FinanceError>(&depreciation)) return Tell(Why(*error));
    Tell("每年折旧： " + Money(std::get<double>(depreciation)));
}

void clsAssets::Npv1() {
    // Cleared first, so years that were never asked count as 0 and add nothing to the sum.
    CashFlows.fill(0);
    // Asked as the other investment wizard asks it; the net present value needs no guess.
    if (!Ask("估计实际回报率是多少？(最低由 10% 开始,填入 0.1)")) return;
    const auto r = AskNumber({"设置固定实际回报率=?  (例：0.0625)", "", "回报率"});
    if (!r) return;
    const auto cost = AskNumber({"项目初始成本是多少？（此值为负值，如-70000）", "", "项目初始成本"});
    if (!cost) return;
    CashFlows[0] = *cost;
    // The list has room for 20 years; an empty entry, or the 20th income, ends the questions.
    for (std::size_t year = 1; year < CashFlows.size(); ++year) {
        const int y = static_cast<int>(year);
        std::optional<double> income;
        for (;;) {
            // Cancel ends the wizard, an empty entry ends the list, and any other entry that is
            // not a number is asked again for the same year.
            const std::optional<std::string> entry = Ask(YearPrompt(y));
            if (!entry) return;
            if (entry->empty()) break;
            income = Number(*entry);
            if (income) break;
            Tell(NotANumber(IncomeName(y)));
        }
        // Empty only after an empty entry.
        if (!income) break;
        CashFlows[year] = *income;
    }

    // RateOf makes 6.25 and 0.0625 the same. With NPV's convention the initial cost is discounted
    // one period too, so at 10 % a cost of -1,000 counts as about -909.09.
    const FinanceResult present = NPV(RateOf(*r), CashFlows);
    if (const auto* error = std::get_if<FinanceError>(&present)) return Tell(Why(*error));
    Tell("每笔投资净现值 = " + Money(std::get<double>(present)) + ".");
}

// The number of years is fixed before any income is asked, and each of those years must get an
// entry.
void clsAssets::CaptalGainRate() {
    const auto typedYears = AskNumber({"要计算几年的回报率？(最低2年,最高20年。)", "", "年数"});
    if (!typedYears) return;
    const std::optional<int> years = ToShort(typedYears);
    if (!years || *years < 2 || *years > 20) return Tell("数据有误.(最低2年,最高20年。)", kHintTitle);
    const auto guess = AskNumber({"估计实质报酬率是多少？(例如 10% ,填入 0.1)", "", "估计报酬率"});
    if (!guess) return;
    const auto typedCost = AskNumber({"事业初始成本是多少？（此值为负值，如-70000）", "", "事业初始成本"});
    if (!typedCost) return;
    // The cost is kept only to float precision, and it must be negative.
    const std::optional<double> cost = ToSingle(typedCost);
    if (!cost) return Tell("事业初始成本太大，无法计算。", kHintTitle);
    if (*cost >= 0) return Tell("数据应为负值。", kHintTitle);

    // Starts as 21 zeros, so the years beyond the count stay 0. Zero flows at the end do not
    // change which rates bring the sum to 0.
    std::array<double, 21> flows{};
    flows[0] = *cost;
    for (int year = 1; year <= *years; ++year) {
        for (;;) {
            const std::optional<std::string> entry = Ask(YearPrompt(year));
            // An empty entry ends the wizard as Cancel does: the years were counted first.
            if (!entry || entry->empty()) return;
            // "12,000" is twelve thousand, as the locale reads it; other text
            // is read leniently from its start, but it must start with a number.
            if (const std::optional<double> income = Number(*entry)) {
                flows[static_cast<std::size_t>(year)] = *income;
                break;
            }
            // Reached only when the locale reading refuses the text.
            if (StartsWithNumber(*entry)) {
                flows[static_cast<std::size_t>(year)] = ReadLenient(*entry);
                break;
            }
            Tell(NotANumber(IncomeName(year)));
        }
    }

    // The guess is passed as typed, not through RateOf. Any error from IRR gives the same message.
    const std::optional<double> rate = Value(IRR(flows, *guess));
    if (!rate) return Tell("数据无理。", kHintTitle);
    // The rate is multiplied by 100 for display, so 0.0825 is shown as 8.25 %.
    Tell("这几笔流动资金构成的内部回报率为 " + FixedText(*rate * 100, 2) + " %");
}

}  // namespace vantrell
