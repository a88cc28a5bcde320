// A tape line's parts: recognised once from a stored line's text, and kept beside the text
// the calculator writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tape_line.h"
#include "tape/stored_line.h"
#include "tape/tape_model.h"

namespace tallivo::tape::test {
namespace {

using engine::tape_line::LineKind;

struct LineCase {
    const char* name;
    std::string line;
    LineKind kind;
    const char* amount;     // as the editor and the table read it
    const char* operation;  // as the paper draws it left of the amount
    const char* sign;       // as the table names it
};

void PrintTo(const LineCase& lineCase, std::ostream* out) {
    *out << lineCase.name;
}

const std::vector<LineCase> kLines{
    {"Add", " +   1250.00", LineKind::kAdd, "1250.00", " +", "+"},
    {"Subtract", " -   3.5", LineKind::kSubtract, "3.5", " -", "-"},
    {"SubtractNegative", " -   -12.40", LineKind::kSubtract, "-12.40", " -", "-"},
    {"Factor", " *   3", LineKind::kFactor, "3", " *", "*"},
    {"Divisor", " /   0.125", LineKind::kDivisor, "0.125", " /", "/"},
    {"Result", " =   36.00", LineKind::kResult, "36.00", " =", "="},
    {"SubTotal", " ST   1677.75", LineKind::kSubTotal, "1677.75", " ST", "ST"},
    {"GrandTotalNegative", " GT   -3", LineKind::kGrandTotal, "-3", " GT", "GT"},
    {"GrandTotalExponent", " GT   1.5E+20", LineKind::kGrandTotal, "1.5E+20", " GT", "GT"},
    {"Infinity", " =   inf", LineKind::kResult, "inf", " =", "="},
    {"Undefined", " =   Undefined", LineKind::kResult, "Undefined", " =", "="},
    {"LeadingZerosAsTyped", " +   007.", LineKind::kAdd, "007.", " +", "+"},
    // In Float, + on an empty entry writes the prefix alone.
    {"AddWithoutAmount", " +   ", LineKind::kAdd, "", " +", "+"},
    {"AmountTextKeptWhole", " =   1e+308 x", LineKind::kResult, "1e+308 x", " =", "="},
    {"Separator", " ---------------", LineKind::kSeparator, "", "", ""},
    {"EmptyLine", "", LineKind::kEmpty, "", "", ""},
    // Lines of no shape the calculator writes keep their text alone.
    {"SeparatorWithMore", " ---------------5", LineKind::kOther, "", "", ""},
    {"ShortSeparator", " --------------", LineKind::kOther, "", "", ""},
    {"PrefixOneSpaceShort", " +  12", LineKind::kOther, "", "", ""},
    {"NoLeadingSpace", "+   12", LineKind::kOther, "", "", ""},
    {"Spaces", "   ", LineKind::kOther, "", "", ""},
    {"AmountFirst", "12.00 +", LineKind::kOther, "", "", ""},
    {"BareNumber", "42", LineKind::kOther, "", "", ""},
    {"Words", "note, \"x\"", LineKind::kOther, "", "", ""},
};

class StoredLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(StoredLineTest, IsKnownByTheCalculatorsLiterals) {
    const LineCase& line = GetParam();
    const LineKind kind = KindOfStoredLine(line.line);
    EXPECT_EQ(kind, line.kind);
    EXPECT_EQ(engine::tape_line::AmountIn(line.line, kind), line.amount);
    EXPECT_EQ(engine::tape_line::Operation(kind), line.operation);
    EXPECT_EQ(engine::tape_line::Sign(kind), line.sign);
}

// A line of the calculator's own kinds is made again, byte for byte, from its parts.
TEST_P(StoredLineTest, PartsMakeTheTextAgain) {
    const LineCase& line = GetParam();
    if (line.kind != LineKind::kOther) {
        EXPECT_EQ(engine::tape_line::Text(line.kind, line.amount), line.line);
    }
}

// Lines brought back, whole or one at a time, carry the parts their text shows.
TEST_P(StoredLineTest, RestoredLinesKeepTheirParts) {
    const LineCase& line = GetParam();
    TapeModel whole({"", line.line});
    TapeModel oneByOne;
    oneByOne.Reset({});
    oneByOne.AppendStartLine(line.line);
    for (const auto& [model, row] : {std::pair{&whole, 1}, std::pair{&oneByOne, 0}}) {
        EXPECT_EQ(model->Text(row), line.line);
        EXPECT_EQ(model->Kind(row), line.kind);
        EXPECT_EQ(model->Amount(row), line.amount);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, StoredLineTest, testing::ValuesIn(kLines),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Written through the panel, a line's text is its kind's literal and the amount unchanged.
TEST(WrittenLine, KeepsItsPartsBesideItsText) {
    TapeModel model;
    model.BeginInput(1);
    model.Append(LineKind::kSubtract, "-3");
    model.Append(LineKind::kAdd, "");
    model.Append(LineKind::kSeparator, {});
    model.Append(LineKind::kGrandTotal, "1.5E+20");
    model.Append(LineKind::kEmpty, {});
    model.EndInput();
    const std::vector<std::string> texts{" -   -3", " +   ", " ---------------", " GT   1.5E+20",
                                         ""};
    const std::vector<std::string> amounts{"-3", "", "", "1.5E+20", ""};
    ASSERT_EQ(model.Size(), 5);
    for (engine::TapeIndex row = 0; row < model.Size(); ++row) {
        EXPECT_EQ(model.Text(row), texts[static_cast<std::size_t>(row)]);
        EXPECT_EQ(model.Amount(row), amounts[static_cast<std::size_t>(row)]);
        EXPECT_EQ(model.Kind(row), KindOfStoredLine(model.Text(row)));
    }
}

}  // namespace
}  // namespace tallivo::tape::test
