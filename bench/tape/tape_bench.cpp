// The tape record on long tapes: an ordinary key press, the slowest key of a long day, the undo
// of the last key, corrections near the end and of the first line, and the memory an input
// costs.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/calculator.h"
#include "tape/chunk_memory.h"
#include "tape/tape_record.h"
#include "tests/support/memory_panel.h"

namespace tallivo::tape {
namespace {

// A day of receipts: three-digit amounts added, a subtotal after every 50.  Four or five
// inputs a line.
template <typename Sink>
void TypeReceipts(Sink& sink, engine::TapeIndex lines,
                  const std::function<engine::TapeIndex()>& count) {
    engine::KeyNumber digit = 1;
    int items = 0;
    while (count() < lines) {
        for (int i = 0; i < 3; ++i) {
            sink.PressKey(digit);
            digit = static_cast<engine::KeyNumber>((digit + 3) % 10);
        }
        sink.PressKey(engine::key::kAdd);
        if (++items % 50 == 0) {
            sink.PressKey(engine::key::kSubTotal);
        }
    }
}

std::unique_ptr<TapeRecord> TapeOf(engine::TapeIndex lines, std::size_t interval) {
    auto record = std::make_unique<TapeRecord>(BaseState{}, interval);
    record->SetDecimals(2);
    TypeReceipts(*record, lines, [&] { return record->Tape().Size(); });
    return record;
}

// A million lines, or TALLIVO_BENCH_LINES for a short run that only checks that the benchmarks
// still work.
std::int64_t TapeLines() {
    const char* lines = std::getenv("TALLIVO_BENCH_LINES");
    return lines != nullptr ? std::max<std::int64_t>(100, std::atoll(lines)) : 1'000'000;
}
const std::int64_t kLines = TapeLines();

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Keys typed in turn: two digits and "+", which appends a line.
void BM_KeyPress(benchmark::State& state) {
    auto record =
        TapeOf(static_cast<engine::TapeIndex>(state.range(0)), kDefaultCheckpointInterval);
    constexpr engine::KeyNumber kKeys[] = {4, 7, engine::key::kAdd};
    std::size_t i = 0;
    while (state.KeepRunning()) {
        record->PressKey(kKeys[i]);
        i = (i + 1) % 3;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyPress)->Arg(kLines)->ArgName("lines")->Unit(benchmark::kMicrosecond);

// A long day typed from an empty tape, each key timed: the slowest key and how many took over
// 5 ms.  A list that doubles its storage makes the key that crosses a power of two wait for
// all of it to be copied.
void BM_SlowestKeyWhileTyping(benchmark::State& state) {
    const auto lines = static_cast<engine::TapeIndex>(state.range(0));
    while (state.KeepRunning()) {
        TapeRecord record(BaseState{}, kDefaultCheckpointInterval);
        record.SetDecimals(2);
        struct TimedKeys {
            TapeRecord& record;
            double slowest = 0;
            int over5ms = 0;
            void PressKey(engine::KeyNumber key) {
                const auto start = std::chrono::steady_clock::now();
                record.PressKey(key);
                const double took = Seconds(start);
                slowest = std::max(slowest, took);
                over5ms += took > 0.005 ? 1 : 0;
            }
        } keys{record};
        TypeReceipts(keys, lines, [&] { return record.Tape().Size(); });
        state.counters["inputs"] = static_cast<double>(record.Inputs().Size());
        state.counters["slowest_ms"] = keys.slowest * 1000;
        state.counters["over_5ms"] = keys.over5ms;
    }
}
BENCHMARK(BM_SlowestKeyWhileTyping)
    ->Arg(kLines)
    ->ArgName("lines")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Undo of a "+" that was just typed, at the worst distance from the checkpoint before it:
// every input since that checkpoint runs again.
void BM_UndoLastKey(benchmark::State& state) {
    const auto interval = static_cast<std::size_t>(state.range(1));
    auto record = TapeOf(static_cast<engine::TapeIndex>(state.range(0)), interval);
    // After "5" and "+" the record keeps a checkpoint; the undo drops it and starts at the one
    // before.
    while ((record->Inputs().Size() + 2) % interval != 0) {
        record->PressKey(engine::key::kMemoryClear);
    }
    record->PressKey(5);
    while (state.KeepRunning()) {
        record->PressKey(engine::key::kAdd);
        const auto start = std::chrono::steady_clock::now();
        record->Undo();
        state.SetIterationTime(Seconds(start));
    }
}
BENCHMARK(BM_UndoLastKey)
    ->ArgNames({"lines", "interval"})
    ->Args({kLines, 256})
    ->Args({kLines, 1024})
    ->Args({kLines, 4096})
    ->Args({kLines, 16384})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The amount of a line about 100 inputs from the end corrected, then undone (not timed).
void BM_CorrectNearEnd(benchmark::State& state) {
    const auto interval = static_cast<std::size_t>(state.range(1));
    auto record = TapeOf(static_cast<engine::TapeIndex>(state.range(0)), interval);
    const engine::TapeIndex line = record->Tape().Size() - 24;
    while (state.KeepRunning()) {
        const auto start = std::chrono::steady_clock::now();
        if (record->EditAmount(line, "394.50", engine::NumberMarks{})) {
            state.SkipWithError("refused");
            break;
        }
        state.SetIterationTime(Seconds(start));
        record->Undo();
    }
}
BENCHMARK(BM_CorrectNearEnd)
    ->ArgNames({"lines", "interval"})
    ->Args({kLines, 256})
    ->Args({kLines, 1024})
    ->Args({kLines, 4096})
    ->Args({kLines, 16384})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The first line corrected: every input runs again.
void BM_CorrectFirstLine(benchmark::State& state) {
    auto record =
        TapeOf(static_cast<engine::TapeIndex>(state.range(0)), kDefaultCheckpointInterval);
    while (state.KeepRunning()) {
        const auto start = std::chrono::steady_clock::now();
        if (record->EditAmount(0, "394.50", engine::NumberMarks{})) {
            state.SkipWithError("refused");
            break;
        }
        state.SetIterationTime(Seconds(start));
        record->Undo();
    }
}
BENCHMARK(BM_CorrectFirstLine)
    ->Arg(10'000)
    ->Arg(kLines)
    ->ArgName("lines")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Allocated bytes, the large blocks that malloc maps on their own included, and the regions
// the lists' chunks are cut from, which malloc does not see.
std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd + ChunkRegionBytes();
}

// Heap bytes of a 1,000,000-line tape typed as receipts: the record (inputs, undo history,
// checkpoints, the tape's lines with their keys) against the calculator and its plain panel
// alone (the lines' texts only).
void BM_Memory(benchmark::State& state) {
    const auto lines = static_cast<engine::TapeIndex>(state.range(0));
    while (state.KeepRunning()) {
        const std::size_t before = HeapInUse();
        auto panel = std::make_unique<MemoryPanel>();
        auto calc = std::make_unique<engine::Calculator>(*panel);
        calc->SetDecimals(2);
        TypeReceipts(*calc, lines, [&] { return panel->CountTapeLines(); });
        const std::size_t plain = HeapInUse() - before;
        calc.reset();
        panel.reset();

        const std::size_t start = HeapInUse();
        auto record = TapeOf(lines, kDefaultCheckpointInterval);
        const std::size_t recorded = HeapInUse() - start;
        const auto inputs = static_cast<double>(record->Inputs().Size());
        state.counters["inputs"] = inputs;
        state.counters["plain_bytes_per_line"] = static_cast<double>(plain) / lines;
        state.counters["record_bytes_per_line"] = static_cast<double>(recorded) / lines;
        state.counters["extra_bytes_per_input"] =
            (static_cast<double>(recorded) - static_cast<double>(plain)) / inputs;
    }
}
BENCHMARK(BM_Memory)->Arg(kLines)->ArgName("lines")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tallivo::tape
