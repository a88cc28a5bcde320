// Tape lines laid out across the paper: the operation from the left margin, the amount against
// the right one, drawn smaller and then shortened as the room left by the operation requires,
// and in figures of one width whatever the font's own digits are.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "layout/paper_line.h"
#include "tests/layout/ascii_text.h"

namespace tallivo::layout::test {
namespace {

// A font of characters 10 units wide at the tape's size and one unit less for each smaller
// step; its own layout of a text kerns each pair by half a unit.  With uneven digits a "1" is
// 6 units wide and a "." 4 at the tape's size.
class FakeFont final : public PaperFont {
  public:
    explicit FakeFont(bool evenDigits) : evenDigits_(evenDigits) {}

    [[nodiscard]] double TextWidth(int step, std::u16string_view text) const override {
        double width = 0;
        for (const char16_t c : text) {
            width += CharWidth(step, c);
        }
        return text.empty() ? 0 : width - 0.5 * static_cast<double>(text.size() - 1);
    }
    [[nodiscard]] double CharWidth(int step, char16_t c) const override {
        double width = 10;
        if (!evenDigits_ && c == u'1') {
            width = 6;
        } else if (!evenDigits_ && c == u'.') {
            width = 4;
        }
        return width - step;
    }
    [[nodiscard]] double DigitCell(int step) const override { return 10.0 - step; }
    [[nodiscard]] bool EvenDigits(int /*step*/) const override { return evenDigits_; }

  private:
    bool evenDigits_;
};

// The parts the tape model keeps for a line the calculator wrote: its operation sign, and the
// amount after the spaces that follow it; none for the separator and the empty line.
std::optional<TapeLineParts> PartsOf(std::u16string_view line) {
    const std::size_t sign = line.find_first_not_of(u' ');
    const std::size_t signEnd = sign == std::u16string_view::npos ? sign : line.find(u' ', sign);
    if (signEnd == std::u16string_view::npos) {
        return std::nullopt;
    }
    const std::size_t amount = line.find_first_not_of(u' ', signEnd);
    return TapeLineParts{line.substr(0, signEnd), amount == std::u16string_view::npos
                                                      ? std::u16string_view()
                                                      : line.substr(amount)};
}

struct LineCase {
    const char* name;
    const char* line;
    int paperWidth;
    const char* operation;
    const char* amount;  // as drawn
    int step;
    double amountLeft;
    double amountWidth;
};

class PaperLayouterTest : public testing::TestWithParam<LineCase> {};

// With " +" the operation ends at 4 + 19.5 and a space more: the amount has the room from
// 33.5 to 3 units before the paper's edge.
TEST_P(PaperLayouterTest, PlacesOperationAndAmount) {
    const FakeFont font(true);
    const std::u16string line = Wide(GetParam().line);
    const PaperLine laid = PaperLayouter(font).LayOut(line, PartsOf(line), GetParam().paperWidth);
    EXPECT_EQ(Narrow(laid.operation), GetParam().operation);
    EXPECT_EQ(Narrow(laid.amount), GetParam().amount);
    EXPECT_EQ(laid.amountStep, GetParam().step);
    EXPECT_DOUBLE_EQ(laid.amountLeft, GetParam().amountLeft);
    EXPECT_DOUBLE_EQ(laid.amountWidth, GetParam().amountWidth);
    if (laid.amount.empty()) {
        EXPECT_TRUE(laid.amountPieces.empty());
    } else {
        ASSERT_EQ(laid.amountPieces.size(), 1U);
        EXPECT_EQ(laid.amountPieces[0].text, laid.amount);
        EXPECT_DOUBLE_EQ(laid.amountPieces[0].left, laid.amountLeft);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PaperLayouterTest,
    testing::Values(
        LineCase{"Fits", " +   1250.00", 200, " +", "1250.00", 0, 130, 67},
        LineCase{"FitsExactly", " +   1234567.00", 132, " +", "1234567.00", 0, 33.5, 95.5},
        LineCase{"LongerOperationLeavesLessRoom", " GT   1234567.00", 132, " GT", "1234567.00", 1,
                 43.5, 85.5},
        LineCase{"SmallestSize", " +   1234567.00", 100, " +", "1234567.00", 4, 41.5, 55.5},
        LineCase{"ShortenedAtTheSmallestSize", " +   123456789.00", 100, " +", "1234567....00", 4,
                 36, 61},
        LineCase{"LeastFormKeepsItsRightEndInView", " =   1.5E+300", 60, " =", "1...E+300", 4, 18,
                 39},
        LineCase{"EmptyEntryIsAllOperation", " +   ", 200, " +   ", "", 0, 197, 0},
        LineCase{"SeparatorAsItStands", " ----------", 200, " ----------", "", 0, 197, 0},
        LineCase{"EmptyLine", "", 200, "", "", 0, 197, 0}),
    [](const testing::TestParamInfo<LineCase>& tested) { return std::string(tested.param.name); });

// Uneven digits each stand centred in a cell as wide as the widest, so that decimal points
// stand in one column; other characters keep their own width.
TEST(PaperLayouterTest, UnevenDigitsTakeCellsOfOneWidth) {
    const FakeFont font(false);
    const PaperLayouter layouter(font);
    const std::u16string line = u" +   11.5";
    const PaperLine laid = layouter.LayOut(line, PartsOf(line), 200);
    EXPECT_EQ(laid.amount, u"11.5");
    EXPECT_DOUBLE_EQ(laid.amountWidth, 10 + 10 + 4 + 10);
    EXPECT_DOUBLE_EQ(laid.amountLeft, 197 - laid.amountWidth);
    const std::vector<std::pair<std::u16string, double>> expected{
        {u"1", 165}, {u"1", 175}, {u".", 183}, {u"5", 187}};
    ASSERT_EQ(laid.amountPieces.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(laid.amountPieces[i].text, expected[i].first);
        EXPECT_DOUBLE_EQ(laid.amountPieces[i].left, expected[i].second);
    }

    // Every amount ending in one decimal has its point in the same column.
    const std::u16string other = u" +   888.5";
    const PaperLine wider = layouter.LayOut(other, PartsOf(other), 200);
    EXPECT_DOUBLE_EQ(wider.amountPieces[3].left, laid.amountPieces[2].left);
}

TEST(PaperLayouterTest, FontStepsGoEvenlyDownToTheSmallestShare) {
    EXPECT_DOUBLE_EQ(AmountFontShare(0), 1.0);
    EXPECT_DOUBLE_EQ(AmountFontShare(kAmountFontSteps - 1), kSmallestAmountShare);
    for (int step = 1; step < kAmountFontSteps; ++step) {
        EXPECT_NEAR(AmountFontShare(step - 1) - AmountFontShare(step),
                    (1.0 - kSmallestAmountShare) / (kAmountFontSteps - 1), 1e-12);
    }
}

}  // namespace
}  // namespace tallivo::layout::test
