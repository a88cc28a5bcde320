// Lines that are not an entered amount cannot be corrected, and a refused correction changes
// nothing at all: not the tape, not the registers, not the undo history.
#include <gtest/gtest.h>

#include <string>

#include "record_edit.h"
#include "record_state.h"

namespace tallivo::tape::test {
namespace {

// One refusal to provoke: the script typed first, the correction then asked for, and the fault it
// must be given. `edit` holds its amount as a string_view, so the text must outlive the case; the
// rows below use literals.
struct RefusalCase {
    const char* name;
    const char* typed;
    EditCall edit;
    EditFault fault;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case prints its name instead of
// the struct's raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class Refusal : public testing::TestWithParam<RefusalCase> {};

// Takes a snapshot after typing, asks for the correction, then compares. Input count and undo
// depth are checked separately because a `Shown` holds neither.
TEST_P(Refusal, ChangesNothing) {
    const RefusalCase& c = GetParam();
    TapeRecord record;
    RunScript(record, c.typed);
    const Shown before = ShownBy(record);
    const std::size_t inputs = record.Inputs().Size();
    const std::size_t depth = record.UndoDepth();

    const std::optional<EditRefusal> refusal = Apply(record, c.edit);
    // Must stop the test here on failure, since the next line dereferences the refusal.
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->fault, c.fault);
    // Marks and notes count too, as `withMarks` defaults to true, so a refusal that left a line
    // marked as corrected would fail.
    EXPECT_EQ(Difference(ShownBy(record), before), "");
    EXPECT_EQ(record.Inputs().Size(), inputs);
    EXPECT_EQ(record.UndoDepth(), depth);
    // The last thing undone is still the last key typed.
    ASSERT_TRUE(record.Undo());
    // One input fewer shows that the undo removed a typed key; had the refusal left a step of its
    // own, that step would have been undone instead.
    EXPECT_EQ(record.Inputs().Size(), inputs - 1);
}

// Typed "@2 1 2 + 3 - s * 4 = g": lines 0 "+ 12.00", 1 "- 3.00", 2 separator, 3 "ST 9.00",
// 4 "", 5 "* 9.00" (the subtotal carried), 6 "* 4.00", 7 "= 36.00", 8 "", 9 separator,
// 10 "GT 9.00", 11 "".
constexpr const char* kWork = "@2 1 2 + 3 - s * 4 = g";

INSTANTIATE_TEST_SUITE_P(
    Rows, Refusal,
    testing::Values(
        RefusalCase{"Separator", kWork, {Edit::kAmount, 2, "5"}, EditFault::kComputedLine},
        RefusalCase{"SubTotal", kWork, {Edit::kAmount, 3, "5"}, EditFault::kComputedLine},
        RefusalCase{"EmptyLineAfterATotal", kWork, {Edit::kVoid, 4, ""}, EditFault::kComputedLine},
        RefusalCase{"Result", kWork, {Edit::kAmount, 7, "5"}, EditFault::kComputedLine},
        RefusalCase{"EmptyLineAfterAResult",
                    kWork,
                    {Edit::kInsert, 8, "5", engine::key::kAdd},
                    EditFault::kComputedLine},
        RefusalCase{"GrandTotal", kWork, {Edit::kSign, 10, ""}, EditFault::kComputedLine},
        RefusalCase{"SignOfAFactor", kWork, {Edit::kSign, 5, ""}, EditFault::kNotAddOrSubtract},
        RefusalCase{"SignOfAnEquals", kWork, {Edit::kSign, 6, ""}, EditFault::kNotAddOrSubtract},
        RefusalCase{"LineBeforeTheFirst", kWork, {Edit::kAmount, -1, "5"}, EditFault::kNoSuchLine},
        RefusalCase{"LineAfterTheLast", kWork, {Edit::kVoid, 12, ""}, EditFault::kNoSuchLine},
        RefusalCase{"AmountThatIsNoNumber", kWork, {Edit::kAmount, 0, "abc"}, EditFault::kAmount},
        RefusalCase{"EmptyAmount", kWork, {Edit::kAmount, 0, "  "}, EditFault::kAmount},
        RefusalCase{"AmountBeyondTheRange",
                    kWork,
                    {Edit::kInsert, 0, "1e400", engine::key::kAdd},
                    EditFault::kAmount},
        RefusalCase{"InsertedWithGrandTotal",
                    kWork,
                    {Edit::kInsert, 0, "5", engine::key::kGrandTotal},
                    EditFault::kNotAnItemKey},
        RefusalCase{
            "InsertedWithADigit", kWork, {Edit::kInsert, 0, "5", 7}, EditFault::kNotAnItemKey}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(RestoredTape, ItsLinesCannotBeCorrected) {
    BaseState base;
    base.tape = {" +   5.00", " ---------------", " ST   5.00", ""};
    base.registers.dblTotal = 5.0;
    base.registers.intDP = 2;
    base.panel.entry = "5.00";
    base.panel.selected = 3;
    TapeRecord record(base);
    RunScript(record, "3 +");
    ASSERT_EQ(record.Tape().Size(), 5);
    const std::optional<EditRefusal> refusal = record.EditAmount(0, "6", engine::NumberMarks{});
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->fault, EditFault::kRestoredLine);
    // The line typed after the restore can be, and the run goes on from the restored total.
    EXPECT_EQ(record.EditAmount(4, "4", engine::NumberMarks{}), std::nullopt);
    EXPECT_EQ(record.Tape().Text(4), " +   4.00");
    // The restored 5 plus the corrected 4; replaying without the base would give 4.
    EXPECT_EQ(record.Registers().dblTotal, 9.0);
    // Undo goes back to the restored state, and no further.
    EXPECT_TRUE(record.Undo());
    EXPECT_TRUE(record.Undo());
    EXPECT_TRUE(record.Undo());
    // The three undos before this took back the correction, the + and the 3, leaving nothing to
    // undo.
    EXPECT_FALSE(record.Undo());
    EXPECT_EQ(record.Tape().Size(), 4);
    EXPECT_EQ(record.Panel(), base.panel);
    EXPECT_EQ(record.Registers().dblTotal, 5.0);
}

}  // namespace
}  // namespace tallivo::tape::test
