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

std::optional<double> Value(const FinanceResult& result) {
    if (const double* value = std::get_if<double>(&result)) return *value;
    return std::nullopt;
}

// "###,###,##0.00": the results are always written this one way.
std::string Money(double value) { return TapeText(value, 2); }

PaymentTiming Timing(bool endOfPeriod) {
    return endOfPeriod ? PaymentTiming::EndOfPeriod : PaymentTiming::BeginningOfPeriod;
}

std::optional<int> ToShort(std::optional<double> value) {
    if (!value) return std::nullopt;
    const double whole = RoundHalfEven(*value);
    if (whole < -32768 || whole > 32767) return std::nullopt;  // an overflow, like any unusable entry
    return static_cast<int>(whole);
}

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
    const double nearest = std::round(months);
    if (std::fabs(months - nearest) <= 1e-9 * std::max(1.0, std::fabs(months))) return nearest;
    return std::ceil(months);
}

// Reading that never fails: blanks anywhere are skipped, then the longest
// number at the start with "." as the point, 0 when there is none.
double ReadLenient(std::string_view text) {
    std::string packed;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') packed += c;
    }
    return ReadLeadingNumber(packed);
}

std::string YearPrompt(int year) { return "第 " + std::to_string(year) + " 年的实际收入是多少？"; }

}  // namespace

clsAssets::clsAssets(platform::Dialogs& dialogs, NumberLocale locale)
    : dialogs_(dialogs), locale_(std::move(locale)) {}

std::string clsAssets::Ask(const std::string& prompt, const std::string& title) {
    return dialogs_.Input(prompt, title, "").value_or("");
}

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

std::optional<double> clsAssets::Rate(const std::string& entry) const {
    const std::optional<double> rate = Number(entry);
    if (!rate) return std::nullopt;
    // People type 6 for 6 %; 1 itself stays 100 %.
    return *rate > 1 ? *rate / 100 : *rate;
}

std::optional<double> clsAssets::AskServiceLife(const std::string& title, const std::string& tooShort,
                                                const std::string& tooShortTitle) {
    for (;;) {
        const std::optional<double> months = Number(Ask("资产的可用年限=?  （单位:月)", title));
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

// An entry is read where it is first used, for most after the last question,
// so a bad entry does not cut the questions short; the wizard then ends
// without a word. Only the steps that check an entry at once read it at once.

void clsAssets::Saving() {
    const std::string title = "计算存款本息";
    const std::string deposit = Ask("您计划每月存入多少元？", title);
    const std::string rate = Ask("您的存款利息是多少？（年利率）", title);
    const std::string months = Ask("您计划储蓄多少个月?", title);
    const PaymentTiming timing = Timing(AskYes("您是在月底存款吗?", title));
    const std::string balance = Ask("您的户头上现在已有多少钱?", title);

    const auto d = Number(deposit), r = Rate(rate), n = Number(months), b = Number(balance);
    if (!d || !r || !n || !b) return;
    const std::optional<double> saved = Value(FV(*r / 12, *n, -*d, -*b, timing));
    if (!saved) return;
    Tell(months + " 月后您的存款本金加利息共计： " + Money(*saved) + ".", title);
}

void clsAssets::LoanInterests() {
    const std::string loan = Ask("贷款金额=?");
    const std::string rate = Ask("贷款年利率=?");
    const std::string months = Ask("分多少个月偿还=?");
    const PaymentTiming timing = Timing(AskYes("月底付款吗?"));

    const auto l = Number(loan), r = Rate(rate), n = Number(months);
    // Less than one month has no payment to take interest from.
    if (!l || !r || !n || !(*n >= 1)) return;
    // Summed in closed form: a loan of a hundred billion months takes no longer than one of twelve.
    const std::optional<double> total = Value(TotalInterest(*r / 12, *n, -*l, timing));
    if (!total) return;
    Tell("利息总额： " + Money(*total));
}

void clsAssets::LoanPeriod() {
    const std::string loan = Ask("贷款金额=?");
    const std::string rate = Ask("贷款年利率=?");
    const std::string payment = Ask("每月还贷金额=？");
    const PaymentTiming timing = Timing(AskYes("月底付款吗?"));

    const auto l = Number(loan), r = Rate(rate), p = Number(payment);
    if (!l || !r || !p) return;
    const std::optional<double> months = Value(NPER(*r / 12, -*p, *l, 0, timing));
    if (!months) return;
    Tell("需 " + GeneralText(WholeMonthsUp(*months)) + " 个月还清贷款.");
}

void clsAssets::pmt1() {
    const std::string loan = Ask("贷款金额=?");
    const std::string rate = Ask("贷款年利率=?");
    const std::string months = Ask("分多少个月偿还=?");
    const PaymentTiming timing = Timing(AskYes("月底付款吗?"));

    const auto l = Number(loan), r = Rate(rate), n = Number(months);
    if (!l || !r || !n) return;
    const std::optional<double> payment = Value(PMT(*r / 12, *n, -*l, 0, timing));
    if (!payment) return;
    Tell("每月还贷的本金加利息总额： " + Money(*payment));
}

void clsAssets::Ppmt1() {
    const std::string loan = Ask("贷款金额=?");
    const std::string rate = Ask("贷款年利率=？");
    const std::string months = Ask("分多少个月偿还=?");
    const PaymentTiming timing = Timing(AskYes("月底付款吗?"));

    const auto l = Number(loan), r = Rate(rate), n = Number(months);
    if (!l || !r || !n) return;
    const std::optional<double> signedPayment = Value(PMT(*r / 12, *n, *l, 0, timing));
    if (!signedPayment) return;
    const double payment = std::fabs(*signedPayment);
    const std::string offer = "每月还贷的本金加利息总额为： " + Money(payment) + "." +
                              std::string(kReportBreak) + "是否要本金同利息的明细报告？ ";
    if (!AskYes(offer)) return;
    if (*n > 12) Tell("Only first year will be shown.”");

    std::string report = "月份  偿还金额   本金   利息" + std::string(kReportBreak);
    for (int k = 1; k <= 12 && k <= *n; ++k) {
        const std::optional<double> part = Value(PPMT(*r / 12, k, *n, -*l, 0, timing));
        if (!part) return;
        // The interest is what the payment leaves after the principal as shown.
        const double principal = CentsHalfUp(*part);
        const double interest = CentsHalfUp(payment - principal);
        report += std::to_string(k) + "\t" + Money(payment) + "\t" + Money(principal) + "\t" +
                  Money(interest) + std::string(kReportBreak);
    }
    Tell(report);
}

void clsAssets::Pv1() {
    const std::string title = "计算养老金的现值";
    const std::string rate = Ask("年利率=?", title);
    const std::string payments = Ask("付款总期数=?", title);
    const std::string amount = Ask("每年收到金额=?", title);
    const std::string future = Ask("未来总值=?", title);
    const PaymentTiming timing = Timing(AskYes("您是在月底付款吗?", title));

    const auto r = Rate(rate), n = Number(payments), a = Number(amount), f = Number(future);
    if (!r || !n || !a || !f) return;
    const std::optional<double> present = Value(PV(*r, *n, -*a, *f, timing));
    if (!present) return;
    Tell("养老金的现值 =  " + Money(*present) + ".", title);
}

void clsAssets::SYD1() {
    const std::string title = "计算成本折旧";
    const std::string cost = Ask("资产初始成本 = ?", title);
    const std::string salvage = Ask("资产在可用年限退出后的价值=?", title);
    const std::optional<double> lifeMonths = AskServiceLife(title, "资产的可用年限应大于等于一年.", "");
    if (!lifeMonths) return;
    const double years = ServiceYears(*lifeMonths);
    std::optional<int> year;
    for (;;) {
        year = ToShort(Number(Ask("要计算几年的折旧?", title)));
        if (!year) return;
        if (*year >= 1 && *year <= years) break;
        Tell("输入最小为 1 但不大于 " + GeneralText(years), title);
    }

    const auto c = Number(cost), s = Number(salvage);
    if (!c || !s) return;
    const std::optional<double> depreciation = Value(SYD(*c, *s, years, *year));
    if (!depreciation) return;
    Tell("第 " + std::to_string(*year) + " 年的折旧值为： " + Money(*depreciation) + ".", title);
}

void clsAssets::SLN1() {
    const std::string title = "计算成本折旧";
    const std::string cost = Ask("资产初始成本 = ?", title);
    const std::string salvage = Ask("资产在可用年限退出后的价值=?", title);
    const std::optional<double> lifeMonths = AskServiceLife(title, "资产寿命应大于一年。", title);
    if (!lifeMonths) return;

    const auto c = Number(cost), s = Number(salvage);
    if (!c || !s) return;
    const std::optional<double> depreciation = Value(SLN(*c, *s, ServiceYears(*lifeMonths)));
    if (!depreciation) return;
    Tell("每年折旧： " + Money(*depreciation));
}

void clsAssets::Npv1() {
    CashFlows.fill(0);
    // Asked as the other investment wizard asks it; the net present value needs no guess.
    Ask("估计实际回报率是多少？(最低由 10% 开始,填入 0.1)");
    const std::string rate = Ask("设置固定实际回报率=?  (例：0.0625)");
    const std::optional<double> cost = Number(Ask("项目初始成本是多少？（此值为负值，如-70000）"));
    if (!cost) return;
    CashFlows[0] = *cost;
    // The list has room for 20 years; the 20th income ends the questions.
    for (std::size_t year = 1; year < CashFlows.size(); ++year) {
        const std::string entry = Ask(YearPrompt(static_cast<int>(year)));
        if (entry.empty()) break;
        const std::optional<double> income = Number(entry);
        if (!income) return;
        CashFlows[year] = *income;
    }

    const std::optional<double> r = Rate(rate);
    if (!r) return;
    const std::optional<double> present = Value(NPV(*r, CashFlows));
    if (!present) return;
    Tell("每笔投资净现值 = " + Money(*present) + ".");
}

void clsAssets::CaptalGainRate() {
    const auto unreasonable = [this] { Tell("数据无理。", kHintTitle); };
    const std::optional<int> years = ToShort(Number(Ask("要计算几年的回报率？(最低2年,最高20年。)")));
    if (!years) return unreasonable();
    if (*years < 2 || *years > 20) return Tell("数据有误.(最低2年,最高20年。)", kHintTitle);
    const std::optional<double> guess = Number(Ask("估计实质报酬率是多少？(例如 10% ,填入 0.1)"));
    if (!guess) return unreasonable();
    const std::optional<double> cost = ToSingle(Number(Ask("事业初始成本是多少？（此值为负值，如-70000）")));
    if (!cost) return unreasonable();
    if (*cost >= 0) return Tell("数据应为负值。", kHintTitle);

    std::array<double, 21> flows{};
    flows[0] = *cost;
    for (int year = 1; year <= *years; ++year) {
        const std::string entry = Ask(YearPrompt(year));
        if (entry.empty()) return;
        // "12,000" is twelve thousand, as the locale reads it; other text is
        // read leniently from its start.
        flows[static_cast<std::size_t>(year)] = Number(entry).value_or(ReadLenient(entry));
    }

    const std::optional<double> rate = Value(IRR(flows, *guess));
    if (!rate) return unreasonable();
    Tell("这几笔流动资金构成的内部回报率为 " + FixedText(*rate * 100, 2) + " %");
}

}  // namespace vantrell
