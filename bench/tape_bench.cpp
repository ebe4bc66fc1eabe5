// What keeping the tape costs a calculation: Enter on a tape of N rows, with
// the whole tape written to disk (write, fdatasync, rename) and without; and
// reading a kept tape of N rows back, as start-up does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "calculator/numberformat.h"
#include "engine/expressionparser.h"
#include "tape/keptfile.h"
#include "tape/tapesession.h"
#include "tape/tapestore.h"

namespace {

std::string TemporaryFolder() {
    char pattern[] = "/tmp/vantrell-tape-bench-XXXXXX";
    return mkdtemp(pattern);
}

// A tape of `rows` rows with a subtotal every 50, and a folder to keep it in.
struct Day {
    explicit Day(int rows) {
        for (int i = 1; i <= rows; ++i) {
            session.Calculate(std::to_string(i) + "*1.25");
            if (i % 50 == 0) session.Subtotal();
        }
    }
    ~Day() { std::filesystem::remove_all(folder); }
    const vantrell::NumberLocale locale;
    vantrell::clsExpressionParser parser;
    vantrell::NumberFormat format;
    vantrell::TapeSession session{parser, locale, format};
    const std::string folder = TemporaryFolder();
    const std::string path = vantrell::TapeFilePath(folder);
};

void EnterOnATape(benchmark::State& state, bool keeping) {
    Day day(static_cast<int>(state.range(0)));
    vantrell::TapeSession& session = day.session;
    const std::string& path = day.path;
    if (keeping) {
        session.SetKeeper([&path](const vantrell::TapeSnapshot& snapshot) {
            vantrell::WriteKeptFile(path, vantrell::EncodeTape(snapshot));
        });
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(session.Calculate("1234.5*3"));
        state.PauseTiming();
        session.Undo();  // the tape keeps its length from one round to the next
        state.ResumeTiming();
    }
}

void BM_EnterKept(benchmark::State& state) { EnterOnATape(state, true); }
void BM_EnterNotKept(benchmark::State& state) { EnterOnATape(state, false); }

void BM_ReadKeptTape(benchmark::State& state) {
    Day day(static_cast<int>(state.range(0)));
    vantrell::WriteKeptFile(day.path, vantrell::EncodeTape(day.session.Snapshot()));
    for (auto _ : state) {
        vantrell::TapeSession restored(day.parser, day.locale, day.format);
        restored.Restore(vantrell::LoadKeptTape(day.path).snapshot);
        benchmark::DoNotOptimize(restored.GrandTotal());
    }
}

}  // namespace

BENCHMARK(BM_EnterKept)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterNotKept)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadKeptTape)->Arg(1000)->Unit(benchmark::kMicrosecond);
