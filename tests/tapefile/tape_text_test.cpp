// The tape as plain text and as comma-separated values.
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tapefile/tape_text.h"

namespace tallivo::tapefile::test {
namespace {

using engine::tape_line::LineKind;

// A line as the calculator writes it: the kind's literal and the amount, with its note and
// mark.
SheetLine Line(LineKind kind, std::string_view amount = {}, std::string note = {},
               bool corrected = false) {
    return {engine::tape_line::Text(kind, amount), std::move(note), corrected, kind};
}

// A line of no shape the calculator writes, as a stored tape may bring: its text alone.
SheetLine Other(std::string text) {
    return {std::move(text), {}, false, LineKind::kOther};
}

// The tape of "12+3+g" in Fixed 2, then "1 2 × 3 =".
const TapeSheet kTypicalRoad{
    Line(LineKind::kAdd, "12.00"),   Line(LineKind::kAdd, "3.00"),
    Line(LineKind::kSeparator),      Line(LineKind::kGrandTotal, "15.00"),
    Line(LineKind::kEmpty),          Line(LineKind::kFactor, "12.00"),
    Line(LineKind::kFactor, "3.00"), Line(LineKind::kResult, "36.00"),
    Line(LineKind::kEmpty),
};

struct RowCase {
    const char* name;
    SheetLine line;
    std::string row;  // the CSV record after the header, "" for none
};

void PrintTo(const RowCase& rowCase, std::ostream* out) {
    *out << rowCase.name;
}

class CsvRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(CsvRowTest, IsTheSignAndTheAmountText) {
    EXPECT_EQ(TapeCsv({GetParam().line}), "Operation,Amount,Note\r\n" + GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CsvRowTest,
    ::testing::Values(
        RowCase{"Add", Line(LineKind::kAdd, "12.00"), "+,12.00,\r\n"},
        RowCase{"Subtract", Line(LineKind::kSubtract, "3.5"), "-,3.5,\r\n"},
        RowCase{"SubtractANegativeAmount", Line(LineKind::kSubtract, "-12.5"), "-,-12.5,\r\n"},
        RowCase{"Factor", Line(LineKind::kFactor, "12.00"), "*,12.00,\r\n"},
        RowCase{"Divisor", Line(LineKind::kDivisor, "4"), "/,4,\r\n"},
        RowCase{"Result", Line(LineKind::kResult, "2.5"), "=,2.5,\r\n"},
        RowCase{"SubTotal", Line(LineKind::kSubTotal, "15.00"), "ST,15.00,\r\n"},
        RowCase{"GrandTotal", Line(LineKind::kGrandTotal, "-0.01"), "GT,-0.01,\r\n"},
        RowCase{"Exponent", Line(LineKind::kGrandTotal, "1.5E+20"), "GT,1.5E+20,\r\n"},
        RowCase{"Infinity", Line(LineKind::kResult, "inf"), "=,inf,\r\n"},
        // In Float, + on an empty entry writes the prefix alone; the entry is kept as typed.
        RowCase{"AddWithoutAmount", Line(LineKind::kAdd, ""), "+,,\r\n"},
        RowCase{"AmountAsTyped", Line(LineKind::kAdd, "007."), "+,007.,\r\n"},
        RowCase{"AmountTextKeptWhole", Line(LineKind::kResult, "1e+308 x"), "=,1e+308 x,\r\n"},
        RowCase{"Separator", Line(LineKind::kSeparator), ""},
        RowCase{"Empty", Line(LineKind::kEmpty), ""},
        RowCase{"OtherLineWhole", Other(" +  12"), " +  12,,\r\n"},
        RowCase{"SpaceAlone", Other(" "), " ,,\r\n"},
        RowCase{"Words", Other("note, \"x\""), "\"note, \"\"x\"\"\",,\r\n"}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct TextCase {
    const char* name;
    TapeSheet sheet;
    std::string text;
    std::string csv;
};

void PrintTo(const TextCase& textCase, std::ostream* out) {
    *out << textCase.name;
}

class TapeTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TapeTextTest, TextHoldsEveryLineEndedByLineFeed) {
    EXPECT_EQ(TapeText(GetParam().sheet), GetParam().text);
}

TEST_P(TapeTextTest, CsvHasTheHeaderAndOneRowPerAmountLine) {
    EXPECT_EQ(TapeCsv(GetParam().sheet), GetParam().csv);
}

// Tapes without notes: the text is the lines alone, and the CSV's Note column stays empty.
INSTANTIATE_TEST_SUITE_P(
    Tapes, TapeTextTest,
    ::testing::Values(
        TextCase{"Empty", {}, "", "Operation,Amount,Note\r\n"},
        TextCase{"OneEmptyLine", {Line(LineKind::kEmpty)}, "\n", "Operation,Amount,Note\r\n"},
        TextCase{"TypicalRoad", kTypicalRoad,
                 " +   12.00\n +   3.00\n ---------------\n GT   15.00\n\n"
                 " *   12.00\n *   3.00\n =   36.00\n\n",
                 "Operation,Amount,Note\r\n+,12.00,\r\n+,3.00,\r\nGT,15.00,\r\n"
                 "*,12.00,\r\n*,3.00,\r\n=,36.00,\r\n"},
        TextCase{"EmptyLinesInside",
                 {Line(LineKind::kEmpty), Line(LineKind::kSubtract, "1"), Line(LineKind::kEmpty),
                  Line(LineKind::kEmpty)},
                 "\n -   1\n\n\n",
                 "Operation,Amount,Note\r\n-,1,\r\n"},
        TextCase{
            "FieldsThatNeedQuotes",
            {Other("a,b"), Other("say \"hi\""), Line(LineKind::kAdd, "1,5"), Other("cr\rlf\n")},
            "a,b\nsay \"hi\"\n +   1,5\ncr\rlf\n\n",
            "Operation,Amount,Note\r\n\"a,b\",,\r\n\"say \"\"hi\"\"\",,\r\n"
            "+,\"1,5\",\r\n\"cr\rlf\n\",,\r\n"},
        TextCase{"Utf8Kept",
                 {Line(LineKind::kAdd, "12.00 \xe2\x82\xac"), Other("\xc2\xbd")},
                 " +   12.00 \xe2\x82\xac\n\xc2\xbd\n",
                 "Operation,Amount,Note\r\n+,12.00 \xe2\x82\xac,\r\n\xc2\xbd,,\r\n"},
        TextCase{"SpacesKept",
                 {Other("  7  "), Line(LineKind::kSubTotal, "")},
                 "  7  \n ST   \n",
                 "Operation,Amount,Note\r\n  7  ,,\r\nST,,\r\n"},
        // A mark is for the drawn tape only: the files do not change with it.
        TextCase{"MarksLeftOut",
                 {Line(LineKind::kAdd, "394.50", "", true),
                  Line(LineKind::kGrandTotal, "394.50", "", true)},
                 " +   394.50\n GT   394.50\n",
                 "Operation,Amount,Note\r\n+,394.50,\r\nGT,394.50,\r\n"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Tapes with notes: the text's note line after its line, the CSV's third field.
INSTANTIATE_TEST_SUITE_P(
    Notes, TapeTextTest,
    ::testing::Values(
        TextCase{"NoteOnAnAmountLine",
                 {Line(LineKind::kAdd, "349.50", "invoice 4471"), Line(LineKind::kAdd, "12.00")},
                 " +   349.50\n    invoice 4471\n +   12.00\n",
                 "Operation,Amount,Note\r\n+,349.50,invoice 4471\r\n+,12.00,\r\n"},
        TextCase{
            "NoteOnTheLastLine",
            {Line(LineKind::kAdd, "12.00"), Line(LineKind::kGrandTotal, "12.00", "rent", true)},
            " +   12.00\n GT   12.00\n    rent\n",
            "Operation,Amount,Note\r\n+,12.00,\r\nGT,12.00,rent\r\n"},
        TextCase{"NoteWithCommaAndQuotes",
                 {Line(LineKind::kSubtract, "5", "paid \"cash\", not card")},
                 " -   5\n    paid \"cash\", not card\n",
                 "Operation,Amount,Note\r\n-,5,\"paid \"\"cash\"\", not card\"\r\n"},
        // The separator and the empty line have no row of their own; their notes still
        // come through, in a row that is only a note.
        TextCase{"NoteOnTheSeparator",
                 {Line(LineKind::kAdd, "3.00"), Line(LineKind::kSeparator, {}, "checked twice"),
                  Line(LineKind::kGrandTotal, "3.00")},
                 " +   3.00\n ---------------\n    checked twice\n GT   3.00\n",
                 "Operation,Amount,Note\r\n+,3.00,\r\n,,checked twice\r\nGT,3.00,\r\n"},
        TextCase{"NoteOnAnEmptyLine",
                 {Line(LineKind::kEmpty, {}, "day's end")},
                 "\n    day's end\n",
                 "Operation,Amount,Note\r\n,,day's end\r\n"},
        // A note that looks like a tape line stays indented in the text; in the CSV it is
        // only ever the third field.
        TextCase{"NoteThatLooksLikeALine",
                 {Line(LineKind::kAdd, "1", " +   1000.00")},
                 " +   1\n     +   1000.00\n",
                 "Operation,Amount,Note\r\n+,1, +   1000.00\r\n"},
        // Line breaks in a note would start a line or a record of their own.
        TextCase{"LineBreaksBecomeSpaces",
                 {Line(LineKind::kAdd, "1", "a\nb\r\nc\rd")},
                 " +   1\n    a b  c d\n",
                 "Operation,Amount,Note\r\n+,1,a b  c d\r\n"},
        TextCase{"ForgedLineBecomesPartOfTheNote",
                 {Line(LineKind::kAdd, "1", "x\n +   999.00\n GT   1000.00")},
                 " +   1\n    x  +   999.00  GT   1000.00\n",
                 "Operation,Amount,Note\r\n+,1,x  +   999.00  GT   1000.00\r\n"},
        TextCase{"Utf8NoteKept",
                 {Line(LineKind::kAdd, "12.00", "caf\xc3\xa9 \xe2\x82\xac 3 \xc2\xbd")},
                 " +   12.00\n    caf\xc3\xa9 \xe2\x82\xac 3 \xc2\xbd\n",
                 "Operation,Amount,Note\r\n+,12.00,caf\xc3\xa9 \xe2\x82\xac 3 \xc2\xbd\r\n"}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct NoteCase {
    const char* name;
    std::string note;
    std::string line;
};

void PrintTo(const NoteCase& noteCase, std::ostream* out) {
    *out << noteCase.name;
}

class NoteOnOneLineTest : public ::testing::TestWithParam<NoteCase> {};

TEST_P(NoteOnOneLineTest, ControlCharactersBecomeSpaces) {
    EXPECT_EQ(NoteOnOneLine(GetParam().note), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Notes, NoteOnOneLineTest,
    ::testing::Values(
        NoteCase{"Plain", "invoice 4471", "invoice 4471"}, NoteCase{"Empty", "", ""},
        NoteCase{"LineFeed", "a\nb", "a b"}, NoteCase{"CarriageReturn", "a\rb", "a b"},
        NoteCase{"EachBreakOneSpace", "a\r\n\nb", "a   b"}, NoteCase{"Tab", "a\tb", "a b"},
        NoteCase{"FormFeedAndVerticalTab", "a\fb\vc", "a b c"},
        NoteCase{"Escape", "a\x1b[2Jb", "a [2Jb"}, NoteCase{"Nul", std::string("a\0b", 3), "a b"},
        NoteCase{"Delete", "a\x7f|b", "a |b"}, NoteCase{"NextLine", "a\xc2\x85|b", "a |b"},
        NoteCase{"OtherC1Control", "a\xc2\x9b|b", "a |b"},
        NoteCase{"LineSeparator", "a\xe2\x80\xa8|b", "a |b"},
        NoteCase{"ParagraphSeparator", "a\xe2\x80\xa9|b", "a |b"},
        NoteCase{"BreakAtTheEnds", "\nrent\n", " rent "},
        // Characters next to the controls in the code table are ordinary ones.
        NoteCase{"NoBreakSpaceKept", "a\xc2\xa0|b", "a\xc2\xa0|b"},
        NoteCase{"LetterAfterC2Kept", "\xc2\xbd", "\xc2\xbd"},
        NoteCase{"DaggerKept", "\xe2\x80\xa0", "\xe2\x80\xa0"},
        NoteCase{"EnDashKept", "1\xe2\x80\x93|2", "1\xe2\x80\x93|2"},
        NoteCase{"LoneC2AtTheEndKept", "a\xc2", "a\xc2"}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tallivo::tapefile::test
