// Expressions per second of the engine on a realistic mix: about 50 characters
// each, with parentheses, powers and functions, as people type them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/expressionparser.h"
#include "engine/numbertext.h"

namespace {

// Park-Miller: the same numbers on every machine, unlike the std distributions.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed) {}
    int Below(int n) {
        state_ = static_cast<std::uint32_t>(static_cast<std::uint64_t>(state_) * 16807 % 2147483647);
        return static_cast<int>(state_ % static_cast<std::uint32_t>(n));
    }

private:
    std::uint32_t state_;
};

std::string Number(Random& r) {
    std::string s = std::to_string(1 + r.Below(999));
    switch (r.Below(3)) {
        case 0:
            return s;
        case 1:
            return s + "." + std::to_string(r.Below(10));
        default:
            return s + "." + std::to_string(10 + r.Below(90));
    }
}

// One operand: a number, a function call, a group, or a group to a small power.
std::string Piece(Random& r) {
    switch (r.Below(6)) {
        case 0:
            return Number(r);
        case 1:
            return "sin(" + Number(r) + ")";
        case 2:
            return "cos(" + Number(r) + "-" + Number(r) + ")";
        case 3:
            return "SQR(" + Number(r) + "+" + Number(r) + ")";
        case 4:
            return "LOG(" + Number(r) + ")";
        default:
            return "(" + Number(r) + "+" + Number(r) + ")^" + std::to_string(2 + r.Below(2));
    }
}

std::vector<std::string> Mix(int count) {
    static const char kOperators[] = "+-*/";
    Random r(20240611);
    std::vector<std::string> expressions;
    for (int i = 0; i < count; ++i) {
        std::string e = Piece(r);
        while (e.size() < 45) e += std::string(1, kOperators[r.Below(4)]) + Piece(r);
        expressions.push_back(std::move(e));
    }
    return expressions;
}

std::vector<std::string> Arithmetic(int count) {
    static const char kOperators[] = "+-*/";
    Random r(7);
    std::vector<std::string> expressions;
    for (int i = 0; i < count; ++i) {
        std::string e = Number(r);
        while (e.size() < 45) e += std::string(1, kOperators[r.Below(4)]) + Number(r);
        expressions.push_back(std::move(e));
    }
    return expressions;
}

void Run(benchmark::State& state, const std::vector<std::string>& expressions, bool format) {
    vantrell::clsExpressionParser parser;
    std::size_t bytes = 0;
    for (const auto& e : expressions) bytes += e.size();
    for (auto _ : state) {
        for (const auto& e : expressions) {
            auto result = parser.Evaluate(e);
            if (format) {
                if (const double* value = std::get_if<double>(&result)) {
                    std::string text = vantrell::GeneralText(*value);
                    benchmark::DoNotOptimize(text);
                }
            }
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * expressions.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_EvaluateMix(benchmark::State& state) {
    static const auto expressions = Mix(1000);
    Run(state, expressions, false);
}
BENCHMARK(BM_EvaluateMix);

// What `vantrell-cli eval` does per line, short of the I/O.
void BM_EvaluateMixAndGeneralText(benchmark::State& state) {
    static const auto expressions = Mix(1000);
    Run(state, expressions, true);
}
BENCHMARK(BM_EvaluateMixAndGeneralText);

void BM_EvaluateArithmeticOnly(benchmark::State& state) {
    static const auto expressions = Arithmetic(1000);
    Run(state, expressions, false);
}
BENCHMARK(BM_EvaluateArithmeticOnly);

// A typing slip at the end: the whole text is scanned, then the error is raised.
void BM_EvaluateSyntaxErrors(benchmark::State& state) {
    static const auto expressions = [] {
        auto e = Mix(1000);
        for (auto& s : e) s += "+";
        return e;
    }();
    Run(state, expressions, false);
}
BENCHMARK(BM_EvaluateSyntaxErrors);

}  // namespace
