// The colours that show a control's state stand out from what lies around them: a contrast
// of at least 3:1 for marks and focus indicators, 4.5:1 for text, by the relative luminance of
// sRGB colours.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "layout/control_table.h"

namespace tallivo::layout::test {
namespace {

// Takes the 8 bits that start at `shift` and turns them into linear light from 0 to 1. sRGB values
// are gamma-coded, so they must be made linear before they can be weighted and added. The curve is
// a straight line up to 0.04045 and a power above it.
double Channel(Rgb rgb, unsigned shift) {
    const double value = static_cast<double>((rgb >> shift) & 0xFFU) / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(Rgb rgb) {
    // Shifts 16, 8 and 0 pick red, green and blue. The weights add up to 1, so black gives 0 and
    // white gives 1.
    return 0.2126 * Channel(rgb, 16) + 0.7152 * Channel(rgb, 8) + 0.0722 * Channel(rgb, 0);
}

// The lighter colour goes on top, so the order of the arguments does not matter and the ratio is
// at least 1. Adding 0.05 keeps the divisor above zero for black: against white, 1.05 / 0.05 = 21.
double Contrast(Rgb a, Rgb b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ContrastTest, FollowsTheLuminanceFormula) {
    EXPECT_NEAR(Contrast(MakeRgb(0, 0, 0), MakeRgb(255, 255, 255)), 21.0, 1e-9);
    // Grey 118 has a luminance of about 0.181, and 1.05 / 0.231 is about 4.54, just over the limit
    // for text.
    EXPECT_NEAR(Contrast(MakeRgb(118, 118, 118), MakeRgb(255, 255, 255)), 4.54, 0.01);
    // The option buttons' dot and focus ring as the system style drew them.
    EXPECT_NEAR(Contrast(MakeRgb(0, 0, 0), MakeRgb(64, 64, 64)), 2.03, 0.01);
}

// The kind and index find one control; the two member pointers then choose which colours of its
// look are compared, so a new pair needs only a new row and no new test body.
struct ContrastCase {
    const char* name;
    ControlKind kind;
    int index;
    Rgb ControlLook::*first;
    Rgb ControlLook::*second;
    double least;
};

class LookContrastTest : public testing::TestWithParam<ContrastCase> {};

TEST_P(LookContrastTest, StandsOut) {
    const ControlRow* control = FindControl(GetParam().kind, GetParam().index);
    // A missing control must end the test here, because the next statement dereferences the
    // pointer.
    ASSERT_NE(control, nullptr);
    EXPECT_GE(Contrast(control->look.*GetParam().first, control->look.*GetParam().second),
              GetParam().least);
}

constexpr double kNonText = 3.0;
constexpr double kText = 4.5;

INSTANTIATE_TEST_SUITE_P(
    Looks, LookContrastTest,
    testing::Values(ContrastCase{"TapeFocusFrameOnPaper", ControlKind::kTape, -1,
                                 &ControlLook::focus, &ControlLook::background, kNonText},
                    ContrastCase{"TapeSelectionBarOnPaper", ControlKind::kTape, -1,
                                 &ControlLook::mark, &ControlLook::background, kNonText},
                    ContrastCase{"TapeSelectionBarOnTint", ControlKind::kTape, -1,
                                 &ControlLook::mark, &ControlLook::markGround, kNonText},
                    ContrastCase{"TapeTextOnPaper", ControlKind::kTape, -1,
                                 &ControlLook::foreground, &ControlLook::background, kText},
                    ContrastCase{"TapeTextOnSelectedLine", ControlKind::kTape, -1,
                                 &ControlLook::foreground, &ControlLook::markGround, kText},
                    ContrastCase{"OptionDotOnSquare", ControlKind::kDecimalOption, 2,
                                 &ControlLook::mark, &ControlLook::background, kNonText},
                    ContrastCase{"OptionDotInHole", ControlKind::kDecimalOption, 2,
                                 &ControlLook::mark, &ControlLook::markGround, kNonText},
                    ContrastCase{"OptionRimOnSquare", ControlKind::kDecimalOption, 2,
                                 &ControlLook::outline, &ControlLook::background, kNonText},
                    ContrastCase{"OptionFocusRingOnSquare", ControlKind::kDecimalOption, 2,
                                 &ControlLook::focus, &ControlLook::background, kNonText}),
    [](const testing::TestParamInfo<ContrastCase>& tested) {
        return std::string(tested.param.name);
    });

// The option cases above measure button 2 alone. Equal mark, focus and background colours carry
// its ratios for the dot and the focus ring on the square over to buttons 0 to 4.
TEST(LookContrastTest, EveryOptionButtonLooksAlike) {
    const ControlLook& first = FindControl(ControlKind::kDecimalOption, 0)->look;
    for (int index = 1; index <= 4; ++index) {
        const ControlLook& other = FindControl(ControlKind::kDecimalOption, index)->look;
        EXPECT_EQ(other.mark, first.mark) << index;
        EXPECT_EQ(other.focus, first.focus) << index;
        EXPECT_EQ(other.background, first.background) << index;
    }
}

}  // namespace
}  // namespace tallivo::layout::test
