// vantrell-cli finance: one financial function of the finance wizards, its
// arguments in the usual spreadsheet order.
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <functional>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/commands.h"
#include "engine/numbertext.h"
#include "tools/finance.h"

namespace vantrell::cli {

namespace {

// Printed on stdout for --help and on stderr after every usage error; the argument orders listed
// here are the positions the lambdas in Functions() read.
constexpr const char* kUsage =
    "usage: vantrell-cli finance FUNC [--] ARGS...\n"
    "  fv   RATE NPER PMT [PV [TYPE]]        future value\n"
    "  pv   RATE NPER PMT [FV [TYPE]]        present value\n"
    "  pmt  RATE NPER PV [FV [TYPE]]         payment per period\n"
    "  ipmt RATE PER NPER PV [FV [TYPE]]     interest part of payment PER\n"
    "  ppmt RATE PER NPER PV [FV [TYPE]]     principal part of payment PER\n"
    "  nper RATE PMT PV [FV [TYPE]]          number of periods\n"
    "  syd  COST SALVAGE LIFE PERIOD         sum-of-years'-digits depreciation\n"
    "  sln  COST SALVAGE LIFE                straight-line depreciation\n"
    "  npv  RATE V1 [V2...]                  net present value\n"
    "  irr  GUESS V0 [V1...]                 internal rate of return\n"
    "RATE is per period (0.005 for 6 % a year paid monthly). TYPE is 0 for\n"
    "payments at the end of each period (the default), 1 for the start; FV\n"
    "and PV left out are 0. Money paid out is negative.\n"
    "Prints the value with 17 significant digits, or \"error MESSAGE\" and exits 1.\n";

using Arguments = std::vector<double>;

// One entry per function name: how many numbers it accepts and how to call the finance tool with
// them once RunFinance has checked the count.
struct Function {
    std::string_view name;
    // Fewest numbers accepted; compute reads a[0] up to a[required-1] without bounds checks
    // because shorter lists are refused before it runs.
    std::size_t required;
    std::size_t allowed;  // SIZE_MAX: any number of values
    bool lastIsTiming;    // the last of `allowed` arguments is TYPE
    // Gets every parsed number, TYPE included, but TYPE arrives already decoded as the timing
    // argument, so no lambda reads its slot.
    std::function<FinanceResult(const Arguments&, PaymentTiming)> compute;
};

// Equal to SIZE_MAX, so the upper-bound test in RunFinance never fails for npv and irr.
constexpr std::size_t kAny = static_cast<std::size_t>(-1);

// A left-out FV or PV reads as 0: fv with 3 numbers gets Optional(a, 3) == 0.
double Optional(const Arguments& args, std::size_t index) { return index < args.size() ? args[index] : 0; }

const std::array<Function, 10>& Functions() {
    // Built once, on the first call. For fv with 5 numbers a[3] is PV and a[4] is TYPE; with 4
    // numbers a[3] is PV and the timing stays at end of period.
    static const std::array<Function, 10> functions = {{
        {"fv", 3, 5, true,
         [](const Arguments& a, PaymentTiming t) { return FV(a[0], a[1], a[2], Optional(a, 3), t); }},
        {"pv", 3, 5, true,
         [](const Arguments& a, PaymentTiming t) { return PV(a[0], a[1], a[2], Optional(a, 3), t); }},
        {"pmt", 3, 5, true,
         [](const Arguments& a, PaymentTiming t) { return PMT(a[0], a[1], a[2], Optional(a, 3), t); }},
        {"ipmt", 4, 6, true,
         [](const Arguments& a, PaymentTiming t) { return IPMT(a[0], a[1], a[2], a[3], Optional(a, 4), t); }},
        {"ppmt", 4, 6, true,
         [](const Arguments& a, PaymentTiming t) { return PPMT(a[0], a[1], a[2], a[3], Optional(a, 4), t); }},
        {"nper", 3, 5, true,
         [](const Arguments& a, PaymentTiming t) { return NPER(a[0], a[1], a[2], Optional(a, 3), t); }},
        {"syd", 4, 4, false, [](const Arguments& a, PaymentTiming) { return SYD(a[0], a[1], a[2], a[3]); }},
        {"sln", 3, 3, false, [](const Arguments& a, PaymentTiming) { return SLN(a[0], a[1], a[2]); }},
        {"npv", 2, kAny, false,
         [](const Arguments& a, PaymentTiming) { return NPV(a[0], std::span<const double>(a).subspan(1)); }},
        {"irr", 2, kAny, false,
         [](const Arguments& a, PaymentTiming) { return IRR(std::span<const double>(a).subspan(1), a[0]); }},
    }};
    return functions;
}

// Status 2 marks a usage error, kept apart from the 1 that RunFinance returns when the finance
// tool reports an error.
int UsageError(const std::string& reason) {
    std::cerr << "vantrell-cli finance: " << reason << '\n' << kUsage;
    return 2;
}

// Count text for the usage message: fv gives "3 to 5", syd gives "4", npv gives "at least 2".
std::string ArgumentCount(const Function& function) {
    const std::string required = std::to_string(function.required);
    if (function.allowed == kAny) return "at least " + required;
    if (function.allowed == function.required) return required;
    return required + " to " + std::to_string(function.allowed);
}

// Names match in any letter case, so PMT and Pmt both find pmt.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// 17 significant digits always read back as the same double.
std::string RoundTrip(double value) {
    // 64 chars hold the longest 17-digit general form, sign and exponent included.
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 17);
    // result.ptr marks the end of the written text; to_chars adds no terminating zero.
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

int RunFinance(const std::vector<std::string>& args) {
    if (args.empty()) return UsageError("a function name is needed");
    if (args.front() == "--help") {
        std::cout << kUsage;
        return 0;
    }
    // The lowered copy is used only for lookup; the error message quotes the name as typed.
    const std::string name = Lower(args.front());
    const auto& functions = Functions();
    const auto function =
        std::find_if(functions.begin(), functions.end(), [&](const Function& f) { return f.name == name; });
    if (function == functions.end()) return UsageError("unknown function " + args.front());

    std::size_t first = 1;
    // A "--" right after the name is skipped once, so the numbers then start at index 2.
    if (first < args.size() && args[first] == "--") ++first;
    Arguments values;
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::optional<double> value = ReadLocaleNumber(args[i]);
        if (!value) return UsageError("not a number: " + args[i]);
        values.push_back(*value);
    }
    // The count is checked before TYPE is read and before compute runs, which is what lets the
    // lambdas index fixed positions.
    if (values.size() < function->required || values.size() > function->allowed) {
        return UsageError(std::string(function->name) + " takes " + ArgumentCount(*function) + " arguments");
    }
    PaymentTiming timing = PaymentTiming::EndOfPeriod;
    // TYPE exists only when every optional slot is filled: pmt with 5 numbers has TYPE in the
    // fifth, while with 4 the fourth is FV. Only exactly 0 or 1 is accepted, so 0.5 is a usage
    // error.
    if (function->lastIsTiming && values.size() == function->allowed) {
        const double type = values.back();
        if (type != 0 && type != 1) return UsageError("TYPE is 0 (end of period) or 1 (start of period)");
        timing = type == 1 ? PaymentTiming::BeginningOfPeriod : PaymentTiming::EndOfPeriod;
    }

    const FinanceResult result = function->compute(values, timing);
    // A double prints with status 0; a FinanceError prints "error" and its text on stdout with
    // status 1.
    if (const double* value = std::get_if<double>(&result)) {
        std::cout << RoundTrip(*value) << '\n';
        return 0;
    }
    std::cout << "error " << FinanceErrorText(std::get<FinanceError>(result)) << '\n';
    return 1;
}

}  // namespace vantrell::cli
