// Twips to face pixels: the window's places and the pixels the picture must keep plain.

#include <gtest/gtest.h>

#include <string>

#include "layout/face_geometry.h"
#include "tests/layout/print_rect.h"

namespace tallivo::layout::test {
namespace {

struct Rounding {
    const char* name;
    int twips;
    int pixels;
};

class TwipsToPixelsTest : public testing::TestWithParam<Rounding> {};

TEST_P(TwipsToPixelsTest, RoundsToTheNearestPixel) {
    EXPECT_EQ(TwipsToPixels(GetParam().twips), GetParam().pixels);
}

// The cases imply 15 twips to a pixel (4605 / 15 = 307). As 15 is odd, whole twips never land on
// an exact half: 7 / 15 is 0.47 and gives 0, 8 / 15 is 0.53 and gives 1.
INSTANTIATE_TEST_SUITE_P(
    Twips, TwipsToPixelsTest,
    testing::Values(Rounding{"WholePixel", 4605, 307}, Rounding{"TwoThirdsRoundUp", 5500, 367},
                    Rounding{"OneThirdRoundsDown", 5755, 384},
                    Rounding{"SevenTwipsAreUnderHalfAPixel", 7, 0},
                    Rounding{"EightTwipsAreOverHalfAPixel", 8, 1}, Rounding{"Zero", 0, 0}),
    [](const testing::TestParamInfo<Rounding>& tested) { return std::string(tested.param.name); });

TEST(ToPixelsTest, RoundsPlaceAndSizeEach) {
    // The MR key: its top lies at 366 2/3 pixels.
    EXPECT_EQ(ToPixels(Rect{5295, 5500, 495, 255}), (Rect{353, 367, 33, 17}));
}

TEST(CoveredPixelsTest, GrowsByAPixelWhereAnEdgeFallsBetweenPixels) {
    // Edges move outwards: the top at 366.67 goes down to 366 and the bottom at 5755 / 15 = 383.67
    // up to 384, so 18 pixels high.
    EXPECT_EQ(CoveredPixels(Rect{5295, 5500, 495, 255}), (Rect{353, 366, 33, 18}));
    EXPECT_EQ(CoveredPixels(Rect{4605, 5505, 495, 255}), (Rect{307, 367, 33, 17}));
}

TEST(RectTest, IntersectsOnlyWhenSharingAPixel) {
    const Rect a{10, 10, 5, 5};
    // Right and bottom edges are exclusive: `a` covers pixels 10 to 14, so a start at 14 shares
    // one pixel and a start at 15 none.
    EXPECT_TRUE(Intersects(a, Rect{14, 14, 5, 5}));
    EXPECT_FALSE(Intersects(a, Rect{15, 10, 5, 5})) << "side by side";
    EXPECT_FALSE(Intersects(a, Rect{10, 15, 5, 5})) << "one above the other";
}

TEST(RectTest, UnitedHoldsBoth) {
    EXPECT_EQ(United(Rect{90, 305, 14, 15}, Rect{146, 305, 14, 15}), (Rect{90, 305, 70, 15}));
    EXPECT_TRUE(Contains(Rect{90, 305, 70, 15}, Rect{146, 305, 14, 15}));
    // 146 + 15 = 161 passes the outer right edge at 160.
    EXPECT_FALSE(Contains(Rect{90, 305, 70, 15}, Rect{146, 305, 15, 15}));
}

}  // namespace
}  // namespace tallivo::layout::test
