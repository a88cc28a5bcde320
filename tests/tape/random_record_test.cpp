// Long seeded random runs of keys, pastes, corrections, notes, undo and redo: after each, the
// record equals the test's own list of what it typed, corrected by the test and typed afresh,
// and each edit undoes and redoes exactly.  The libFuzzer target fuzz_tape runs the same
// operations where clang is available.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "record_operations.h"

namespace tallivo::tape::test {
namespace {

TEST(RandomRecord, EqualsTheTypedWorkAndUndoesExactly) {
    constexpr int kRuns = 40;
    constexpr int kOperationsPerRun = 250;
    std::mt19937 rng(1616);
    for (int run = 0; run < kRuns; ++run) {
        // Intervals from every input to beyond the run, so replays start anywhere.
        TapeRecord record({}, 1 + run % 9 + (run % 4 == 0 ? 1000 : 0));
        TypedWork work;
        int tried = 0;
        int taken = 0;
        for (int i = 0; i < kOperationsPerRun; ++i) {
            const auto tag = static_cast<std::uint8_t>(rng());
            const auto raw = static_cast<std::uint16_t>(rng());
            const Outcome outcome = RunAndCheck(record, work, tag, raw);
            ASSERT_EQ(outcome.broken, "") << "run " << run << ", operation " << i << " (tag "
                                          << int{tag} << ", value " << raw << ")";
            tried += outcome.correction ? 1 : 0;
            taken += outcome.taken ? 1 : 0;
        }
        // Most random lines are computed ones, but a run whose corrections are all refused
        // tests nothing.
        EXPECT_GE(taken * 20, tried) << "run " << run << ": " << taken << " of " << tried;
    }
}

// The record keeps its inputs and lines in chunks of thousands; a run this long puts
// corrections, undos and their replays across the chunks' edges.
TEST(RandomRecord, LongerThanAStorageChunk) {
    static_assert(InputList::kChunkSize < 8600);
    TapeRecord record({}, 700);
    TypedWork work;
    for (int item = 0; item < 4300; ++item) {
        for (const engine::KeyNumber k :
             {static_cast<engine::KeyNumber>(1 + item % 9), engine::key::kAdd}) {
            record.PressKey(k);
            work.Press(k);
        }
    }
    std::mt19937 rng(2200);
    int taken = 0;
    for (int i = 0; i < 300; ++i) {
        const auto tag = static_cast<std::uint8_t>(rng());
        const auto raw = static_cast<std::uint16_t>(rng());
        const Outcome outcome = RunAndCheck(record, work, tag, raw);
        ASSERT_EQ(outcome.broken, "")
            << "operation " << i << " (tag " << int{tag} << ", value " << raw << ")";
        taken += outcome.taken ? 1 : 0;
    }
    EXPECT_GE(taken, 20);
    while (record.Undo()) {
    }
    EXPECT_TRUE(record.Inputs().Empty());
    EXPECT_EQ(record.Tape().Size(), 0);
}

TEST(RandomRecord, UndoingEverythingGivesTheEmptyCalculator) {
    std::mt19937 rng(4471);
    TapeRecord record({}, 5);
    TypedWork work;
    const Shown empty = ShownBy(record);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(RunOperation(record, &work, static_cast<std::uint8_t>(rng()),
                               static_cast<std::uint16_t>(rng()))
                      .broken,
                  "");
    }
    while (record.Undo()) {
    }
    EXPECT_TRUE(record.Inputs().Empty());
    EXPECT_EQ(Difference(ShownBy(record), empty, false), "");
    while (record.Redo()) {
    }
    EXPECT_EQ(Difference(ShownBy(record), FreshRun(record), false), "");
    while (work.Undo()) {
    }
    while (work.Redo()) {
    }
    EXPECT_EQ(Difference(ShownBy(record), work.Shown(), false), "");
}

// The fuzzer's seed inputs, replayed here so every build runs them, with or without clang;
// each seed corrects at least one line.
TEST(FuzzSeeds, KeepEveryRule) {
    int seeds = 0;
    for (const auto& file : std::filesystem::directory_iterator(TALLIVO_TAPE_FUZZ_CORPUS_DIR)) {
        std::ifstream in(file.path(), std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_FALSE(bytes.empty()) << file.path().filename();
        const auto byte = [&bytes](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
        TapeRecord record({}, 1 + byte(0) % 16);
        TypedWork work;
        int taken = 0;
        for (std::size_t i = 1; i + 3 <= bytes.size(); i += 3) {
            const auto raw = static_cast<std::uint16_t>(byte(i + 1) | (byte(i + 2) << 8));
            const Outcome outcome = RunAndCheck(record, work, byte(i), raw);
            ASSERT_EQ(outcome.broken, "") << file.path().filename() << ", operation " << i / 3;
            taken += outcome.taken ? 1 : 0;
        }
        EXPECT_GT(taken, 0) << file.path().filename();
        ++seeds;
    }
    EXPECT_GT(seeds, 0);
}

}  // namespace
}  // namespace tallivo::tape::test
