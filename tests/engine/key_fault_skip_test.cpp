// Faults inside a key press in the engine as the program ships it: nothing escapes, the
// action ends where the fault struck, and the tape still follows its last line.
#include <gtest/gtest.h>

#include "key_faults.h"

namespace tallivo::test {
namespace {

using test::FaultyMachine;
using test::KeyFault;

class ShippedKeyFault : public testing::TestWithParam<KeyFault> {};

TEST_P(ShippedKeyFault, IsSkippedAndTheTapeFollows) {
    FaultyMachine m(GetParam());
    engine::CharCode code = 0;
    EXPECT_NO_THROW(code = m.TypeFaultyKey());
    EXPECT_EQ(code, 0) << "the character is discarded all the same";
    if (m.site != test::FaultSite::kSelectTapeLine) {
        EXPECT_EQ(m.panel.selected, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Bugs, ShippedKeyFault, testing::ValuesIn(test::kBugFaults),
                         [](const auto& tested) { return std::string(tested.param.name); });
INSTANTIATE_TEST_SUITE_P(OutOfMemory, ShippedKeyFault, testing::ValuesIn(test::kOutOfMemoryFaults),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tallivo::test
