// Long seeded random runs of keys, pastes, corrections, notes, undo and redo: after each, the
// record equals a fresh calculator given its inputs, and each edit undoes and redoes exactly.
// The libFuzzer target fuzz_tape runs the same operations where clang is available.
#include <gtest/gtest.h>

#include <random>

#include "record_operations.h"

namespace tallivo::tape::test {
namespace {

TEST(RandomRecord, EqualsAFreshRunAndUndoesExactly) {
    constexpr int kRuns = 40;
    constexpr int kOperationsPerRun = 250;
    std::mt19937 rng(1616);
    for (int run = 0; run < kRuns; ++run) {
        // Intervals from every input to beyond the run, so replays start anywhere.
        TapeRecord record({}, 1 + run % 9 + (run % 4 == 0 ? 1000 : 0));
        for (int i = 0; i < kOperationsPerRun; ++i) {
            const auto tag = static_cast<std::uint8_t>(rng());
            const auto raw = static_cast<std::uint16_t>(rng());
            ASSERT_EQ(RunAndCheck(record, tag, raw), "")
                << "run " << run << ", operation " << i << " (tag " << int{tag} << ", value " << raw
                << ")";
        }
    }
}

TEST(RandomRecord, UndoingEverythingGivesTheEmptyCalculator) {
    std::mt19937 rng(4471);
    TapeRecord record({}, 5);
    const Shown empty = ShownBy(record);
    for (int i = 0; i < 2000; ++i) {
        RunOperation(record, static_cast<std::uint8_t>(rng()), static_cast<std::uint16_t>(rng()));
    }
    while (record.Undo()) {
    }
    EXPECT_TRUE(record.inputs().empty());
    EXPECT_EQ(Difference(ShownBy(record), empty, false), "");
    while (record.Redo()) {
    }
    EXPECT_EQ(Difference(ShownBy(record), FreshRun(record), false), "");
}

}  // namespace
}  // namespace tallivo::tape::test
