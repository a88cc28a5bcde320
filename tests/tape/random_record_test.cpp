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

// The record keeps its inputs and lines in chunks of thousands; a run this long puts
// corrections, undos and their replays across the chunks' edges.
TEST(RandomRecord, LongerThanAStorageChunk) {
    static_assert(InputList::kChunkSize < 4200);
    TapeRecord record({}, 700);
    for (int item = 0; item < 2100; ++item) {
        record.PressKey(static_cast<KeyNumber>(1 + item % 9));
        record.PressKey(key::kAdd);
    }
    std::mt19937 rng(2200);
    for (int i = 0; i < 300; ++i) {
        const auto tag = static_cast<std::uint8_t>(rng());
        const auto raw = static_cast<std::uint16_t>(rng());
        ASSERT_EQ(RunAndCheck(record, tag, raw), "")
            << "operation " << i << " (tag " << int{tag} << ", value " << raw << ")";
    }
    while (record.Undo()) {
    }
    EXPECT_TRUE(record.inputs().empty());
    EXPECT_EQ(record.tape().size(), 0);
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
