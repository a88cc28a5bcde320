// Long seeded random key streams: no crash, no exception, and the invariants after every
// event.  The libFuzzer target runs the same events where clang is available.  Below, the
// invariants' own check of tape lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "invariants.h"
#include "key_events.h"

namespace tallivo::test {
namespace {

TEST(RandomSequence, InvariantsHoldAfterEveryEvent) {
    constexpr int kRuns = 200;
    constexpr int kEventsPerRun = 2000;
    // The fixed seed makes the 400,000 events the same in each execution, since the standard
    // prescribes the output of mt19937. The run and event numbers in a failure message are
    // therefore enough to find it again. The generator lives outside the loop, so each run
    // continues the stream instead of repeating the first.
    std::mt19937 rng(1215);
    for (int run = 0; run < kRuns; ++run) {
        MemoryPanel panel;
        engine::Calculator calc(panel);
        // The hook holds the panel by reference, so the panel must outlive the calculator;
        // declaring it first sees to that.
        calc.SetPrintHook([&panel] { panel.SelectTapeLine(0); });
        test::InvariantChecker invariants;
        for (int i = 0; i < kEventsPerRun; ++i) {
            // Two statements fix the order of the draws. Drawn inside the argument list, tag and
            // raw could be evaluated in either order, and the stream would differ between
            // compilers.
            const auto tag = static_cast<std::uint8_t>(rng());
            const auto raw = static_cast<std::uint16_t>(rng());
            test::RunEvent(calc, tag, raw);
            const std::string broken = invariants.Broken(calc, panel);
            ASSERT_EQ(broken, "") << "run " << run << ", event " << i;
        }
    }
}

// The fuzzer's seed inputs, replayed here so every build runs them, with or without clang.
TEST(FuzzSeeds, InvariantsHoldAfterEveryEvent) {
    // Counts the files, since an empty directory would otherwise pass without running a single
    // event.
    int seeds = 0;
    for (const auto& file : std::filesystem::directory_iterator(TALLIVO_FUZZ_CORPUS_DIR)) {
        // Binary mode, so that no line-end translation changes or drops bytes on Windows.
        std::ifstream in(file.path(), std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        MemoryPanel panel;
        engine::Calculator calc(panel);
        calc.SetPrintHook([&panel] { panel.SelectTapeLine(0); });
        test::InvariantChecker invariants;
        // An event takes three bytes, and an incomplete one at the end is ignored: a file of 7
        // bytes gives events at 0 and 3, and the last byte is left over.
        for (std::size_t i = 0; i + 3 <= bytes.size(); i += 3) {
            // char may be signed, so the cast keeps 0xFF at 255 instead of -1, which would set all
            // the upper bits of raw. The low byte comes first: 0x34 0x12 makes 0x1234.
            const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
            const auto raw = static_cast<std::uint16_t>(byte(i + 1) | (byte(i + 2) << 8));
            test::RunEvent(calc, byte(i), raw);
            ASSERT_EQ(invariants.Broken(calc, panel), "")
                << file.path().filename() << ", event " << i / 3;
        }
        ++seeds;
    }
    EXPECT_GT(seeds, 0);
}

// The tape-line check of the invariants must know the lines the keys write, and only them.
struct LineCase {
    const char* name;
    const char* line;
    bool known;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class TapeLineShape : public testing::TestWithParam<LineCase> {};

TEST_P(TapeLineShape, KnowsTheLinesTheKeysWrite) {
    const LineCase& c = GetParam();
    // BrokenTapeLine returns an empty text for a line it accepts.
    EXPECT_EQ(test::BrokenTapeLine(c.line).empty(), c.known) << '"' << c.line << '"';
}

// Lines that carry an entry may show it as typed or cut short, so "007." and "1.5E+" pass after "
// + ". Totals and results are formatted numbers, so the same looseness is refused there: no
// leading zeros, no trailing point, no minus zero.
INSTANTIATE_TEST_SUITE_P(Lines, TapeLineShape,
                         testing::Values(LineCase{"Empty", "", true},
                                         LineCase{"Rule", " ---------------", true},
                                         LineCase{"AddFixed", " +   12.50", true},
                                         LineCase{"AddFloatAsTyped", " +   007.", true},
                                         LineCase{"AddEmptyEntry", " +   ", true},
                                         LineCase{"SubtractLoneMinus", " -   -", true},
                                         LineCase{"AddCutWordAndDigits", " +   Infini5", true},
                                         LineCase{"AddCutExponent", " +   1.5E+", true},
                                         LineCase{"TotalExponent", " GT   -1.5E+20", true},
                                         LineCase{"ResultUndefined", " =   Undefined", true},
                                         LineCase{"SubTotalFixed", " ST   0.00", true},
                                         LineCase{"AddTwoPoints", " +   1..2", false},
                                         LineCase{"AddLetters", " +   abc", false},
                                         LineCase{"AddExponentWithoutDigits", " +   E5", false},
                                         LineCase{"TotalLeadingZeros", " GT   007", false},
                                         LineCase{"ResultTrailingPoint", " =   12.", false},
                                         LineCase{"TotalMinusZero", " ST   -0", false},
                                         LineCase{"FactorInLowerCase", " *   1.5e+20", false},
                                         LineCase{"UnknownPrefix", " x   5", false},
                                         LineCase{"PrefixWithoutSpaces", "+5", false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tallivo::test
