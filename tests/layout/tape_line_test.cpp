// Amounts fitted into a width: shrunk first, then shortened in the middle, never losing the
// sign, the leading digits or the exponent.

#include <gtest/gtest.h>

#include <string>

#include "layout/tape_line.h"
#include "tests/layout/ascii_text.h"

namespace tallivo::layout::test {
namespace {

// A font of fixed-width characters: 10 units each at the tape's size, one unit less for each
// smaller step.
double Measure(int step, std::u16string_view text) {
    return static_cast<double>(text.size()) * (10.0 - step);
}

struct FitCase {
    const char* name;
    const char* amount;
    double width;
    int step;
    const char* drawn;
};

class FitAmountTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitAmountTest, ShrinksThenElidesTheMiddle) {
    const FittedAmount fitted = FitAmount(Wide(GetParam().amount), GetParam().width, 3, Measure);
    EXPECT_EQ(fitted.step, GetParam().step);
    EXPECT_EQ(Narrow(fitted.text), GetParam().drawn);
    EXPECT_EQ(fitted.Elided(), std::string_view(GetParam().drawn).find("...") != std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, FitAmountTest,
    testing::Values(
        FitCase{"FitsAtFullSize", "1250.00", 100, 0, "1250.00"},
        FitCase{"FitsExactly", "1234567890", 100, 0, "1234567890"},
        FitCase{"FitsOneStepSmaller", "12345678.00", 100, 1, "12345678.00"},
        FitCase{"FitsAtTheSmallestSize", "123456789.000", 104, 2, "123456789.000"},
        FitCase{"ExponentKept", "1.23456789012346E+22", 100, 2, "1.23456...E+22"},
        FitCase{"SignAndExponentKept", "-1.23456789012346E+22", 100, 2, "-1.2345...E+22"},
        FitCase{"SmallExponentKept", "1.5E-300", 40, 2, "1...E-300"},
        FitCase{"DecimalsKept", "-999999999999999.99", 100, 2, "-9999999....99"},
        FitCase{"DecimalsTooLongToKeep", "0.1234567890123456789", 100, 2, "0.123456789..."},
        FitCase{"WholeNumberKeepsItsLead", "999999999999999", 80, 2, "999999999..."},
        FitCase{"TooNarrowForTheLeastForm", "-1.5E+300", 10, 2, "-1...E+300"},
        FitCase{"WordWithoutExponent", "Undefined", 40, 2, "Unde..."}),
    [](const testing::TestParamInfo<FitCase>& tested) { return std::string(tested.param.name); });

TEST(FitAmountTest, AskedForNoStepUsesTheTapeSize) {
    EXPECT_EQ(FitAmount(u"12", 100, 0, Measure).step, 0);
}

}  // namespace
}  // namespace tallivo::layout::test
