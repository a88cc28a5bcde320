// The key press itself: pattern refresh, dispatch of every key number, tape follow and the
// keyboard map.  Faults inside a key press are in key_fault_test.cpp.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "engine/calculator.h"
#include "engine/keyboard_map.h"
#include "key_script.h"
#include "tests/support/memory_panel.h"

namespace tallivo::test {
namespace {

using test::RunScript;

// Presses keys on a calculator wired to an in-memory panel, then reads the outcome from both:
// registers from the calculator; tape, entry, selection and memory tooltip from the panel. Tests
// press single key numbers or run scripts of keys, where "@" sets the decimals. Table tests cover
// the keyboard map and the locale's decimal mark. The panel must be declared before the
// calculator, which takes a reference to it when constructed.
struct Machine {
    MemoryPanel panel;
    engine::Calculator calc{panel};
};

TEST(PatternRefresh, FollowsTheSettingAtEveryKey) {
    Machine m;
    m.calc.SetDecimals(engine::kFloat);
    m.calc.PressKey(5);
    EXPECT_EQ(m.calc.Registers().strFormat, "");
    m.calc.SetDecimals(2);
    EXPECT_EQ(m.calc.Registers().strFormat, "") << "the setting shows only at the next key";
    m.calc.PressKey(5);
    EXPECT_EQ(m.calc.Registers().strFormat, "0.00");
    m.calc.SetDecimals(engine::kFloat);
    m.calc.PressKey(5);
    EXPECT_EQ(m.calc.Registers().strFormat, "0.00") << "Float keeps the last pattern";
    const char* patterns[] = {"0", "0.0", "0.00", "0.000"};
    // The setting doubles as the index into patterns, so the loop relies on the fixed settings
    // being 0 to 3.
    for (std::int16_t dp = engine::kFixedMin; dp <= engine::kFixedMax; ++dp) {
        m.calc.SetDecimals(dp);
        // No key has the number -1, yet pressing it still refreshes the pattern, without touching
        // the entry.
        m.calc.PressKey(-1);
        EXPECT_EQ(m.calc.Registers().strFormat, patterns[dp]);
    }
}

// A calculator given another's registers goes on exactly as the other would.
TEST(RestoreRegisters, GoesOnAsTheCalculatorTheyCameFrom) {
    Machine first;
    // Stops in the middle of a multiplication with 6 typed, so the pending operator and first
    // operand have to survive the move.
    RunScript(first.calc, "@2 1 2 * 3 = > 4 + 5 * 6");
    Machine second;
    second.calc.RestoreRegisters(first.calc.Registers());
    // The tape and the entry live in the panel, not in the registers, so both must be carried
    // over. The assignment changes the object that second.calc already refers to.
    second.panel = first.panel;
    RunScript(first.calc, "= + g");
    RunScript(second.calc, "= + g");
    EXPECT_EQ(second.panel.Tape(), first.panel.Tape());
    EXPECT_EQ(second.panel.Entry(), first.panel.Entry());
    const engine::Registers& a = first.calc.Registers();
    const engine::Registers& b = second.calc.Registers();
    for (const auto member :
         {&engine::Registers::dblTotal, &engine::Registers::dblFirst, &engine::Registers::dblSecond,
          &engine::Registers::dblResult, &engine::Registers::dblMemory}) {
        // Comparing bits tells 0.0 from -0.0 and lets a NaN equal an identical NaN, neither of
        // which == would do.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a.*member), std::bit_cast<std::uint64_t>(b.*member));
    }
    EXPECT_EQ(b.strOp, a.strOp);
    EXPECT_EQ(b.intDP, a.intDP);
    EXPECT_EQ(b.strFormat, a.strFormat);
}

TEST(SetDecimals, IgnoresValuesWithoutAButton) {
    Machine m;
    m.calc.SetDecimals(3);
    // -1 and 5 are just outside the range of settings; the other two are the ends of the 16-bit
    // range.
    for (std::int16_t bad : {-1, 5, 32767, -32768}) {
        m.calc.SetDecimals(bad);
        EXPECT_EQ(m.calc.Registers().intDP, 3);
    }
}

TEST(PressKey, NumbersOutsideTheFaceChangeOnlyThePatternAndSelection) {
    Machine m;
    RunScript(m.calc, "@2 1 2 * 3 = > 4 + 5");
    // Both snapshots are copies, since a reference would follow the changes made by the key
    // presses below.
    const engine::Registers before = m.calc.Registers();
    const MemoryPanel panelBefore = m.panel;
    // The selection and the decimals are moved away first, so the loop has a visible effect to
    // produce: pattern "0.0" and the last line selected again.
    m.panel.SelectTapeLine(0);
    m.calc.SetDecimals(1);
    // The counter is an int because a 16-bit one could not pass 32767 to end the loop.
    for (int k = -32768; k <= 32767; ++k) {
        if (k >= 0 && k < engine::key::kCount) {
            continue;
        }
        m.calc.PressKey(static_cast<engine::KeyNumber>(k));
    }
    const engine::Registers& after = m.calc.Registers();
    EXPECT_EQ(after.strFormat, "0.0");
    EXPECT_EQ(after.dblTotal, before.dblTotal);
    EXPECT_EQ(after.dblFirst, before.dblFirst);
    EXPECT_EQ(after.dblSecond, before.dblSecond);
    EXPECT_EQ(after.dblResult, before.dblResult);
    EXPECT_EQ(after.dblMemory, before.dblMemory);
    EXPECT_EQ(after.strOp, before.strOp);
    EXPECT_EQ(m.panel.Tape(), panelBefore.Tape());
    EXPECT_EQ(m.panel.Entry(), panelBefore.Entry());
    EXPECT_EQ(m.panel.OperatorText(), panelBefore.OperatorText());
    EXPECT_EQ(m.panel.MemoryTooltip(), panelBefore.MemoryTooltip());
    EXPECT_EQ(m.panel.Selected(), m.panel.CountTapeLines() - 1);
}

TEST(TapeFollow, SelectsNoLineOnAnEmptyTapeAndTheLastOtherwise) {
    Machine m;
    // A digit writes nothing on the tape, so there is still no line to select.
    m.calc.PressKey(7);
    EXPECT_EQ(m.panel.Selected(), engine::kNoTapeLine);
    RunScript(m.calc, "@4 + + +");
    m.panel.SelectTapeLine(0);  // the user clicked a line
    m.calc.PressKey(engine::key::kClearEntry);
    EXPECT_EQ(m.panel.Selected(), 2);
    m.calc.PressKey(engine::key::kClearAll);
    EXPECT_EQ(m.panel.Selected(), engine::kNoTapeLine);
}

TEST(TapeFollow, WorksBeyondSixteenBitLineCounts) {
    Machine m;
    m.calc.SetDecimals(engine::kFloat);
    // More than 32767, so the last index, 39999, does not fit a signed 16-bit number.
    constexpr int kLines = 40000;
    for (int i = 0; i < kLines; ++i) {
        m.calc.PressKey(engine::key::kAdd);  // an empty entry still writes " +   " in Float
    }
    ASSERT_EQ(m.panel.CountTapeLines(), kLines);
    EXPECT_EQ(m.panel.Selected(), kLines - 1);
    m.calc.PressKey(3);
    EXPECT_EQ(m.panel.Selected(), kLines - 1);
}

// Types 9.99e307 and posts it twice with `post`: the sum lies beyond the double range.
void PostHugeAmountTwice(Machine& m, engine::KeyNumber post) {
    // 308 nines are just under 1e308, which a double can hold as its maximum is about 1.8e308.
    // Twice that is about 2e308 and overflows to infinity.
    const std::string big(308, '9');
    for (int i = 0; i < 2; ++i) {
        for (char c : big) {
            // The digit keys are numbered by their digit, so '9' - '0' is key 9.
            m.calc.PressKey(static_cast<engine::KeyNumber>(c - '0'));
        }
        m.calc.PressKey(post);
    }
}

TEST(Overflow, TotalBecomesInfinityAndTheKeysGoOn) {
    Machine m;
    RunScript(m.calc, "@4");
    PostHugeAmountTwice(m, engine::key::kAdd);
    EXPECT_EQ(m.calc.Registers().dblTotal, std::numeric_limits<double>::infinity());
    RunScript(m.calc, "1 + s");
    // The subtotal is the last line but one, because the key writes another line after it.
    EXPECT_EQ(m.panel.Tape().at(m.panel.Tape().size() - 2), " ST   Infinity");
    EXPECT_EQ(m.panel.Entry(), "Infinity");
    RunScript(m.calc, "@2 g");
    EXPECT_EQ(m.panel.Tape().at(m.panel.Tape().size() - 2), " GT   Infinity");
    // The grand total clears the total after printing it, so an infinity does not stay in the
    // register.
    EXPECT_EQ(m.calc.Registers().dblTotal, 0.0);
}

TEST(Overflow, MemoryInFixedStoresInfinity) {
    Machine m;
    RunScript(m.calc, "@2");
    PostHugeAmountTwice(m, engine::key::kMemoryAdd);
    EXPECT_EQ(m.calc.Registers().dblMemory, std::numeric_limits<double>::infinity());
    EXPECT_EQ(m.panel.MemoryTooltip(), " Infinity ");
    RunScript(m.calc, "r");
    EXPECT_EQ(m.panel.Entry(), "Infinity");
}

TEST(Overflow, ZeroByZeroIsUndefined) {
    Machine m;
    RunScript(m.calc, "@2 0 / 0 =");
    // NaN is unequal to itself, so an equality check could not succeed here.
    EXPECT_TRUE(std::isnan(m.calc.Registers().dblResult));
    EXPECT_EQ(m.panel.Tape().at(2), " =   Undefined");
    EXPECT_EQ(m.panel.Entry(), "Undefined");
    RunScript(m.calc, "> r");  // NaN is no number: memory keeps 0, MR shows nothing new
    EXPECT_EQ(m.calc.Registers().dblMemory, 0.0);
    EXPECT_EQ(m.panel.Entry(), "");
}

// The largest double typed in full, posted to memory, recalled and taken away again: the
// recalled text must read back as a finite amount, or the memory ends at -infinity.
TEST(LargestValue, RecalledMemoryTakenAwayLeavesAFiniteMemory) {
    // The largest double has 309 digits before the point, so 400 characters are enough.
    // std::to_chars writes no terminating null, which is why the loop below stops at end.
    std::array<char, 400> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(),
                                   std::numeric_limits<double>::max(), std::chars_format::fixed)
                         .ptr;
    Machine m;
    m.calc.SetDecimals(engine::kFloat);
    for (const char* c = digits.data(); c != end; ++c) {
        m.calc.PressKey(static_cast<engine::KeyNumber>(*c - '0'));
    }
    RunScript(m.calc, "> r");
    EXPECT_EQ(m.calc.Registers().dblMemory, std::numeric_limits<double>::max());
    // The value is 1.7976931348623157E+308. Rounding to 15 digits would give ...232E+308, which is
    // beyond the double range and would read back as infinity, so the text must end in 231.
    EXPECT_EQ(m.panel.Entry(), "1.79769313486231E+308");
    // Taking the shorter text away leaves roughly 5.7E+293, which is small beside the maximum but
    // finite and positive.
    RunScript(m.calc, "<");
    EXPECT_TRUE(std::isfinite(m.calc.Registers().dblMemory));
    EXPECT_GT(m.calc.Registers().dblMemory, 0.0) << "the recalled text is a little smaller";
}

TEST(PrintKey, RunsTheHookFromKeyAndCharacters) {
    Machine m;
    int prints = 0;
    m.calc.SetPrintHook([&] {
        ++prints;
        // Checked inside the hook, so the posted line must already be on the tape when printing
        // starts.
        EXPECT_EQ(m.panel.CountTapeLines(), 1);
    });
    // "p" and "P" arrive as characters and "#26" as the key number, three ways to the same key.
    RunScript(m.calc, "@4 5 + p P #26");
    EXPECT_EQ(prints, 3);
    EXPECT_EQ(m.panel.Tape(), std::vector<std::string>{" +   5"});
}

TEST(PrintKey, WithoutHookDoesNothing) {
    Machine m;
    RunScript(m.calc, "@4 5 + 6 p");
    EXPECT_EQ(m.panel.Entry(), "6");
    EXPECT_EQ(m.panel.Selected(), 0);
}

// The fixed map, and what the locale's decimal mark adds to it: the mark runs the decimal
// point key unless it is 0 or a character that the map already uses.
struct LocaleMarkCase {
    const char* name;
    engine::CharCode mark;
    // Empty when the mark adds nothing to the fixed map.
    std::optional<engine::CharCode> addedCharacter;
};

class KeyboardMap : public testing::TestWithParam<LocaleMarkCase> {};

TEST_P(KeyboardMap, MapsExactlyTheKeyboardCharacters) {
    // Codes 8 and 13 are Backspace and Enter; Enter shares key 14 with "=". Letters are listed in
    // both cases because each character code is looked up exactly.
    std::map<engine::CharCode, engine::KeyNumber> expected = {
        {8, 27},   {13, 14},  {'0', 0},  {'1', 1},  {'2', 2},  {'3', 3},  {'4', 4},
        {'5', 5},  {'6', 6},  {'7', 7},  {'8', 8},  {'9', 9},  {'*', 13}, {'+', 17},
        {'-', 18}, {'/', 15}, {'=', 14}, {'%', 19}, {'.', 11}, {'E', 12}, {'e', 12},
        {'C', 16}, {'c', 16}, {'P', 26}, {'p', 26}, {'S', 21}, {'s', 21}, {'G', 20},
        {'g', 20}, {'<', 23}, {'>', 22}, {'R', 24}, {'r', 24}, {'L', 25}, {'l', 25}};
    if (GetParam().addedCharacter) {
        // emplace does not replace an existing entry, so an added character must be one the fixed
        // map lacks.
        expected.emplace(*GetParam().addedCharacter, engine::key::kPoint);
    }
    for (int code = -32768; code <= 32767; ++code) {
        const auto c = static_cast<engine::CharCode>(code);
        const auto it = expected.find(c);
        // The second branch names the optional type because std::nullopt and a plain key number
        // have no common type.
        const std::optional<engine::KeyNumber> want =
            it == expected.end() ? std::nullopt : std::optional<engine::KeyNumber>(it->second);
        // Fatal, so a wrong map reports its first bad code instead of up to 65,536 failures.
        ASSERT_EQ(engine::KeyForCharacter(c, GetParam().mark), want) << "character code " << code;
    }
}

// A point adds nothing as it already runs the decimal point key, while "+" and "5" keep their own
// keys even when given as the mark.
INSTANTIATE_TEST_SUITE_P(
    LocaleMarks, KeyboardMap,
    testing::Values(LocaleMarkCase{"None", 0, std::nullopt},
                    LocaleMarkCase{"Point", '.', std::nullopt}, LocaleMarkCase{"Comma", ',', ','},
                    LocaleMarkCase{"ArabicDecimalSeparator", 0x066B, 0x066B},
                    LocaleMarkCase{"MappedCharacterKeepsItsKey", '+', std::nullopt},
                    LocaleMarkCase{"DigitKeepsItsKey", '5', std::nullopt}),
    [](const testing::TestParamInfo<LocaleMarkCase>& tested) { return tested.param.name; });

// A comma typed between digits: the decimal point where the locale writes decimals with a
// comma, digit grouping (and so nothing) where it writes them with a point.
struct CommaCase {
    const char* name;
    engine::CharCode mark;
    const char* script;
    double total;
};

class CommaTyped : public testing::TestWithParam<CommaCase> {};

TEST_P(CommaTyped, AddsTheAmountTheLocaleMeans) {
    Machine m;
    // The mark has to be set before the script runs, since it decides what the comma does when it
    // is typed.
    m.calc.SetLocaleDecimalMark(GetParam().mark);
    RunScript(m.calc, GetParam().script);
    // Exact comparison works because totals such as 4.5 and 1.25 have exact binary forms.
    EXPECT_EQ(m.calc.Registers().dblTotal, GetParam().total);
}

// With a comma locale "1 , 2 , 5" takes the first comma as the point and drops the second, giving
// 1.25. With a point locale or no mark, commas vanish, so "4 , 5" becomes 45.
INSTANTIATE_TEST_SUITE_P(
    Locales, CommaTyped,
    testing::Values(CommaCase{"CommaLocaleDecimal", ',', "4 , 5 +", 4.5},
                    CommaCase{"CommaLocaleThousandReadsAsOne", ',', "1 , 0 0 0 +", 1.0},
                    CommaCase{"CommaLocaleSecondCommaIsIgnored", ',', "1 , 2 , 5 +", 1.25},
                    CommaCase{"CommaLocalePointStillWorks", ',', "4 . 5 +", 4.5},
                    CommaCase{"PointLocaleGroupsDigits", '.', "1 , 0 0 0 +", 1000.0},
                    CommaCase{"NoMarkGroupsDigits", 0, "4 , 5 +", 45.0}),
    [](const testing::TestParamInfo<CommaCase>& tested) { return tested.param.name; });

TEST(TranslateKey, DiscardsEveryCharacter) {
    Machine m;
    int prints = 0;
    m.calc.SetPrintHook([&] { ++prints; });
    for (int code = -32768; code <= 32767; ++code) {
        // A fresh variable for each code, as TranslateKey writes 0 back through its argument to
        // discard the character.
        engine::CharCode c = static_cast<engine::CharCode>(code);
        m.calc.TranslateKey(c);
        ASSERT_EQ(c, 0) << "character code " << code;
    }
    // The count shows that the print key really ran before its character was discarded.
    EXPECT_EQ(prints, 2);  // "P" and "p"
}

}  // namespace
}  // namespace tallivo::test
