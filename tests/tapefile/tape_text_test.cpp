// The tape as plain text and as comma-separated values.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tapefile/tape_text.h"

namespace tallivo::tapefile::test {
namespace {

// A sheet of `lines` without notes or marks, as a tape that was never corrected.
TapeSheet Plain(const std::vector<std::string>& lines) {
    TapeSheet sheet;
    for (const std::string& line : lines) {
        sheet.push_back({line, {}, false});
    }
    return sheet;
}

// The tape of "12+3+g" in Fixed 2, then "1 2 × 3 =".
const TapeSheet kTypicalRoad = Plain({
    " +   12.00",
    " +   3.00",
    " ---------------",
    " GT   15.00",
    "",
    " *   12.00",
    " *   3.00",
    " =   36.00",
    "",
});

struct RowCase {
    const char* name;
    std::string line;
    std::optional<TapeRow> row;
};

void PrintTo(const RowCase& rowCase, std::ostream* out) {
    *out << rowCase.name;
}

class RowOfLineTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowOfLineTest, SplitsTheOperationFromTheAmountText) {
    EXPECT_EQ(RowOfLine(GetParam().line), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RowOfLineTest,
    ::testing::Values(
        RowCase{"Add", " +   12.00", TapeRow{"+", "12.00"}},
        RowCase{"Subtract", " -   3.5", TapeRow{"-", "3.5"}},
        RowCase{"SubtractANegativeAmount", " -   -12.5", TapeRow{"-", "-12.5"}},
        RowCase{"Factor", " *   12.00", TapeRow{"*", "12.00"}},
        RowCase{"Divisor", " /   4", TapeRow{"/", "4"}},
        RowCase{"Result", " =   2.5", TapeRow{"=", "2.5"}},
        RowCase{"SubTotal", " ST   15.00", TapeRow{"ST", "15.00"}},
        RowCase{"GrandTotal", " GT   -0.01", TapeRow{"GT", "-0.01"}},
        // In Float, + on an empty entry writes the prefix alone; the entry is kept as typed.
        RowCase{"AddWithoutAmount", " +   ", TapeRow{"+", ""}},
        RowCase{"AmountAsTyped", " +   007.", TapeRow{"+", "007."}},
        RowCase{"AmountTextKeptWhole", " =   1e+308 x", TapeRow{"=", "1e+308 x"}},
        RowCase{"Separator", " ---------------", std::nullopt}, RowCase{"Empty", "", std::nullopt},
        RowCase{"SeparatorWithMore", " ---------------5", TapeRow{" ---------------5", ""}},
        RowCase{"ShortSeparator", " --------------", TapeRow{" --------------", ""}},
        RowCase{"PrefixOneSpaceShort", " +  12", TapeRow{" +  12", ""}},
        RowCase{"NoLeadingSpace", "+   12", TapeRow{"+   12", ""}},
        RowCase{"SpaceAlone", " ", TapeRow{" ", ""}},
        RowCase{"Words", "note, \"x\"", TapeRow{"note, \"x\"", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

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
    ::testing::Values(TextCase{"Empty", {}, "", "Operation,Amount,Note\r\n"},
                      TextCase{"OneEmptyLine", Plain({""}), "\n", "Operation,Amount,Note\r\n"},
                      TextCase{"TypicalRoad", kTypicalRoad,
                               " +   12.00\n +   3.00\n ---------------\n GT   15.00\n\n"
                               " *   12.00\n *   3.00\n =   36.00\n\n",
                               "Operation,Amount,Note\r\n+,12.00,\r\n+,3.00,\r\nGT,15.00,\r\n"
                               "*,12.00,\r\n*,3.00,\r\n=,36.00,\r\n"},
                      TextCase{"EmptyLinesInside", Plain({"", " -   1", "", ""}), "\n -   1\n\n\n",
                               "Operation,Amount,Note\r\n-,1,\r\n"},
                      TextCase{"FieldsThatNeedQuotes",
                               Plain({"a,b", "say \"hi\"", " +   1,5", "cr\rlf\n"}),
                               "a,b\nsay \"hi\"\n +   1,5\ncr\rlf\n\n",
                               "Operation,Amount,Note\r\n\"a,b\",,\r\n\"say \"\"hi\"\"\",,\r\n"
                               "+,\"1,5\",\r\n\"cr\rlf\n\",,\r\n"},
                      TextCase{"Utf8Kept", Plain({" +   12.00 \xe2\x82\xac", "\xc2\xbd"}),
                               " +   12.00 \xe2\x82\xac\n\xc2\xbd\n",
                               "Operation,Amount,Note\r\n+,12.00 \xe2\x82\xac,\r\n\xc2\xbd,,\r\n"},
                      TextCase{"SpacesKept", Plain({"  7  ", " ST   "}), "  7  \n ST   \n",
                               "Operation,Amount,Note\r\n  7  ,,\r\nST,,\r\n"},
                      // A mark is for the drawn tape only: the files do not change with it.
                      TextCase{"MarksLeftOut",
                               {{" +   394.50", "", true}, {" GT   394.50", "", true}},
                               " +   394.50\n GT   394.50\n",
                               "Operation,Amount,Note\r\n+,394.50,\r\nGT,394.50,\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Tapes with notes: the text's note line after its line, the CSV's third field.
INSTANTIATE_TEST_SUITE_P(
    Notes, TapeTextTest,
    ::testing::Values(
        TextCase{"NoteOnAnAmountLine",
                 {{" +   349.50", "invoice 4471", false}, {" +   12.00", "", false}},
                 " +   349.50\n    invoice 4471\n +   12.00\n",
                 "Operation,Amount,Note\r\n+,349.50,invoice 4471\r\n+,12.00,\r\n"},
        TextCase{"NoteOnTheLastLine",
                 {{" +   12.00", "", false}, {" GT   12.00", "rent", true}},
                 " +   12.00\n GT   12.00\n    rent\n",
                 "Operation,Amount,Note\r\n+,12.00,\r\nGT,12.00,rent\r\n"},
        TextCase{"NoteWithCommaAndQuotes",
                 {{" -   5", "paid \"cash\", not card", false}},
                 " -   5\n    paid \"cash\", not card\n",
                 "Operation,Amount,Note\r\n-,5,\"paid \"\"cash\"\", not card\"\r\n"},
        // The separator and the empty line have no row of their own; their notes still
        // come through, in a row that is only a note.
        TextCase{"NoteOnTheSeparator",
                 {{" +   3.00", "", false},
                  {" ---------------", "checked twice", false},
                  {" GT   3.00", "", false}},
                 " +   3.00\n ---------------\n    checked twice\n GT   3.00\n",
                 "Operation,Amount,Note\r\n+,3.00,\r\n,,checked twice\r\nGT,3.00,\r\n"},
        TextCase{"NoteOnAnEmptyLine",
                 {{"", "day's end", false}},
                 "\n    day's end\n",
                 "Operation,Amount,Note\r\n,,day's end\r\n"},
        // A note that looks like a tape line stays indented in the text; in the CSV it is
        // only ever the third field.
        TextCase{"NoteThatLooksLikeALine",
                 {{" +   1", " +   1000.00", false}},
                 " +   1\n     +   1000.00\n",
                 "Operation,Amount,Note\r\n+,1, +   1000.00\r\n"},
        // Line breaks in a note would start a line or a record of their own.
        TextCase{"LineBreaksBecomeSpaces",
                 {{" +   1", "a\nb\r\nc\rd", false}},
                 " +   1\n    a b  c d\n",
                 "Operation,Amount,Note\r\n+,1,a b  c d\r\n"},
        TextCase{"ForgedLineBecomesPartOfTheNote",
                 {{" +   1", "x\n +   999.00\n GT   1000.00", false}},
                 " +   1\n    x  +   999.00  GT   1000.00\n",
                 "Operation,Amount,Note\r\n+,1,x  +   999.00  GT   1000.00\r\n"},
        TextCase{"Utf8NoteKept",
                 {{" +   12.00", "caf\xc3\xa9 \xe2\x82\xac 3 \xc2\xbd", false}},
                 " +   12.00\n    caf\xc3\xa9 \xe2\x82\xac 3 \xc2\xbd\n",
                 "Operation,Amount,Note\r\n+,12.00,caf\xc3\xa9 \xe2\x82\xac 3 \xc2\xbd\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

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
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallivo::tapefile::test
