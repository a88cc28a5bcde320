// Faults inside a key press in the checked engine: a bug aborts with its message, so the
// tests and the fuzzer see it; running out of memory is skipped as in the shipped program.
#include <gtest/gtest.h>

#include "key_faults.h"

namespace tallivo::test {
namespace {

using test::FaultyMachine;
using test::KeyFault;

class KeyFaultDeathTest : public testing::TestWithParam<KeyFault> {};

TEST_P(KeyFaultDeathTest, AbortsWithWhatTheExceptionSays) {
    const KeyFault& fault = GetParam();
    FaultyMachine m(fault);
    const std::string expected =
        *fault.message != '\0' ? fault.message : std::string("no std::exception");
    EXPECT_DEATH(m.TypeFaultyKey(), "exception in a key press: " + expected);
}

INSTANTIATE_TEST_SUITE_P(Bugs, KeyFaultDeathTest, testing::ValuesIn(test::kBugFaults),
                         [](const auto& tested) { return std::string(tested.param.name); });

class OutOfMemory : public testing::TestWithParam<KeyFault> {};

TEST_P(OutOfMemory, IsSkippedAndTheKeyPressEnds) {
    FaultyMachine m(GetParam());
    engine::CharCode code = 0;
    EXPECT_NO_THROW(code = m.TypeFaultyKey());
    EXPECT_EQ(code, 0);
    if (m.site != test::FaultSite::kSelectTapeLine) {
        EXPECT_EQ(m.panel.selected, 1) << "the tape still follows its last line";
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, OutOfMemory, testing::ValuesIn(test::kOutOfMemoryFaults),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(OutOfMemory, EveryKeyThatWritesTheTapeEndsNormally) {
    FaultyMachine m(test::kOutOfMemoryFaults[0]);
    for (engine::KeyNumber k :
         {engine::key::kAdd, engine::key::kSubTotal, engine::key::kTimes, engine::key::kEquals}) {
        m.panel.selected = engine::kNoTapeLine;
        EXPECT_NO_THROW(m.calc.PressKey(k));
        EXPECT_EQ(m.panel.selected, 1) << "key " << k;
    }
}

}  // namespace
}  // namespace tallivo::test
