/*
 * Checks the four face pictures against the window's layout: their PNG format and size, the keys
 * under the click targets, the grey behind the option buttons and the plain places for the
 * window's own drawing. Rectangles come from face_places in face pixels and are scaled to the
 * density of the picture under test. A second suite moves one target on purpose and expects the
 * key check to report it, which shows that the check can fail.
 */
#include "face_places.h"
#include "key_check.h"
#include "layout/face_geometry.h"
#include "picture_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <QFile>
#include <QImage>
#include <QtEndian>

namespace tallivo::assets::test {
namespace {

struct FaceFile {
    const char* name;
    int density;
};

constexpr FaceFile kFaceFiles[] = {
    {"face.png", 1}, {"face@2x.png", 2}, {"face-pressed.png", 1}, {"face-pressed@2x.png", 2}};

void PrintTo(const FaceFile& file, std::ostream* out) {
    *out << file.name;
}

std::string PictureName(const FaceFile& file) {
    const bool pressed = std::string(file.name).find("pressed") != std::string::npos;
    return (pressed ? "PressedDensity" : "Density") + std::to_string(file.density);
}

// Shading changes a smooth surface by a few levels from one pixel to the next; the edge of a
// key or a printed line changes it by many.
constexpr int kSmoothStep = 9;

class FacePicture : public testing::TestWithParam<FaceFile> {
  protected:
    void SetUp() override {
        image_ = QImage(AssetPath(GetParam().name));
        // A fatal failure here keeps the test body from running on an empty image.
        ASSERT_FALSE(image_.isNull()) << GetParam().name;
    }

    QRect Scaled(const QRect& rect) const { return AtDensity(rect, GetParam().density); }

    QImage image_;
};

TEST_P(FacePicture, IsTwentyFourBitRgbAtItsDensity) {
    // The header is read from the file itself, as QImage may hold the pixels in another format
    // than the stored one.
    QFile file(AssetPath(GetParam().name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The PNG header chunk: width and height, then bit depth and colour type (2 is RGB).
    const QByteArray head = file.read(26);
    // 8 bytes of signature and 8 of chunk length and type put the width at 16 and the height at
    // 20, both big-endian; the two single bytes at 24 and 25 make 26.
    ASSERT_EQ(head.size(), 26);
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    EXPECT_EQ(qFromBigEndian<quint32>(bytes + 16),
              quint32(tallivo::layout::kFaceWidth * GetParam().density));
    EXPECT_EQ(qFromBigEndian<quint32>(bytes + 20),
              quint32(tallivo::layout::kFaceHeight * GetParam().density));
    EXPECT_EQ(bytes[24], 8) << "bits per channel";
    EXPECT_EQ(bytes[25], 2) << "colour type: RGB without alpha";
    EXPECT_FALSE(image_.hasAlphaChannel());
}

TEST_P(FacePicture, ShowsAKeyUnderEveryDrawnKeyTarget) {
    const std::vector<KeyTargetRect> targets = DrawnKeyTargets();
    // Guards the loop below, which would pass if the table gave no targets at all.
    ASSERT_EQ(targets.size(), 25U);
    for (const auto& [key, what] : TargetsOffTheirKeys(image_, GetParam().density, targets)) {
        ADD_FAILURE() << "the target of key " << key << " is off its key: " << what;
    }
}

TEST_P(FacePicture, FrameUnderTheOptionButtonsIsTheirBackgroundGrey) {
    const QColor grey = OptionButtonBackground();
    // Pins the table's own grey, so that table and picture cannot change together unnoticed.
    ASSERT_EQ(grey, QColor(64, 64, 64));
    const QRect square = Scaled(OptionButtonSquares());
    // bottom() and right() are the last pixels inside a QRect, hence the <= in both loops.
    for (int y = square.top(); y <= square.bottom(); ++y) {
        for (int x = square.left(); x <= square.right(); ++x) {
            ASSERT_EQ(image_.pixelColor(x, y), grey) << "at " << x << ", " << y;
        }
    }
}

TEST_P(FacePicture, LeavesThePlacesOfTheWindowsOwnDrawingPlain) {
    const std::vector<PlainArea> areas = PlainAreas();
    for (const auto& [what, rect] : areas) {
        EXPECT_LE(LargestStep(image_, Scaled(rect)), kSmoothStep) << what;
    }
    EXPECT_GE(MeanColour(image_, Scaled(areas[0].rect)).lightness(), 200)
        << "the decimal labels are black on the light body";
}

INSTANTIATE_TEST_SUITE_P(Densities, FacePicture, testing::ValuesIn(kFaceFiles),
                         [](const testing::TestParamInfo<FaceFile>& tested) {
                             return PictureName(tested.param);
                         });

// A key target moved in the control table, as a slip in the table moves it, while the picture
// stays as it was drawn.
struct MovedTarget {
    const char* name;
    int key;
    // In face pixels, applied before the scaling: at density 2 a move of 10 comes to 20 pixels of
    // the picture.
    QPoint by;
};

const MovedTarget kMovedTargets[] = {
    {"FiveTenPixelsRight", 5, {10, 0}}, {"PlusHalfAKeyLeft", 17, {-20, 0}},
    {"SevenHalfAKeyUp", 7, {0, -17}},   {"EqualsTenPixelsDown", 14, {0, 10}},
    {"ZeroBelowTheKeypad", 0, {0, 40}}, {"MemoryMinusUpIntoTheBlankFace", 23, {0, -30}},
    {"PrintOffItsKey", 26, {45, 0}},
};

void PrintTo(const MovedTarget& moved, std::ostream* out) {
    *out << "key " << moved.key << " by " << moved.by.x() << ", " << moved.by.y();
}

class MovedKeyTarget : public testing::TestWithParam<std::tuple<FaceFile, MovedTarget>> {};

TEST_P(MovedKeyTarget, FailsThePictureCheck) {
    const FaceFile& file = std::get<0>(GetParam());
    const MovedTarget& moved = std::get<1>(GetParam());
    const QImage image(AssetPath(file.name));
    ASSERT_FALSE(image.isNull()) << file.name;
    std::vector<KeyTargetRect> targets = DrawnKeyTargets();
    // Looked up by key number, since the list follows the order of the control table.
    const auto target = std::find_if(targets.begin(), targets.end(),
                                     [&](const KeyTargetRect& t) { return t.key == moved.key; });
    ASSERT_NE(target, targets.end());
    target->rect.translate(moved.by);

    const std::vector<KeyMismatch> mismatches = TargetsOffTheirKeys(image, file.density, targets);
    // None would mean that the check missed the move, more than one that it blames keys still in
    // place.
    ASSERT_EQ(mismatches.size(), 1U) << "only the moved target is off its key";
    EXPECT_EQ(mismatches.front().key, moved.key);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MovedKeyTarget,
    testing::Combine(testing::ValuesIn(kFaceFiles), testing::ValuesIn(kMovedTargets)),
    [](const testing::TestParamInfo<std::tuple<FaceFile, MovedTarget>>& tested) {
        // Both parts are needed for a unique name, such as FiveTenPixelsRightPressedDensity2: 7
        // moves on 4 pictures make 28 tests.
        return std::string(std::get<1>(tested.param).name) + PictureName(std::get<0>(tested.param));
    });

}  // namespace
}  // namespace tallivo::assets::test
