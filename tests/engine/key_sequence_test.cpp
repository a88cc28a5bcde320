// Key sequences and what they leave on the tape, the display, the indicators and the
// registers.  Scripts start with the decimal setting: "@4" Float, "@2" Fixed 2, ...
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/calculator.h"
#include "key_script.h"
#include "tests/support/memory_panel.h"

namespace tallivo::test {
namespace {

// Plays each row's script of key presses on a new calculator with an in-memory panel, then
// compares what is left with the row. One parameterized test does the checking and five
// instantiations supply its rows, so a new case needs only a new row. The panel's texts are
// compared for each row, the registers only where the row gives a value. Only the end state is
// examined: what a key did midway shows through the tape or through a shorter script. The constant
// here is the line that the tape carries above each ST or GT amount.
const std::string kRule = " ---------------";

// Rows use designated initializers, which C++ accepts only in the order of declaration, so moving
// a field here can break rows. A field that a row omits keeps its default, and that means
// different things: an omitted text or tape is expected to be empty, while an omitted optional is
// not checked.
struct KeyCase {
    const char* name{};
    // RunScript types only the first character of an ordinary token, so a number needs a space
    // between its digits: "1 2" enters 12, but "12" would enter just 1. "00" is the exception and
    // clicks the key for two zeros.
    const char* script{};
    // The whole tape, oldest line first. An = that completes an operation, s and g each end their
    // block with an empty line, which has to be listed as "".
    std::vector<std::string> tape{};
    std::string entry{};
    // The indicator after the last key, not the pending operation: "5 * 3 =" leaves "=" here while
    // op is still "M".
    std::string opr{};
    std::string memory{};
    // Includes the one space on either side of the number, as in " 5 ".
    std::string memoryTooltip{};
    std::optional<double> total{};
    // The left operand, taken from the entry by * or /. A second such key overwrites it without
    // working out the first operation: "8 * 2 / 4" leaves 2, not 16.
    std::optional<double> first{};
    // The operand read from the display at =, so it carries the rounding of the displayed text:
    // 3.33 after 10 / 3 in Fixed 2.
    std::optional<double> second{};
    // Holds the quotient or product before it is rounded for the tape and the display.
    std::optional<double> result{};
    std::optional<double> memoryValue{};
    std::optional<std::string> op{};
};

// GoogleTest finds this overload through the namespace of KeyCase and uses it in failure messages,
// which then show the script to replay instead of the raw bytes of the row.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name << " [" << c.script << "]";
}

// Has no state of its own, so nothing can pass from one row to the next, and rows may run in any
// order or alone.
class KeySequence : public testing::TestWithParam<KeyCase> {};

TEST_P(KeySequence, LeavesTheExpectedPanelAndRegisters) {
    const KeyCase& c = GetParam();
    // Declared before the calculator that is built on it, so it is destroyed after it.
    MemoryPanel panel;
    engine::Calculator calc(panel);
    test::RunScript(calc, c.script);
    const engine::Registers& regs = calc.Registers();

    EXPECT_EQ(panel.Tape(), c.tape);
    EXPECT_EQ(panel.Entry(), c.entry);
    EXPECT_EQ(panel.OperatorText(), c.opr);
    EXPECT_EQ(panel.MemoryText(), c.memory);
    EXPECT_EQ(panel.MemoryTooltip(), c.memoryTooltip);
    // Checked for each row, so a last key that writes no line must still leave the last tape line
    // selected. The blank line after a total counts: four lines ending in "" expect index 3. An
    // empty tape expects one less than zero, and the cast comes first so that the subtraction is
    // not done in size_t.
    EXPECT_EQ(panel.Selected(), static_cast<engine::TapeIndex>(c.tape.size()) - 1);
    // Asks whether the row gives a value, not whether that value is nonzero, so .total = 0 is
    // compared too. The comparison allows a few units in the last place, which suits sums such as
    // 1.4 + 1.4, and it accepts equal infinities but does not tell 0 from -0.
    if (c.total) {
        EXPECT_DOUBLE_EQ(regs.dblTotal, *c.total);
    }
    if (c.first) {
        EXPECT_DOUBLE_EQ(regs.dblFirst, *c.first);
    }
    if (c.second) {
        EXPECT_DOUBLE_EQ(regs.dblSecond, *c.second);
    }
    if (c.result) {
        EXPECT_DOUBLE_EQ(regs.dblResult, *c.result);
    }
    if (c.memoryValue) {
        EXPECT_DOUBLE_EQ(regs.dblMemory, *c.memoryValue);
    }
    // An empty string still counts as given: .op = "" in EqualsWithNothingPending demands that no
    // operation is pending.
    if (c.op) {
        EXPECT_EQ(regs.strOp, *c.op);
    }
}

// GoogleTest appends this to the test's name, so a row's name may hold only letters, digits and
// underscores, and must be unique within its instantiation.
std::string RowName(const testing::TestParamInfo<KeyCase>& info) {
    return info.param.name;
}

// Typing after a result edits the displayed text and leaves the registers alone: after 5 * 3 =, a
// 2 gives "152" in Float and "15.002" in Fixed 2, while the result register stays 15. A point is
// added only if the text has none, so "15" becomes "15." but "12.50" is unchanged. Backspace
// removes one character whatever is left: "-5" becomes "-", then "", and a third press does
// nothing.
INSTANTIATE_TEST_SUITE_P(
    EntryKeys, KeySequence,
    testing::Values(KeyCase{.name = "DigitsExtendResultFloat",
                            .script = "@4 5 * 3 = 2",
                            .tape = {" *   5", " *   3", " =   15", ""},
                            .entry = "152",
                            .opr = "=",
                            .first = 5,
                            .second = 3,
                            .result = 15,
                            .op = "M"},
                    KeyCase{.name = "DigitsExtendResultFixed2",
                            .script = "@2 5 * 3 = 2",
                            .tape = {" *   5.00", " *   3.00", " =   15.00", ""},
                            .entry = "15.002",
                            .opr = "="},
                    KeyCase{.name = "LeadingZerosKept", .script = "@4 0 0 7", .entry = "007"},
                    KeyCase{.name = "DoubleZeroOnEmpty", .script = "@4 00", .entry = "00"},
                    KeyCase{.name = "SecondPointIgnored", .script = "@4 . .", .entry = "."},
                    KeyCase{.name = "PointAfterDecimalResult",
                            .script = "@2 1 2 . 5 * 1 = .",
                            .tape = {" *   12.50", " *   1.00", " =   12.50", ""},
                            .entry = "12.50",
                            .opr = "="},
                    KeyCase{.name = "PointAfterWholeResult",
                            .script = "@4 5 * 3 = .",
                            .tape = {" *   5", " *   3", " =   15", ""},
                            .entry = "15.",
                            .opr = "="},
                    KeyCase{.name = "BackspaceDropsLastCharacter",
                            .script = "@2 5 * 3 = BS",
                            .tape = {" *   5.00", " *   3.00", " =   15.00", ""},
                            .entry = "15.0",
                            .opr = "="},
                    KeyCase{.name = "BackspaceLeavesLoneMinus",
                            .script = "@4 5 - g BS",
                            .tape = {" -   5", kRule, " GT   -5", ""},
                            .entry = "-",
                            .opr = "GT",
                            .total = 0},
                    KeyCase{.name = "BackspaceOnEmptySkips",
                            .script = "@4 5 - g BS BS BS",
                            .tape = {" -   5", kRule, " GT   -5", ""},
                            .entry = "",
                            .opr = "GT"},
                    KeyCase{.name = "ClearEntryClearsOnlyTheEntry",
                            .script = "@4 5 - 3 e",
                            .tape = {" -   5"},
                            .entry = "",
                            .opr = "-",
                            .total = -5},
                    KeyCase{.name = "DecimalsNotLimitedWhileTyping",
                            .script = "@2 1 . 2 3 4 5",
                            .entry = "1.2345"}),
    RowName);

INSTANTIATE_TEST_SUITE_P(
    AddingAndTotals, KeySequence,
    testing::Values(
        KeyCase{.name = "TypicalRoadFixed2",
                .script = "@2 1 2 + 3 + g",
                .tape = {" +   12.00", " +   3.00", kRule, " GT   15.00", ""},
                .entry = "15.00",
                .opr = "GT",
                .total = 0},
        KeyCase{.name = "FloatWritesEntryVerbatim",
                .script = "@4 0 0 7 +",
                .tape = {" +   007"},
                .total = 7},
        KeyCase{.name = "FixedWritesFormattedAmount",
                .script = "@2 0 0 7 +",
                .tape = {" +   7.00"},
                .total = 7},
        KeyCase{.name = "Fixed0AddsFullValue",
                .script = "@0 1 . 4 + 1 . 4 +",
                .tape = {" +   1", " +   1"},
                .total = 2.8},
        KeyCase{.name = "Fixed0FormatsTotalOnce",
                .script = "@0 1 . 4 + 1 . 4 + g",
                .tape = {" +   1", " +   1", kRule, " GT   3", ""},
                .entry = "3",
                .opr = "GT",
                .total = 0},
        KeyCase{
            .name = "EmptyAddFloatWritesPrefix", .script = "@4 +", .tape = {" +   "}, .total = 0},
        KeyCase{.name = "EmptyAddFixedWritesNothing", .script = "@2 +", .tape = {}, .total = 0},
        KeyCase{.name = "EmptySubtractSetsIndicator",
                .script = "@2 -",
                .tape = {},
                .opr = "-",
                .total = 0},
        KeyCase{.name = "AddClearsSubtractIndicator",
                .script = "@4 5 - 2 +",
                .tape = {" -   5", " +   2"},
                .total = -3},
        KeyCase{.name = "SubTotalTwice",
                .script = "@4 5 + s s",
                .tape = {" +   5", kRule, " ST   5", "", kRule, " ST   5", ""},
                .entry = "5",
                .opr = "ST",
                .total = 5},
        KeyCase{.name = "GrandTotalOfNothingFloat",
                .script = "@4 g",
                .tape = {kRule, " GT   0", ""},
                .entry = "0",
                .opr = "GT"},
        KeyCase{.name = "GrandTotalOfNothingFixed2",
                .script = "@2 g",
                .tape = {kRule, " GT   0.00", ""},
                .entry = "0.00",
                .opr = "GT"},
        KeyCase{.name = "SubTotalIsAddedAgain",
                .script = "@4 5 + s +",
                .tape = {" +   5", kRule, " ST   5", "", " +   5"},
                .total = 10},
        KeyCase{.name = "GrandTotalStartsNewTotal",
                .script = "@4 5 + g +",
                .tape = {" +   5", kRule, " GT   5", "", " +   5"},
                .total = 5},
        KeyCase{.name = "NegativeTotal",
                .script = "@4 3 - g",
                .tape = {" -   3", kRule, " GT   -3", ""},
                .entry = "-3",
                .opr = "GT"},
        KeyCase{.name = "ClearAllEmptiesTapeDisplayIndicator",
                .script = "@4 5 + 6 - 9 c",
                .tape = {},
                .total = 0},
        KeyCase{.name = "ClearAllKeepsMemory",
                .script = "@4 5 > c r",
                .tape = {},
                .entry = "5",
                .memory = "M",
                .memoryTooltip = " 5 ",
                .memoryValue = 5},
        KeyCase{.name = "ClearAllKeepsPendingOperation",
                .script = "@2 6 * c 7 =",
                .tape = {" *   7.00", " =   42.00", ""},
                .entry = "42.00",
                .opr = "=",
                .first = 6,
                .op = "M"}),
    RowName);

// Repeated = keeps the first operand and takes the displayed text as the second. In Fixed 2, 10 /
// 3 shows 3.33, and the next = divides 10 by 3.33 and shows 3.00. In Float, 12 / 3 therefore
// alternates: 12 / 3 = 4, 12 / 4 = 3, 12 / 3 = 4. Percent only divides the entry by 100, without
// regard to the decimal setting: 12.5 becomes 0.125 even in Fixed 2. Infinity on the display is
// not taken as a number: + leaves the total at 0, though Float still copies the word to the tape.
INSTANTIATE_TEST_SUITE_P(
    MultiplyDividePercent, KeySequence,
    testing::Values(
        KeyCase{.name = "TimesFixed2",
                .script = "@2 1 2 * 3 =",
                .tape = {" *   12.00", " *   3.00", " =   36.00", ""},
                .entry = "36.00",
                .opr = "=",
                .result = 36},
        KeyCase{.name = "DivideFloat",
                .script = "@4 1 0 / 4 =",
                .tape = {" /   10", " /   4", " =   2.5", ""},
                .entry = "2.5",
                .opr = "=",
                .op = "D"},
        KeyCase{.name = "RepeatedEqualsStartsFromRoundedText",
                .script = "@2 1 0 / 3 = =",
                .tape = {" /   10.00", " /   3.00", " =   3.33", "", " /   3.33", " =   3.00", ""},
                .entry = "3.00",
                .opr = "=",
                .second = 3.33,
                .result = 10 / 3.33},
        KeyCase{.name = "EqualsWithNothingPending",
                .script = "@4 5 =",
                .tape = {},
                .entry = "5",
                .opr = "=",
                .second = 5,
                .op = ""},
        KeyCase{.name = "TimesOnEmptyEntryFixed2",
                .script = "@2 *",
                .tape = {" *   0.00"},
                .opr = "*",
                .first = 0,
                .op = "M"},
        KeyCase{.name = "TimesOnEmptyEntryFloat", .script = "@4 *", .tape = {" *   0"}, .opr = "*"},
        KeyCase{.name = "EqualsOnEmptyEntryKeepsOldSecond",
                .script = "@2 1 2 * =",
                .tape = {" *   12.00", " *   0.00", " =   0.00", ""},
                .entry = "0.00",
                .opr = "="},
        KeyCase{.name = "LastOfTimesAndDivideDecides",
                .script = "@4 8 * 2 / 4 =",
                .tape = {" *   8", " /   2", " /   4", " =   0.5", ""},
                .entry = "0.5",
                .opr = "=",
                .first = 2,
                .op = "D"},
        KeyCase{.name = "RepeatedTimes",
                .script = "@4 2 * 3 = = =",
                .tape = {" *   2", " *   3", " =   6", "", " *   6", " =   12", "", " *   12",
                         " =   24", ""},
                .entry = "24",
                .opr = "="},
        KeyCase{.name = "RepeatedDivide",
                .script = "@4 1 2 / 3 = = =",
                .tape = {" /   12", " /   3", " =   4", "", " /   4", " =   3", "", " /   3",
                         " =   4", ""},
                .entry = "4",
                .opr = "="},
        KeyCase{.name = "ChainingTakesResult",
                .script = "@4 2 * 3 = * 4 =",
                .tape = {" *   2", " *   3", " =   6", "", " *   6", " *   4", " =   24", ""},
                .entry = "24",
                .opr = "="},
        KeyCase{.name = "TimesShowsParsedValue",
                .script = "@4 0 0 7 *",
                .tape = {" *   7"},
                .opr = "*"},
        KeyCase{.name = "PercentGeneralFormInFixed",
                .script = "@2 1 2 . 5 %",
                .entry = "0.125",
                .opr = "%"},
        KeyCase{.name = "PercentOnEmptyEntry", .script = "@2 %", .opr = "%"},
        KeyCase{.name = "PercentAsSecondFactor",
                .script = "@4 2 0 0 * 1 5 % =",
                .tape = {" *   200", " *   0.15", " =   30", ""},
                .entry = "30",
                .opr = "="},
        KeyCase{.name = "DivideByZeroFloat",
                .script = "@4 5 / 0 =",
                .tape = {" /   5", " /   0", " =   Infinity", ""},
                .entry = "Infinity",
                .opr = "=",
                .result = std::numeric_limits<double>::infinity()},
        KeyCase{.name = "DivideByZeroFixed",
                .script = "@2 5 / 0 =",
                .tape = {" /   5.00", " /   0.00", " =   Infinity", ""},
                .entry = "Infinity",
                .opr = "="},
        KeyCase{
            .name = "NegativeDivideByZero",
            .script = "@4 5 - g / 0 =",
            .tape = {" -   5", kRule, " GT   -5", "", " /   -5", " /   0", " =   -Infinity", ""},
            .entry = "-Infinity",
            .opr = "="},
        // -0.5 on the display, Backspace to "-", then the point: the divisor "-." is -0.
        KeyCase{
            .name = "DivideByMinusPoint",
            .script = "@4 5 / . 5 - g BS BS BS . =",
            .tape = {" /   5", " -   .5", kRule, " GT   -0.5", "", " /   0", " =   -Infinity", ""},
            .entry = "-Infinity",
            .opr = "=",
            .result = -std::numeric_limits<double>::infinity()},
        KeyCase{
            .name = "DivideByMinusPointZero",
            .script = "@4 5 / . 5 - g BS BS BS . 0 =",
            .tape = {" /   5", " -   .5", kRule, " GT   -0.5", "", " /   0", " =   -Infinity", ""},
            .entry = "-Infinity",
            .opr = "=",
            .result = -std::numeric_limits<double>::infinity()},
        KeyCase{.name = "InfinityIsNoEntryFloat",
                .script = "@4 5 / 0 = +",
                .tape = {" /   5", " /   0", " =   Infinity", "", " +   Infinity"},
                .total = 0},
        KeyCase{.name = "InfinityIsNoEntryFixed",
                .script = "@2 5 / 0 = + %",
                .tape = {" /   5.00", " /   0.00", " =   Infinity", ""},
                .opr = "%",
                .total = 0}),
    RowName);

// Memory adds the rounded amount, unlike the total: in Fixed 0, storing 1.4 twice gives 1 + 1 = 2,
// not 2.8. The decimal setting at recall shapes only the display, so 1.234 stored in Float is
// recalled as 1.23 in Fixed 2 while the register and tooltip keep 1.234. Both > and < empty the
// entry, and recalling zero writes nothing, which is why "5 > 5 < r" ends with an empty display
// and "7 r" still shows 7. The indicator marks use, not a nonzero value; only l puts it out.
INSTANTIATE_TEST_SUITE_P(
    Memory, KeySequence,
    testing::Values(
        KeyCase{.name = "Fixed2StoresRoundedAmount",
                .script = "@2 1 . 2 3 4 > r",
                .entry = "1.23",
                .memory = "M",
                .memoryTooltip = " 1.23 ",
                .memoryValue = 1.23},
        KeyCase{.name = "Fixed0AccumulatesPrintedAmounts",
                .script = "@0 1 . 4 > 1 . 4 > r",
                .entry = "2",
                .memory = "M",
                .memoryTooltip = " 2 ",
                .memoryValue = 2},
        KeyCase{.name = "FloatMemoryRecalledInFixed",
                .script = "@4 1 . 2 3 4 > @2 r",
                .entry = "1.23",
                .memory = "M",
                .memoryTooltip = " 1.234 ",
                .memoryValue = 1.234},
        KeyCase{.name = "TooltipGeneralFormInFixed",
                .script = "@2 1 . 5 > 1 >",
                .memory = "M",
                .memoryTooltip = " 2.5 ",
                .memoryValue = 2.5},
        KeyCase{.name = "AddEmptyEntryLightsIndicator",
                .script = "@4 >",
                .memory = "M",
                .memoryTooltip = " 0 ",
                .memoryValue = 0},
        KeyCase{.name = "BackToZeroKeepsIndicator",
                .script = "@4 5 > 5 < r",
                .entry = "",
                .memory = "M",
                .memoryTooltip = " 0 ",
                .memoryValue = 0},
        KeyCase{.name = "RecallOfZeroKeepsDisplay", .script = "@4 7 r", .entry = "7"},
        KeyCase{.name = "SubtractFromZero",
                .script = "@4 3 < r",
                .entry = "-3",
                .memory = "M",
                .memoryTooltip = " -3 ",
                .memoryValue = -3},
        KeyCase{.name = "ClearMemory", .script = "@4 5 > 4 l", .entry = "4", .memoryValue = 0},
        KeyCase{.name = "RecallThenAdd",
                .script = "@4 5 > r +",
                .tape = {" +   5"},
                .memory = "M",
                .memoryTooltip = " 5 ",
                .total = 5}),
    RowName);

// Upper and lower case letters must act alike, and Enter must match = line for line. Unmapped
// characters, the comma and Escape among them, leave the entry as it was. The # tokens go straight
// to PressKey without a character; 32767 and -32768 are the limits of the 16-bit number that
// RunScript passes. After "5 + 7" those presses must leave the entry at 7, the total at 5 and the
// tape at one line.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, KeySequence,
    testing::Values(
        KeyCase{.name = "ClearEntryUpperAndLower", .script = "@4 5 E 7 e 8", .entry = "8"},
        KeyCase{.name = "UnmappedCharactersRunNothing", .script = "@4 5 x X m , ESC", .entry = "5"},
        KeyCase{.name = "EnterIsEquals",
                .script = "@4 2 * 3 CR",
                .tape = {" *   2", " *   3", " =   6", ""},
                .entry = "6",
                .opr = "="},
        KeyCase{.name = "EqualsSignIsEquals",
                .script = "@4 2 * 3 =",
                .tape = {" *   2", " *   3", " =   6", ""},
                .entry = "6",
                .opr = "="},
        KeyCase{.name = "BackspaceCharacter", .script = "@4 1 2 3 BS", .entry = "12"},
        KeyCase{.name = "ZeroTypedTwice", .script = "@4 0 0", .entry = "00"},
        KeyCase{.name = "UpperCaseTotals",
                .script = "@4 5 + S G",
                .tape = {" +   5", kRule, " ST   5", "", kRule, " GT   5", ""},
                .entry = "5",
                .opr = "GT",
                .total = 0},
        KeyCase{.name = "UpperCaseMemory", .script = "@4 4 > R L", .entry = "4"},
        KeyCase{.name = "UpperCaseClearAll", .script = "@4 5 + C", .tape = {}, .total = 0},
        KeyCase{.name = "KeyNumbersOutsideTheFace",
                .script = "@4 5 + 7 #28 #-1 #32767 #-32768",
                .tape = {" +   5"},
                .entry = "7",
                .total = 5}),
    RowName);

}  // namespace
}  // namespace tallivo::test
