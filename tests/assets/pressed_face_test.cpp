// The face with its keys down: the face itself outside the keys' press areas, and inside each
// a key that has sunk: the dark opening shows above its cap, its top face is darker and its
// shadow on the face below is smaller.

#include "face_places.h"
#include "layout/control_table.h"
#include "layout/key_caps.h"
#include "picture_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <QImage>

namespace tallivo::assets::test {
namespace {

struct PicturePair {
    const char* face;
    const char* pressed;
    int density;
};

void PrintTo(const PicturePair& pair, std::ostream* out) {
    *out << pair.pressed;
}

constexpr PicturePair kPairs[] = {{"face.png", "face-pressed.png", 1},
                                  {"face@2x.png", "face-pressed@2x.png", 2}};

// The opening in the keypad under a key is darker than every cap.
constexpr int kOpeningLightness = 60;

QRect PressArea(int key) {
    const tallivo::layout::Rect area = tallivo::layout::KeyPressArea(key).value();
    return {area.x, area.y, area.width, area.height};
}

// A band of the face `height` whole pixels tall from `top`, across the middle of the key's cap.
QRect Band(int key, double top, int height) {
    const tallivo::layout::FineRect cap = tallivo::layout::KeyCap(key).value();
    const int left = static_cast<int>(std::ceil(cap.x)) + 6;
    const int right = static_cast<int>(std::floor(cap.Right())) - 6;
    return {left, static_cast<int>(std::ceil(top)), right - left, height};
}

class PressedFace : public testing::TestWithParam<PicturePair> {
  protected:
    void SetUp() override {
        face_ = QImage(AssetPath(GetParam().face)).convertToFormat(QImage::Format_RGB32);
        pressed_ = QImage(AssetPath(GetParam().pressed)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(face_.isNull());
        ASSERT_FALSE(pressed_.isNull());
        ASSERT_EQ(pressed_.size(), face_.size());
    }

    [[nodiscard]] int Lightness(const QImage& image, const QRect& facePixels) const {
        return MeanColour(image, AtDensity(facePixels, GetParam().density)).lightness();
    }

    QImage face_;
    QImage pressed_;
};

TEST_P(PressedFace, IsTheFaceOutsideThePressAreas) {
    std::vector<QRect> areas;
    for (int key = 0; key < 28; ++key) {
        areas.push_back(AtDensity(PressArea(key), GetParam().density));
    }
    int differing = 0;
    for (int y = 0; y < face_.height(); ++y) {
        for (int x = 0; x < face_.width(); ++x) {
            const bool inArea = std::any_of(areas.begin(), areas.end(), [x, y](const QRect& area) {
                return area.contains(x, y);
            });
            differing += !inArea && face_.pixel(x, y) != pressed_.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_P(PressedFace, ShowsEveryDrawnKeySunkInItsArea) {
    for (const KeyTargetRect& target : DrawnKeyTargets()) {
        const int key = target.key;
        const tallivo::layout::FineRect cap = tallivo::layout::KeyCap(key).value();
        SCOPED_TRACE("key " + std::to_string(key));
        // The dark opening shows where the back of the cap stood.
        const int opening = Lightness(pressed_, Band(key, cap.y, 1));
        EXPECT_LE(opening, kOpeningLightness);
        EXPECT_LE(opening + 15, Lightness(face_, Band(key, cap.y, 1)));
        // The top face lies lower and in the shade.
        EXPECT_LE(Lightness(pressed_, target.rect) + 8, Lightness(face_, target.rect));
        // The shadow in front of the key is smaller, so the face there is lighter (only a
        // little under the Print key, where the display's frame covers most of its shadow).
        EXPECT_GE(Lightness(pressed_, Band(key, cap.Bottom(), 2)),
                  Lightness(face_, Band(key, cap.Bottom(), 2)) + 4);
    }
}

TEST_P(PressedFace, LeavesTheKeysTheWindowDrawsAsTheyAre) {
    for (const int key : {24, 25, 27}) {
        const QRect area = AtDensity(PressArea(key), GetParam().density);
        EXPECT_EQ(pressed_.copy(area), face_.copy(area)) << "key " << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Densities, PressedFace, testing::ValuesIn(kPairs),
                         [](const testing::TestParamInfo<PicturePair>& tested) {
                             return "Density" + std::to_string(tested.param.density);
                         });

}  // namespace
}  // namespace tallivo::assets::test
