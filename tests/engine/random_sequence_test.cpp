// Long seeded random key streams: no crash, no exception, and the invariants after every
// event.  The libFuzzer target runs the same events where clang is available.
#include <gtest/gtest.h>

#include <random>

#include "invariants.h"
#include "key_events.h"

namespace tallivo {
namespace {

TEST(RandomSequence, InvariantsHoldAfterEveryEvent) {
    constexpr int kRuns = 200;
    constexpr int kEventsPerRun = 2000;
    std::mt19937 rng(1215);
    for (int run = 0; run < kRuns; ++run) {
        MemoryPanel panel;
        Calculator calc(panel);
        calc.SetPrintHook([&panel] { panel.SelectTapeLine(0); });
        for (int i = 0; i < kEventsPerRun; ++i) {
            const auto tag = static_cast<std::uint8_t>(rng());
            const auto raw = static_cast<std::uint16_t>(rng());
            testing_support::RunEvent(calc, tag, raw);
            const std::string broken = testing_support::BrokenInvariant(calc, panel);
            ASSERT_EQ(broken, "") << "run " << run << ", event " << i;
        }
    }
}

}  // namespace
}  // namespace tallivo
