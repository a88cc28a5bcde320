#include "picture_checks.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QtEndian>

namespace assets_test {
namespace {

struct FaceFile {
    const char* name;
    int density;
};

constexpr FaceFile kFaceFiles[] = {{"face.png", 1}, {"face@2x.png", 2}};
constexpr int kFaceWidth = 477;
constexpr int kFaceHeight = 595;

struct KeyTarget {
    int key;
    QRect rect;
};

// The click targets that the window lays over photographed keys, in face pixels.
const KeyTarget kPhotographedKeys[] = {
    {0, {152, 503, 33, 28}},  {1, {157, 469, 33, 28}},  {2, {202, 469, 33, 28}},
    {3, {247, 469, 33, 28}},  {4, {157, 433, 33, 28}},  {5, {201, 432, 33, 28}},
    {6, {247, 433, 33, 28}},  {7, {157, 399, 33, 28}},  {8, {203, 399, 33, 28}},
    {9, {246, 399, 33, 28}},  {10, {202, 505, 33, 28}}, {11, {248, 505, 33, 28}},
    {12, {95, 504, 33, 28}},  {13, {97, 468, 33, 28}},  {14, {96, 433, 33, 28}},
    {15, {99, 398, 33, 28}},  {16, {100, 376, 33, 16}}, {17, {309, 468, 33, 64}},
    {18, {307, 433, 33, 28}}, {19, {307, 398, 33, 28}}, {20, {355, 502, 33, 28}},
    {21, {354, 468, 33, 28}}, {22, {353, 432, 33, 28}}, {23, {353, 398, 33, 28}},
    {26, {102, 210, 38, 17}},
};

struct PlainArea {
    const char* what;
    QRect rect;
};

// Places where the window shows its own labels through a transparent background, or
// paints its own keys: a key, a line or a print there would show through or around them.
const PlainArea kPlainAreas[] = {
    {"body under the decimal labels", {94, 324, 62, 13}},
    {"face under the MC key", {307, 367, 33, 17}},
    {"face under the MR key", {353, 366, 33, 18}},
    {"bezel under the backspace label", {358, 263, 13, 24}},
    {"bezel under the memory indicator", {109, 266, 15, 20}},
};

// The window's option buttons have this background; the frame under them must match it.
const QRect kOptionButtonSquare(90, 305, 70, 15);
const QColor kOptionButtonGrey(64, 64, 64);

// A pixel of a key differs from the face beside it by at least this colourDistance: grey caps
// on cream come to about 100, and the palest legend, light grey on a dark cap, to about 50.
// Only the antialiased rims of the light legends come closer, on under a tenth of the middle
// of a target; a key drawn half a key off leaves far more of it bare.
constexpr int kKeyContrast = 40;
constexpr double kKeyShare = 0.8;

// Shading changes a smooth surface by a few levels from one pixel to the next; the edge of a
// key or a printed line changes it by many.
constexpr int kSmoothStep = 9;

class FacePicture : public testing::TestWithParam<FaceFile> {
  protected:
    void SetUp() override {
        image_ = QImage(assetPath(GetParam().name));
        ASSERT_FALSE(image_.isNull()) << GetParam().name;
    }

    QRect scaled(const QRect& rect) const { return atDensity(rect, GetParam().density); }

    // The colour of the bare face just left of a key target. The narrow gaps between keys lie
    // partly in the keys' shadows, so this is the lightest spot up to 12 pixels out.
    QColor faceLeftOf(const QRect& target) const {
        QColor lightest(Qt::black);
        for (int gap = 4; gap <= 12; ++gap) {
            const QRect spot(target.left() - gap - 3, target.center().y() - 1, 3, 3);
            const QColor colour = meanColour(image_, scaled(spot));
            if (colour.lightness() > lightest.lightness()) {
                lightest = colour;
            }
        }
        return lightest;
    }

    QImage image_;
};

TEST_P(FacePicture, IsTwentyFourBitRgbAtItsDensity) {
    QFile file(assetPath(GetParam().name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The PNG header chunk: width and height, then bit depth and colour type (2 is RGB).
    const QByteArray head = file.read(26);
    ASSERT_EQ(head.size(), 26);
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    EXPECT_EQ(qFromBigEndian<quint32>(bytes + 16), quint32(kFaceWidth * GetParam().density));
    EXPECT_EQ(qFromBigEndian<quint32>(bytes + 20), quint32(kFaceHeight * GetParam().density));
    EXPECT_EQ(bytes[24], 8) << "bits per channel";
    EXPECT_EQ(bytes[25], 2) << "colour type: RGB without alpha";
    EXPECT_FALSE(image_.hasAlphaChannel());
}

TEST_P(FacePicture, ShowsAKeyUnderEveryPhotographedKeyTarget) {
    for (const auto& [key, target] : kPhotographedKeys) {
        SCOPED_TRACE(testing::Message() << "key " << key);
        // The middle half of the target: a key drawn a few pixels off still covers all of it,
        // one drawn half a key off leaves bare face in it.
        const QRect middle(target.topLeft() + QPoint(target.width() / 4, target.height() / 4),
                           target.size() / 2);
        const QColor faceColour = faceLeftOf(target);
        EXPECT_GE(shareAtLeast(image_, scaled(middle), faceColour, kKeyContrast), kKeyShare)
            << "face beside the key " << faceColour.name().toStdString();
    }
}

TEST_P(FacePicture, FrameUnderTheOptionButtonsIsTheirBackgroundGrey) {
    const QRect square = scaled(kOptionButtonSquare);
    for (int y = square.top(); y <= square.bottom(); ++y) {
        for (int x = square.left(); x <= square.right(); ++x) {
            ASSERT_EQ(image_.pixelColor(x, y), kOptionButtonGrey) << "at " << x << ", " << y;
        }
    }
}

TEST_P(FacePicture, LeavesThePlacesOfTheWindowsOwnDrawingPlain) {
    for (const auto& [what, rect] : kPlainAreas) {
        EXPECT_LE(largestStep(image_, scaled(rect)), kSmoothStep) << what;
    }
    EXPECT_GE(meanColour(image_, scaled(kPlainAreas[0].rect)).lightness(), 200)
        << "the decimal labels are black on the light body";
}

INSTANTIATE_TEST_SUITE_P(Densities, FacePicture, testing::ValuesIn(kFaceFiles),
                         [](const testing::TestParamInfo<FaceFile>& info) {
                             return "Density" + std::to_string(info.param.density);
                         });

}  // namespace
}  // namespace assets_test
