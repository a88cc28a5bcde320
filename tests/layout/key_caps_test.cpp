// The drawn keys and the areas that change when a key goes down: every key has its area, the
// area holds the key's cap and target, and no two areas share a pixel, so the window can show
// one key down without touching its neighbours.

#include <gtest/gtest.h>

#include <string>

#include "engine/keys.h"
#include "layout/control_table.h"
#include "layout/key_caps.h"
#include "tests/layout/print_rect.h"

namespace tallivo::layout::test {
namespace {

class KeyPressAreaTest : public testing::TestWithParam<int> {};

TEST_P(KeyPressAreaTest, HoldsTheKeysTargetAndCap) {
    const int key = GetParam();
    const std::optional<Rect> area = KeyPressArea(key);
    const std::optional<Rect> target = KeyTarget(key);
    ASSERT_TRUE(area.has_value());
    ASSERT_TRUE(target.has_value());
    EXPECT_TRUE(Contains(*area, *target)) << testing::PrintToString(*area);
    if (const std::optional<FineRect> cap = KeyCap(key)) {
        EXPECT_LE(area->x, cap->x);
        EXPECT_LE(area->y, cap->y);
        EXPECT_GE(area->Right(), cap->Right());
        EXPECT_GE(area->Bottom(), cap->Bottom());
    }
}

TEST_P(KeyPressAreaTest, SharesNoPixelWithAnotherKeysArea) {
    const Rect area = KeyPressArea(GetParam()).value();
    for (int other = 0; other < engine::key::kCount; ++other) {
        if (other != GetParam()) {
            EXPECT_FALSE(Intersects(area, KeyPressArea(other).value())) << "key " << other;
        }
    }
}

TEST_P(KeyPressAreaTest, StaysOffTheDisplayTapeAndSelector) {
    const Rect area = KeyPressArea(GetParam()).value();
    for (const ControlRow& control : ControlTable()) {
        if (control.kind != ControlKind::kKey) {
            EXPECT_FALSE(Intersects(area, FacePixels(control)))
                << control.name << "(" << control.index << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyPressAreaTest, testing::Range(0, engine::key::kCount),
                         [](const testing::TestParamInfo<int>& tested) {
                             return "Key" + std::to_string(tested.param);
                         });

TEST(KeyCapTest, TheWindowDrawsTheCaptionedKeysItself) {
    for (const int key :
         {engine::key::kMemoryRecall, engine::key::kMemoryClear, engine::key::kBackspace}) {
        EXPECT_FALSE(KeyCap(key).has_value()) << "key " << key;
        EXPECT_EQ(KeyPressArea(key), KeyTarget(key)) << "key " << key;
    }
}

TEST(KeyCapTest, NoCapOrAreaForANumberThatIsNoKey) {
    for (const int number : {-1, engine::key::kCount, 100}) {
        EXPECT_FALSE(KeyCap(number).has_value());
        EXPECT_FALSE(KeyPressArea(number).has_value());
    }
}

}  // namespace
}  // namespace tallivo::layout::test
