// The control table as data: every control once, each key findable by its number, and the
// controls side by side inside the window.

#include <gtest/gtest.h>

#include <string>

#include "layout/control_table.h"
#include "tests/layout/print_rect.h"

namespace tallivo::layout::test {
namespace {

std::string Describe(const ControlRow& control) {
    return std::string(control.name) + "(" + std::to_string(control.index) + ")";
}

// Counts over the whole table because FindControl returns a single row, so a duplicate would not
// show there.
int CountOf(ControlKind kind, int index) {
    int count = 0;
    for (const ControlRow& control : ControlTable()) {
        count += control.kind == kind && control.index == index ? 1 : 0;
    }
    return count;
}

struct ControlArray {
    const char* name;
    ControlKind kind;
    int first;
    int last;  // -1 to -1 for a single control
};

class ControlArrayTest : public testing::TestWithParam<ControlArray> {};

TEST_P(ControlArrayTest, HasEachIndexOnce) {
    // A single control has first and last at -1, so the loop runs once, with index -1.
    for (int index = GetParam().first; index <= GetParam().last; ++index) {
        EXPECT_EQ(CountOf(GetParam().kind, index), 1) << "index " << index;
        const ControlRow* control = FindControl(GetParam().kind, index);
        ASSERT_NE(control, nullptr) << "index " << index;
        EXPECT_EQ(control->name, GetParam().name);
    }
    // The index after the last must find nothing: 28 for the keys, 0 for a single control. An
    // array that grew without this table being updated fails here.
    EXPECT_EQ(FindControl(GetParam().kind, GetParam().last + 1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ControlArrayTest,
    testing::Values(ControlArray{"lblKey", ControlKind::kKey, 0, 27},
                    ControlArray{"optDP", ControlKind::kDecimalOption, 0, 4},
                    ControlArray{"lblDP", ControlKind::kDecimalLabel, 0, 4},
                    ControlArray{"lblOut", ControlKind::kDisplay, -1, -1},
                    ControlArray{"lblOpr", ControlKind::kOperatorIndicator, -1, -1},
                    ControlArray{"lblMem", ControlKind::kMemoryIndicator, -1, -1},
                    ControlArray{"lstOut", ControlKind::kTape, -1, -1}),
    [](const testing::TestParamInfo<ControlArray>& tested) {
        return std::string(tested.param.name);
    });

TEST(ControlTableTest, HoldsTheFortyTwoControlsAndNothingElse) {
    // The sum of the arrays above: 28 keys, 5 options, 5 labels and 4 single controls. Those tests
    // look only for rows they know, so a row of another kind or with a stray index would show up
    // only in this total.
    EXPECT_EQ(ControlTable().size(), 42U);
}

// Face pixels worked out by hand from the keys' places in twips (15 to a pixel).
struct KeyPlace {
    const char* name;
    int key;
    Rect pixels;
};

class KeyTargetTest : public testing::TestWithParam<KeyPlace> {};

TEST_P(KeyTargetTest, IsWhereTheWindowPutsTheKey) {
    EXPECT_EQ(KeyTarget(GetParam().key), GetParam().pixels);
}

// Samples the keys that depart from the usual size or rounding, with key 0 as the ordinary one.
// The expected numbers are written out, not computed from the table, so a slip in the conversion
// from twips cannot cancel itself out.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTargetTest,
    testing::Values(KeyPlace{"Zero", 0, Rect{152, 503, 33, 28}},
                    KeyPlace{"ClearAllIsShort", 16, Rect{100, 376, 33, 16}},
                    KeyPlace{"AddIsTwoKeysHigh", 17, Rect{309, 468, 33, 64}},
                    // 5500 twips are 366 2/3 pixels: the nearest pixel, 367, not 366.
                    KeyPlace{"RecallMemoryRoundsToTheNearestPixel", 24, Rect{353, 367, 33, 17}},
                    KeyPlace{"ClearMemory", 25, Rect{307, 367, 33, 17}},
                    KeyPlace{"BackspaceIsNarrow", 27, Rect{358, 263, 13, 24}}),
    [](const testing::TestParamInfo<KeyPlace>& tested) { return std::string(tested.param.name); });

// Keys run from 0 to 27; these are the numbers just outside at either end.
TEST(ControlTableTest, KeyTargetIsNoneForANumberThatIsNoKey) {
    EXPECT_EQ(KeyTarget(-1), std::nullopt);
    EXPECT_EQ(KeyTarget(28), std::nullopt);
}

TEST(ControlTableTest, NoTwoControlsOverlap) {
    const auto table = ControlTable();
    for (std::size_t a = 0; a < table.size(); ++a) {
        // Starting at a + 1 compares each pair once and no control with itself, which would always
        // overlap. For 42 controls that makes 861 pairs.
        for (std::size_t b = a + 1; b < table.size(); ++b) {
            EXPECT_FALSE(Intersects(FacePixels(table[a]), FacePixels(table[b])))
                << Describe(table[a]) << " overlaps " << Describe(table[b]);
        }
    }
}

TEST(ControlTableTest, EveryControlLiesInTheClientArea) {
    for (const ControlRow& control : ControlTable()) {
        // Like the overlap test, this works on the pixel rectangles, so an error that comes only
        // from rounding twips to pixels is caught as well.
        EXPECT_TRUE(Contains(kClientArea, FacePixels(control))) << Describe(control);
    }
}

}  // namespace
}  // namespace tallivo::layout::test
