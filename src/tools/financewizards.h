// clsAssets: the ten financial wizards of the finance page. Each asks its
// entries in input boxes, computes with the functions of finance.h and shows
// the result in a message box. An entry that cannot be used is refused with a
// message that says why and asked again; figures that together have no result
// end the wizard with a message; Cancel ends it at once, without a word.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/numbertext.h"
#include "platform/dialogs.h"

namespace vantrell {

class clsAssets {
public:
    // The finance page's list, in order; RunWizard takes these indexes.
    static constexpr int kWizardCount = 10;

    // Entries are read with the locale's separators; results are always
    // written with "," groups and "." as the point.
    clsAssets(platform::Dialogs& dialogs, NumberLocale locale);

    void Saving();          // 0 "存款本息"
    void LoanInterests();   // 1 "贷款利息"
    void CaptalGainRate();  // 2 "投资回报率"
    void LoanPeriod();      // 3 "贷款偿还期"
    void SYD1();            // 4 "成本折旧"
    void SLN1();            // 5 "直线折旧"
    void Pv1();             // 6 "计算养老金的现值"
    void Ppmt1();           // 7 "计算还贷本金及利息明细"
    void pmt1();            // 8 "计算还贷本金及利息总额"
    void Npv1();            // 9 "计算投资净现值"

    // Runs the wizard of a list index; nothing for an index outside 0 to 9.
    void RunWizard(int index);

    // A rate as typed, read by its size: 6 and -6 are 6 % and -6 %, 0.06 is
    // 6 %, 1 is 100 %.
    static double RateOf(double typed);

private:
    // One question: its prompt, the title of its box and what it asks for, as
    // a message names it ("贷款金额").
    struct Question {
        std::string prompt;
        std::string title;
        std::string name;
    };
    // Why a typed number cannot be used; empty when it can.
    using Check = std::string (*)(double);

    // The typed text; nothing on Cancel.
    std::optional<std::string> Ask(const std::string& prompt, const std::string& title = {});
    // Asked until the entry is a number that `check` accepts; nothing on Cancel.
    std::optional<double> AskNumber(const Question& question, Check check = nullptr);
    std::optional<double> AskRate(const Question& question);
    std::optional<double> AskMonths(const Question& question);
    bool AskYes(const std::string& question, const std::string& title = {});
    // What the loan wizards ask first, in their order: the loan, the yearly
    // rate (asked with `ratePrompt`), the months and when payments fall;
    // nothing once one is cancelled.
    struct LoanTerms {
        double amount = 0;
        double rate = 0;
        double months = 0;
        bool endOfMonth = true;
    };
    std::optional<LoanTerms> AskLoanTerms(const std::string& ratePrompt);
    void Tell(const std::string& text, const std::string& title = {});

    std::optional<double> Number(const std::string& entry) const;
    // The depreciation wizards' service life in months, asked again while it is
    // under a year (`tooShort` said, with `tooShortTitle`); nothing on Cancel.
    std::optional<double> AskServiceLife(const std::string& title, const std::string& tooShort,
                                         const std::string& tooShortTitle);

    platform::Dialogs& dialogs_;
    NumberLocale locale_;
    // Npv1's initial cost (0) and yearly incomes (1 to 20).
    std::array<double, 21> CashFlows{};
};

}  // namespace vantrell
