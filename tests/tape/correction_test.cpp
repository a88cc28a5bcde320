// A correction must leave exactly what typing the corrected inputs from scratch gives: the
// tape, the face and every register bit.
#include <gtest/gtest.h>

#include <string>

#include "record_edit.h"
#include "record_state.h"

namespace tallivo::tape::test {
namespace {

// One row: a script, one edit of the tape it leaves, and the script that must give the same
// result.
struct CorrectionCase {
    const char* name;
    const char* typed;
    // The edit names its line by its index on the tape as it stands before the edit.
    EditCall edit;
    const char* corrected;  // the same work typed right the first time
};

// GoogleTest finds this by the type's namespace and prints the row's name in a failure, in place
// of the bytes of the struct.
void PrintTo(const CorrectionCase& c, std::ostream* os) {
    *os << c.name;
}

class Correction : public testing::TestWithParam<CorrectionCase> {};

TEST_P(Correction, EqualsTheCorrectedWorkTypedAfresh) {
    const CorrectionCase& c = GetParam();
    TapeRecord record;
    RunScript(record, c.typed);
    // No value means that the edit was accepted. A refused edit ends the test here, as the
    // comparisons below would say nothing about it.
    ASSERT_EQ(Apply(record, c.edit), std::nullopt);
    // The last argument is false because a corrected line carries a mark, while work typed right
    // the first time has none; the two could never be equal with marks included.
    EXPECT_EQ(Difference(ShownBy(record), ScriptRun(c.corrected), false), "");
    // The record's own inputs are run again as well. The line above only compares with the script
    // of the row; this one also catches a record that shows the right tape but keeps inputs that
    // lead elsewhere.
    EXPECT_EQ(Difference(ShownBy(record), FreshRun(record), false), "");
}

TEST_P(Correction, UndoGivesBackTheTapeAsTyped) {
    const CorrectionCase& c = GetParam();
    TapeRecord record;
    RunScript(record, c.typed);
    // Taken before the edit, with everything the record shows, since undo has to give back the
    // marks too and not just the texts.
    const Shown before = ShownBy(record);
    ASSERT_EQ(Apply(record, c.edit), std::nullopt);
    const Shown after = ShownBy(record);
    ASSERT_TRUE(record.Undo());
    // Compared in full, unlike the comparison with typed work: a mark left behind by the undone
    // edit would be a difference.
    EXPECT_EQ(Difference(ShownBy(record), before), "");
    ASSERT_TRUE(record.Redo());
    // Redo must bring back the marks of the edit along with its figures.
    EXPECT_EQ(Difference(ShownBy(record), after), "");
}

// Small checkpoint intervals put the nearest checkpoint before, at and after the splice.
TEST_P(Correction, DoesNotDependOnTheCheckpoints) {
    const CorrectionCase& c = GetParam();
    for (std::size_t interval : {1, 2, 3, 5}) {
        // The record is built anew for each interval, starting from an empty base, because the
        // edit changes it. With interval 1 there is a checkpoint at every input; with 5 a replay
        // may have to start several inputs before the changed one.
        TapeRecord record({}, interval);
        RunScript(record, c.typed);
        ASSERT_EQ(Apply(record, c.edit), std::nullopt);
        // The expected result is the same for all four intervals, so a difference at just one of
        // them points to the choice of the checkpoint or to the replay from it.
        EXPECT_EQ(Difference(ShownBy(record), ScriptRun(c.corrected), false), "")
            << "every " << interval << " inputs";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Correction,
    testing::Values(
        CorrectionCase{"AmountFixed2",
                       "@2 3 4 9 . 5 0 + 1 0 + s",
                       {Edit::kAmount, 0, "394.50"},
                       "@2 p:394.5 + 1 0 + s"},
        CorrectionCase{"AmountFloatKeepsTheNewText",
                       "@4 3 4 9 . 5 0 + 1 0 + s",
                       {Edit::kAmount, 0, "394.50"},
                       "@4 p:394.5 + 1 0 + s"},
        CorrectionCase{"AmountAfterBackspaceAndClearEntry",
                       "@2 9 9 BS 5 e 4 2 + 1 + g",
                       {Edit::kAmount, 0, "1"},
                       "@2 p:1 + 1 + g"},
        CorrectionCase{"AmountAcrossDecimalChanges",
                       "@2 1 2 + @0 1 . 4 + @4 s",
                       {Edit::kAmount, 1, "2.6"},
                       "@2 1 2 + @0 p:2.6 + @4 s"},
        CorrectionCase{"DecimalChangeInsideTheEntryStays",
                       "@4 1 @2 2 + s",
                       {Edit::kAmount, 0, "7"},
                       "@4 1 @2 p:7 + s"},
        CorrectionCase{
            "AmountOfAPaste", "@4 p:12.5 + 3 + g", {Edit::kAmount, 0, "7"}, "@4 p:7 + 3 + g"},
        CorrectionCase{"AfterClearAllWithMemory",
                       "@4 5 > c 6 + r + s",
                       {Edit::kAmount, 0, "8"},
                       "@4 5 > c p:8 + r + s"},
        CorrectionCase{"FactorIntoMemoryAndBack",
                       "@2 1 . 2 3 4 * 2 = > r + s",
                       {Edit::kAmount, 0, "5"},
                       "@2 p:5 * 2 = > r + s"},
        CorrectionCase{"FirstFactorOfRepeatedEquals",
                       "@4 2 * 3 = = =",
                       {Edit::kAmount, 0, "5"},
                       "@4 p:5 * 3 = = ="},
        CorrectionCase{"SecondFactorOfRepeatedEquals",
                       "@4 2 * 3 = = =",
                       {Edit::kAmount, 1, "4"},
                       "@4 2 * p:4 = = ="},
        CorrectionCase{"ResultCarriedIntoRepeatedEquals",
                       "@2 1 0 / 3 = =",
                       {Edit::kAmount, 4, "2"},
                       "@2 1 0 / 3 = p:2 ="},
        CorrectionCase{"DividendBeforePercent",
                       "@2 2 0 0 * 1 5 % =",
                       {Edit::kAmount, 0, "300"},
                       "@2 p:300 * 1 5 % ="},
        CorrectionCase{"FactorMadeByPercent",
                       "@2 2 0 0 * 1 5 % =",
                       {Edit::kAmount, 1, "10"},
                       "@2 2 0 0 * 1 5 % p:10 ="},
        CorrectionCase{"OverflowToInfinity",
                       "@4 9 * p:1e300 =",
                       {Edit::kAmount, 0, "1e300"},
                       "@4 p:1e300 * p:1e300 ="},
        CorrectionCase{"BackFromInfinity",
                       "@4 p:1e308 + p:1e308 + s",
                       {Edit::kAmount, 1, "1"},
                       "@4 p:1e308 + p:1 + s"},
        CorrectionCase{
            "FloatEmptyEntryLine", "@4 + 5 + s", {Edit::kAmount, 0, "7"}, "@4 p:7 + 5 + s"},
        CorrectionCase{
            "FixedEmptyEntryWritesNoLine", "@2 + 5 + s", {Edit::kAmount, 0, "7"}, "@2 + p:7 + s"},
        CorrectionCase{"AmountCarriedOverFromAResult",
                       "@2 2 * 3 = + s",
                       {Edit::kAmount, 4, "10"},
                       "@2 2 * 3 = p:10 + s"},
        CorrectionCase{"PlusMadeMinus", "@2 1 0 + 4 + s", {Edit::kSign, 1, ""}, "@2 1 0 + 4 - s"},
        CorrectionCase{"MinusMadePlus", "@4 1 0 - 4 - g", {Edit::kSign, 0, ""}, "@4 1 0 + 4 - g"},
        CorrectionCase{"VoidAnAddition", "@2 1 0 + 4 + s", {Edit::kVoid, 0, ""}, "@2 4 + s"},
        CorrectionCase{"VoidAnEquals", "@2 2 * 3 = 4 + s", {Edit::kVoid, 1, ""}, "@2 2 * 4 + s"},
        CorrectionCase{
            "VoidAfterClearAll", "@2 7 > 1 0 + c 4 + s", {Edit::kVoid, 0, ""}, "@2 7 > 1 0 + c s"},
        CorrectionCase{"InsertAnAddition",
                       "@2 1 0 + 4 + s",
                       {Edit::kInsert, 1, "2", engine::key::kAdd},
                       "@2 1 0 + p:2 + 4 + s"},
        CorrectionCase{"InsertASubtraction",
                       "@0 1 0 + 4 + g",
                       {Edit::kInsert, 0, "2.5", engine::key::kSubtract},
                       "@0 p:2.5 - 1 0 + 4 + g"}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tallivo::tape::test
