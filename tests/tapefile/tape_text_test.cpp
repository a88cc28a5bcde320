// The tape as plain text and as comma-separated values.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tapefile/tape_text.h"

namespace tallivo::tapefile::test {
namespace {

// The tape of "12+3+g" in Fixed 2, then "1 2 × 3 =".
const std::vector<std::string> kTypicalRoad{
    " +   12.00", " +   3.00", " ---------------", " GT   15.00", "", " *   12.00", " *   3.00",
    " =   36.00", "",
};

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
    std::vector<std::string> lines;
    std::string text;
    std::string csv;
};

void PrintTo(const TextCase& textCase, std::ostream* out) {
    *out << textCase.name;
}

class TapeTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TapeTextTest, TextHoldsEveryLineEndedByLineFeed) {
    EXPECT_EQ(TapeText(GetParam().lines), GetParam().text);
}

TEST_P(TapeTextTest, CsvHasTheHeaderAndOneRowPerAmountLine) {
    EXPECT_EQ(TapeCsv(GetParam().lines), GetParam().csv);
}

INSTANTIATE_TEST_SUITE_P(
    Tapes, TapeTextTest,
    ::testing::Values(TextCase{"Empty", {}, "", "Operation,Amount\r\n"},
                      TextCase{"OneEmptyLine", {""}, "\n", "Operation,Amount\r\n"},
                      TextCase{"TypicalRoad", kTypicalRoad,
                               " +   12.00\n +   3.00\n ---------------\n GT   15.00\n\n"
                               " *   12.00\n *   3.00\n =   36.00\n\n",
                               "Operation,Amount\r\n+,12.00\r\n+,3.00\r\nGT,15.00\r\n"
                               "*,12.00\r\n*,3.00\r\n=,36.00\r\n"},
                      TextCase{"EmptyLinesInside",
                               {"", " -   1", "", ""},
                               "\n -   1\n\n\n",
                               "Operation,Amount\r\n-,1\r\n"},
                      TextCase{
                          "FieldsThatNeedQuotes",
                          {"a,b", "say \"hi\"", " +   1,5", "cr\rlf\n"},
                          "a,b\nsay \"hi\"\n +   1,5\ncr\rlf\n\n",
                          "Operation,Amount\r\n\"a,b\",\r\n\"say \"\"hi\"\"\",\r\n+,\"1,5\"\r\n"
                          "\"cr\rlf\n\",\r\n"},
                      TextCase{"Utf8Kept",
                               {" +   12.00 \xe2\x82\xac", "\xc2\xbd"},
                               " +   12.00 \xe2\x82\xac\n\xc2\xbd\n",
                               "Operation,Amount\r\n+,12.00 \xe2\x82\xac\r\n\xc2\xbd,\r\n"},
                      TextCase{"SpacesKept",
                               {"  7  ", " ST   "},
                               "  7  \n ST   \n",
                               "Operation,Amount\r\n  7  ,\r\nST,\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallivo::tapefile::test
