// Pasted text made into an entry: the clean-up, the reading, the note, and what a paste does
// to the calculator.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <variant>

#include "engine/calculator.h"
#include "engine/number_text.h"
#include "engine/paste_text.h"
#include "key_script.h"
#include "tests/support/memory_panel.h"

namespace tallivo::test {
namespace {

// The first mark is the decimal one, the second the grouping one. The next locale swaps the two,
// so the same text can mean different amounts: "1.234" is 1234 there.
constexpr engine::NumberMarks kPointLocale{U'.', U','};  // en_US: 1,234.5
constexpr engine::NumberMarks kCommaLocale{U',', U'.'};  // de_DE: 1.234,5
constexpr engine::NumberMarks kSpaceLocale{U',',
                                           U'\u202F'};  // fr_FR: 1 234,5 (narrow no-break space)
constexpr engine::NumberMarks kSwissLocale{U'.', U'\u2019'};  // de_CH: 1’234.5

// One pasted text with its locale and outcome. An empty entry marks a refusal, which is
// unambiguous because an accepted zero is written "0".
struct PasteCase {
    const char* name;
    std::string text;
    engine::NumberMarks marks;
    std::string entry;  // the entry written, or "" when refused
    // Compared only for refused rows, so accepted rows leave it out. kNothing is also a real
    // refusal, the one for empty or white-space text, and those rows spell it out.
    engine::PasteFault fault = engine::PasteFault::kNothing;
};

// Takes a string, not a char, so that a character of several bytes in UTF-8, such as "é", can be
// repeated whole.
std::string Repeat(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// When both marks occur, the last one is the decimal mark whatever the locale says: "1.234.567,89"
// is 1234567.89 even where the comma groups. A lone grouping mark groups only where it can: with
// kPointLocale "1,234" is 1234, but "1,5" is 1.5 and "1,2,3" is refused. Entries come out in the
// general form, so "007" becomes "7" and eighteen digits are rounded to fifteen. Unlike
// ParseEntry, which reads "1e400" as infinity, a paste refuses it as out of range.
const PasteCase kCases[] = {
    {"DollarsWithGrouping", "$1,234.50", kPointLocale, "1234.5"},
    {"EurosInACommaLocale", "1.234,50 €", kCommaLocale, "1234.5"},
    {"EurosWithNoBreakSpaceInACommaLocale", "1.234,50\u00A0€", kCommaLocale, "1234.5"},
    {"SurroundingWhiteSpace", " 12 ", kPointLocale, "12"},
    {"TabsAndLineEnd", "\t12.5\r\n", kPointLocale, "12.5"},
    {"OnlyTheFirstLine", "7\n8", kPointLocale, "7"},
    {"AccountantsNegative", "(12.50)", kPointLocale, "-12.5"},
    {"AccountantsNegativeWithCurrency", "($ 12.50)", kPointLocale, "-12.5"},
    {"TrailingMinus", "12.50-", kPointLocale, "-12.5"},
    {"LeadingMinus", "-3.25", kPointLocale, "-3.25"},
    {"LeadingPlus", "+3", kPointLocale, "3"},
    {"UnicodeMinusSign", "\u22123", kPointLocale, "-3"},
    {"Exponent", "1e3", kPointLocale, "1000"},
    {"ThinSpaceGrouping", "1\u2009234\u2009567", kPointLocale, "1234567"},
    {"NarrowNoBreakSpaceGroupingInFrench", "1\u202F234,5", kSpaceLocale, "1234.5"},
    {"LettersAfterTheAmount", "1\u2019234.50 CHF", kSwissLocale, "",
     engine::PasteFault::kNotANumber},
    {"ApostropheGroupingInSwiss", "1\u2019234.50", kSwissLocale, "1234.5"},
    {"PoundsAndYen", "£7 ¥", kPointLocale, "7"},
    {"RupeeAndIndianGrouping", "₹12,34,567.00", kPointLocale, "1234567"},
    {"BothMarksPointLast", "1.234.567,89", kPointLocale, "1234567.89"},
    {"BothMarksCommaLastInAPointLocale", "1.234,5", kPointLocale, "1234.5"},
    {"CommaDecimalInACommaLocale", "12,5", kCommaLocale, "12.5"},
    {"CommaGroupingInAPointLocale", "1,234", kPointLocale, "1234"},
    {"PointGroupingInACommaLocale", "1.234", kCommaLocale, "1234"},
    {"LonePointThatGroupsNothingInACommaLocale", "1.5", kCommaLocale, "1.5"},
    {"LoneCommaThatGroupsNothingInAPointLocale", "1,5", kPointLocale, "1.5"},
    {"LeadingZerosGo", "007", kPointLocale, "7"},
    {"NegativeZeroIsZero", "(0.00)", kPointLocale, "0"},
    {"Underflow", "1e-400", kPointLocale, "0"},
    {"ManyDigitsRoundToFifteen", "123456789012345678", kPointLocale, "1.23456789012346E+17"},
    {"Letters", "abc", kPointLocale, "", engine::PasteFault::kNotANumber},
    {"Empty", "", kPointLocale, "", engine::PasteFault::kNothing},
    {"OnlyWhiteSpace", " \u00A0\t", kPointLocale, "", engine::PasteFault::kNothing},
    {"EmptyFirstLine", "\n12", kPointLocale, "", engine::PasteFault::kNothing},
    {"TwoPoints", "1.2.3", kPointLocale, "", engine::PasteFault::kNotANumber},
    {"TwoPointsInACommaLocale", "1.2.3", kCommaLocale, "", engine::PasteFault::kNotANumber},
    {"StrayGrouping", "1,2,3", kPointLocale, "", engine::PasteFault::kNotANumber},
    {"BeyondTheDoubleRange", "1e400", kPointLocale, "", engine::PasteFault::kOutOfRange},
    {"NegativeBeyondTheRange", "(1e400)", kPointLocale, "", engine::PasteFault::kOutOfRange},
    {"LonePoint", ".", kPointLocale, "", engine::PasteFault::kNotANumber},
    {"CurrencyAlone", "$", kPointLocale, "", engine::PasteFault::kNotANumber},
    {"TwoSigns", "-12-", kPointLocale, "", engine::PasteFault::kNotANumber},
    {"NegativeInParenthesesAndMinus", "(-5)", kPointLocale, "", engine::PasteFault::kNotANumber},
    {"TabInside", "12\t34", kPointLocale, "", engine::PasteFault::kNotANumber},
    {"InvalidUtf8", "12\xff", kPointLocale, "", engine::PasteFault::kNotANumber},
    {"Infinity", "Infinity", kPointLocale, "", engine::PasteFault::kNotANumber},
    {"HundredThousandDigits", Repeat("1", 100'000), kPointLocale, "",
     engine::PasteFault::kOutOfRange},
    {"HundredThousandLetters", Repeat("x", 100'000), kPointLocale, "",
     engine::PasteFault::kNotANumber},
    {"HundredThousandCharacterFraction", "0." + Repeat("0", 99'997) + "5", kPointLocale, "0"},
};

class PasteText : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PasteText, ReadsTheAmountOrSaysWhy) {
    const PasteCase& c = GetParam();
    const std::variant<engine::PastedAmount, engine::PasteRefusal> reading =
        engine::ReadPastedAmount(c.text, c.marks);
    if (c.entry.empty()) {
        const auto* refusal = std::get_if<engine::PasteRefusal>(&reading);
        // The message may call std::get on the other alternative because it is evaluated only when
        // the assertion fails, and then the variant holds that one.
        ASSERT_NE(refusal, nullptr) << std::get<engine::PastedAmount>(reading).entry;
        EXPECT_EQ(refusal->fault, c.fault);
        // size() counts bytes. The bound fits because the long refused rows are ASCII, one byte to
        // a character, with three more bytes for the ellipsis.
        EXPECT_LE(refusal->excerpt.size(), engine::kExcerptLength + std::string("…").size());
    } else {
        const auto* amount = std::get_if<engine::PastedAmount>(&reading);
        ASSERT_NE(amount, nullptr) << std::get<engine::PasteRefusal>(reading).excerpt;
        EXPECT_EQ(amount->entry, c.entry);
        // The value has to be that of the written entry, not of the pasted text. For
        // 123456789012345678 it is the double read from "1.23456789012346E+17", so what is shown
        // and what is calculated with agree.
        EXPECT_EQ(engine::ParseEntry(amount->entry), amount->value);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PasteText, ::testing::ValuesIn(kCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The clean-up only rewrites and does not judge. It drops currency signs, spaces and grouping,
// turns the decimal mark into a point and parentheses into a leading minus, but "12 EUR" keeps its
// letters and "1,2,3" its commas, and these make the later reading fail. Trailing zeros survive
// here too; "1234.50" becomes "1234.5" only in the finished entry.
TEST(PasteText, CleanUpLeavesWhatParseEntryIsAskedToRead) {
    EXPECT_EQ(engine::CleanPastedText("$1,234.50", kPointLocale), "1234.50");
    EXPECT_EQ(engine::CleanPastedText("1.234,50 €", kCommaLocale), "1234.50");
    EXPECT_EQ(engine::CleanPastedText(" (12.50) ", kPointLocale), "-12.50");
    EXPECT_EQ(engine::CleanPastedText("12 EUR", kPointLocale), "12EUR");
    EXPECT_EQ(engine::CleanPastedText("1,2,3", kPointLocale), "1,2,3") << "stray marks stay";
}

// The window's note quotes the excerpt (tests/ui/clipboard_test.cpp checks the notes).
TEST(PasteText, ExcerptOfALongTextIsCutAtAWholeCharacter) {
    // The spaces on both sides must not show up in the excerpt. Each "é" takes two bytes in UTF-8,
    // so a cut that counted bytes would keep fewer characters or split one.
    const auto reading = engine::ReadPastedAmount("  " + Repeat("é", 100) + "  ", kPointLocale);
    ASSERT_TRUE(std::holds_alternative<engine::PasteRefusal>(reading));
    EXPECT_EQ(std::get<engine::PasteRefusal>(reading).excerpt,
              Repeat("é", engine::kExcerptLength) + "…")
        << "cut at a whole character";
}

// Probes the edges of ranges: U+00A2 to U+00A5 are currency signs while their neighbours U+00A1
// and U+00A6 are not, and U+20C0 is one while U+20C1 is not.
TEST(PasteText, CategoryTablesHoldTheirEnds) {
    for (const char32_t c : {U'$', U'\u00A2', U'\u00A5', U'€', U'\u20C0', U'\U0001ECB0'}) {
        // The cast prints the code point as a number; since C++20 a char32_t cannot be written to
        // a narrow stream.
        EXPECT_TRUE(engine::IsCurrencySymbol(c)) << static_cast<unsigned>(c);
    }
    for (const char32_t c : {U'#', U'\u00A1', U'\u00A6', U'\u20C1', U'1', U'\U0001ECB1'}) {
        EXPECT_FALSE(engine::IsCurrencySymbol(c)) << static_cast<unsigned>(c);
    }
    for (const char32_t c : {U' ', U'\u00A0', U'\u2000', U'\u200A', U'\u202F', U'\u3000'}) {
        EXPECT_TRUE(engine::IsSpaceSeparator(c)) << static_cast<unsigned>(c);
    }
    for (const char32_t c : {U'\t', U'\u200B', U'\u2028', U'\u3001'}) {
        EXPECT_FALSE(engine::IsSpaceSeparator(c)) << static_cast<unsigned>(c);
    }
}

// The panel has to be declared before the calculator: members are initialised in order of
// declaration, and calc is built from panel.
struct Machine {
    MemoryPanel panel;
    engine::Calculator calc{panel};
};

TEST(PasteEntry, ReplacesTheEntryAndTouchesNothingElse) {
    Machine m;
    RunScript(m.calc, "@2 1 2 * 3 = > 4 5");
    // Moves the selection off the end of the tape, so that the jump back to the last line can be
    // seen below. The snapshots are taken after this, and as copies, so the paste cannot change
    // them.
    m.panel.SelectTapeLine(0);
    const engine::Registers before = m.calc.Registers();
    const MemoryPanel panelBefore = m.panel;

    // nullopt means the paste was accepted; a refused text returns a value.
    EXPECT_EQ(m.calc.PasteEntry("$1,234.50", kPointLocale), std::nullopt);

    EXPECT_EQ(m.panel.Entry(), "1234.5") << "replaces, never appends";
    EXPECT_EQ(m.panel.Tape(), panelBefore.Tape());
    EXPECT_EQ(m.panel.OperatorText(), panelBefore.OperatorText());
    EXPECT_EQ(m.panel.MemoryText(), panelBefore.MemoryText());
    EXPECT_EQ(m.panel.MemoryTooltip(), panelBefore.MemoryTooltip());
    EXPECT_EQ(m.panel.Selected(), m.panel.CountTapeLines() - 1) << "the tape follows its end";
    // Compares the bits, which also tells 0.0 from -0.0; a plain == would let a changed sign of
    // zero pass.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(before.dblTotal),
              std::bit_cast<std::uint64_t>(m.calc.Registers().dblTotal));
    EXPECT_EQ(m.calc.Registers().dblFirst, before.dblFirst);
    EXPECT_EQ(m.calc.Registers().dblSecond, before.dblSecond);
    EXPECT_EQ(m.calc.Registers().dblResult, before.dblResult);
    EXPECT_EQ(m.calc.Registers().dblMemory, before.dblMemory);
    EXPECT_EQ(m.calc.Registers().strOp, before.strOp);
    EXPECT_EQ(m.calc.Registers().strFormat, before.strFormat);
}

TEST(PasteEntry, RefusedTextChangesNothing) {
    // One text for each way to fail: letters, nothing at all, out of range, and two points. Each
    // gets a fresh machine, so a change made by one cannot hide behind the next.
    for (const char* text : {"abc", "", "1e400", "1.2.3"}) {
        Machine m;
        RunScript(m.calc, "@2 1 2 + 3 4");
        m.panel.SelectTapeLine(0);
        const MemoryPanel panelBefore = m.panel;
        const engine::Registers before = m.calc.Registers();

        EXPECT_NE(m.calc.PasteEntry(text, kPointLocale), std::nullopt) << text;

        EXPECT_EQ(m.panel.Entry(), "34") << text;
        EXPECT_EQ(m.panel.Tape(), panelBefore.Tape()) << text;
        EXPECT_EQ(m.panel.Selected(), 0) << text << ": not even the selection";
        EXPECT_EQ(m.calc.Registers().dblTotal, before.dblTotal) << text;
        EXPECT_EQ(m.calc.Registers().strFormat, before.strFormat) << text;
    }
}

TEST(PasteEntry, NextKeysTreatThePastedAmountAsATypedEntry) {
    Machine m;
    RunScript(m.calc, "@2");
    ASSERT_EQ(m.calc.PasteEntry("(12.50)", kPointLocale), std::nullopt);
    RunScript(m.calc, "+");
    EXPECT_EQ(m.panel.Tape().back(), " +   -12.50") << "the next operation reads the amount";
    EXPECT_EQ(m.calc.Registers().dblTotal, -12.5);

    ASSERT_EQ(m.calc.PasteEntry("1,5", kCommaLocale), std::nullopt);
    RunScript(m.calc, "2");
    EXPECT_EQ(m.panel.Entry(), "1.52") << "a digit extends it, as after a typed entry";
    RunScript(m.calc, ".");
    EXPECT_EQ(m.panel.Entry(), "1.52") << "it already holds a point";

    ASSERT_EQ(m.calc.PasteEntry("7", kPointLocale), std::nullopt);
    RunScript(m.calc, "* 3 =");
    EXPECT_EQ(m.panel.Entry(), "21.00");
}

}  // namespace
}  // namespace tallivo::test
