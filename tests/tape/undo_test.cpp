// Undo takes back one key press, paste or decimal change at a time, Clear All included, and
// gives back exactly the state before it; Redo gives back exactly the state after it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "record_state.h"

namespace tallivo::tape::test {
namespace {

// Replays key scripts on a TapeRecord, snapshotting what it shows after each token, then walks
// Undo and Redo through those snapshots and compares every stop. The parameterized test covers
// scripts under several checkpoint intervals. The tests after it cover corrections to an earlier
// amount, the loss of redo steps after a new key, and the calls that must leave no undo step.
struct UndoCase {
    const char* name;
    const char* typed;
};

void PrintTo(const UndoCase& c, std::ostream* os) {
    *os << c.name;
}

class UndoEveryStep : public testing::TestWithParam<UndoCase> {};

// A script of n tokens gives n + 1 snapshots, the first of the untouched record. Each token must
// therefore make exactly one undo step: "@2 1 2 + 3 + g" has seven, so seven undos succeed and the
// eighth is refused.
TEST_P(UndoEveryStep, BackToEachEarlierStateAndForwardAgain) {
    // The result must not depend on the checkpoint interval. 1024 is larger than the token count
    // of every script here, while 1 and 3 are small enough to fall inside them.
    for (std::size_t interval : {1, 3, 1024}) {
        TapeRecord record({}, interval);
        std::vector<Shown> states = {ShownBy(record)};
        std::istringstream tokens(GetParam().typed);
        std::string token;
        while (tokens >> token) {
            RunScript(record, token);
            states.push_back(ShownBy(record));
        }
        for (std::size_t i = states.size() - 1; i > 0; --i) {
            ASSERT_TRUE(record.Undo());
            ASSERT_EQ(Difference(ShownBy(record), states[i - 1]), "")
                << "undo to step " << i - 1 << ", checkpoint every " << interval;
        }
        EXPECT_FALSE(record.Undo());
        for (std::size_t i = 1; i < states.size(); ++i) {
            ASSERT_TRUE(record.Redo());
            ASSERT_EQ(Difference(ShownBy(record), states[i]), "")
                << "redo to step " << i << ", checkpoint every " << interval;
        }
        EXPECT_FALSE(record.Redo());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, UndoEveryStep,
    testing::Values(UndoCase{"TypicalRoadFixed2", "@2 1 2 + 3 + g"},
                    UndoCase{"ClearAllInTheMiddle", "@2 1 2 + 3 > c 4 + r + s"},
                    UndoCase{"MemoryAndRepeatedEquals", "@4 2 * 3 = = > r / 4 = < l"},
                    UndoCase{"PercentAndPastes", "@2 p:200 * 1 5 % = p:1,234.50 + s"},
                    UndoCase{"OverflowAndBack", "@4 p:1e308 + p:1e308 + s p:-1e308 - g"},
                    UndoCase{"DecimalChangesBetweenKeys", "@1 1 . 4 + @3 1 . 4 + @4 s @0 g"},
                    UndoCase{"EditingKeys", "@4 9 9 BS 00 . . 5 e 7 + s"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(Undo, OfACorrectionAfterLaterKeysTakesBackTheLaterKeysFirst) {
    TapeRecord record;
    RunScript(record, "@2 1 0 + 2 0 + s");
    const Shown typed = ShownBy(record);
    // An empty optional means the correction was accepted. It counts as one undo step, like a key.
    ASSERT_EQ(record.EditAmount(0, "15", engine::NumberMarks{}), std::nullopt);
    const Shown corrected = ShownBy(record);
    RunScript(record, "5 +");
    // Two undos take back "+" and "5"; only the third takes back the correction.
    ASSERT_TRUE(record.Undo());
    ASSERT_TRUE(record.Undo());
    EXPECT_EQ(Difference(ShownBy(record), corrected), "");
    ASSERT_TRUE(record.Undo());
    EXPECT_EQ(Difference(ShownBy(record), typed), "");
}

TEST(Undo, ANewKeyForgetsWhatCouldBeRedone) {
    TapeRecord record;
    RunScript(record, "@2 1 0 + 2 0 +");
    ASSERT_TRUE(record.Undo());
    EXPECT_TRUE(record.CanRedo());
    RunScript(record, "-");
    EXPECT_FALSE(record.CanRedo());
    EXPECT_FALSE(record.Redo());
    // The record must look as if the undone "+" had never been pressed.
    EXPECT_EQ(Difference(ShownBy(record), ScriptRun("@2 1 0 + 2 0 -"), false), "");
}

// Only what changes the calculator is recorded; Print prints once, and never in a replay.
TEST(Record, KeepsNeitherRefusalsNorNoChangesNorPrint) {
    TapeRecord record;
    int printed = 0;
    record.SetPrintHook([&printed] { ++printed; });
    RunScript(record, "@2 1 0 +");
    // The script already set two decimals, so none of the next four calls may change this depth:
    // the same setting again, a refused one, a refused paste and Print.
    const std::size_t depth = record.UndoDepth();
    record.SetDecimals(2);
    record.SetDecimals(9);
    EXPECT_TRUE(record.PasteEntry("abc", engine::NumberMarks{}).has_value());
    record.PressKey(engine::key::kPrint);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(record.UndoDepth(), depth);
    // Neither a correction nor its undo may call the print hook again, so the count stays at 1.
    ASSERT_EQ(record.EditAmount(0, "12", engine::NumberMarks{}), std::nullopt);
    ASSERT_TRUE(record.Undo());
    EXPECT_EQ(printed, 1);
}

}  // namespace
}  // namespace tallivo::tape::test
