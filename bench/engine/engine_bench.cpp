// Engine timings: key presses, the number conversions, and a key press on a long tape.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "engine/calculator.h"
#include "engine/number_text.h"
#include "tests/support/memory_panel.h"

namespace tallivo {
namespace {

// A working day in miniature: amounts, totals, a product, memory, corrections.
constexpr std::array<engine::KeyNumber, 32> kMixedStream = {1,
                                                            2,
                                                            engine::key::kPoint,
                                                            5,
                                                            0,
                                                            engine::key::kAdd,
                                                            3,
                                                            engine::key::kDoubleZero,
                                                            engine::key::kSubtract,
                                                            engine::key::kSubTotal,
                                                            7,
                                                            engine::key::kTimes,
                                                            4,
                                                            engine::key::kEquals,
                                                            9,
                                                            engine::key::kBackspace,
                                                            engine::key::kMemoryAdd,
                                                            engine::key::kMemoryRecall,
                                                            8,
                                                            engine::key::kPercent,
                                                            engine::key::kDivide,
                                                            2,
                                                            engine::key::kEquals,
                                                            engine::key::kClearEntry,
                                                            6,
                                                            engine::key::kAdd,
                                                            engine::key::kGrandTotal,
                                                            5,
                                                            engine::key::kMemorySubtract,
                                                            engine::key::kMemoryClear,
                                                            1,
                                                            engine::key::kClearAll};

// Each iteration presses one key, so the reported time is the mean over the whole mix and not the
// cost of one kind of key. The panel and the calculator live for the whole run: a pass through the
// stream starts from what the last one left, with kClearAll as its final key.
void BM_PressKeyMixed(benchmark::State& state) {
    MemoryPanel panel;
    // The panel is declared first, so it is destroyed after the calculator that was built on it.
    engine::Calculator calc(panel);
    // range(0) is the registered argument, 2 or 4, which fits the narrower type.
    calc.SetDecimals(static_cast<std::int16_t>(state.range(0)));
    std::size_t i = 0;
    while (state.KeepRunning()) {
        calc.PressKey(kMixedStream[i]);
        // Wraps at the end of the stream: after index 31, (31 + 1) % 32 gives 0.
        i = (i + 1) % kMixedStream.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PressKeyMixed)->Arg(2)->Arg(4)->ArgName("decimals");

void BM_ParseEntry(benchmark::State& state) {
    // Built before the loop, so that making the strings is not timed. The four take turns: a plain
    // amount, leading zeros, a long negative number and an exponent.
    const std::array<std::string, 4> texts = {"12.50", "007", "-1234567.891", "2.5E-07"};
    std::size_t i = 0;
    while (state.KeepRunning()) {
        // Without DoNotOptimize the compiler could drop a parse whose result nobody reads.
        benchmark::DoNotOptimize(engine::ParseEntry(texts[i]));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_ParseEntry);

// Both format benchmarks cycle through these same values, so their times can be compared. 1.0 / 3
// has no finite decimal form, and 2.5e-7 is far below the two decimals of the fixed pattern.
constexpr std::array<double, 4> kValues = {12.5, 1.0 / 3, -1234567.891, 2.5e-7};

void BM_FormatGeneral(benchmark::State& state) {
    std::size_t i = 0;
    while (state.KeepRunning()) {
        benchmark::DoNotOptimize(engine::FormatGeneral(kValues[i]));
        i = (i + 1) % kValues.size();
    }
}
BENCHMARK(BM_FormatGeneral);

void BM_FormatFixed(benchmark::State& state) {
    std::size_t i = 0;
    while (state.KeepRunning()) {
        benchmark::DoNotOptimize(engine::FormatFixed(kValues[i], "0.00"));
        i = (i + 1) % kValues.size();
    }
}
BENCHMARK(BM_FormatFixed);

// One key press (a digit, then Backspace to keep the entry short: two presses per
// iteration) with a tape of the given length.  The time must not grow with the tape.
void BM_KeyPressWithTape(benchmark::State& state) {
    MemoryPanel panel;
    engine::Calculator calc(panel);
    calc.SetDecimals(2);
    // Fills the panel directly, without the calculator, and before the loop, so the lines are not
    // timed. With the argument 0 nothing is appended.
    for (int64_t line = 0; line < state.range(0); ++line) {
        panel.AppendTapeLine(engine::tape_line::LineKind::kAdd, "12.00");
    }
    while (state.KeepRunning()) {
        calc.PressKey(5);
        calc.PressKey(engine::key::kBackspace);
    }
    // Counts presses, not iterations: 1,000 iterations are 2,000 items, so the rate compares with
    // that of BM_PressKeyMixed.
    state.SetItemsProcessed(state.iterations() * 2);
}
// The empty tape is the baseline to hold the million lines against.
BENCHMARK(BM_KeyPressWithTape)->Arg(0)->Arg(1'000'000)->ArgName("lines");

}  // namespace
}  // namespace tallivo
