#include "picture_checks.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

namespace tallivo::assets::test {
namespace {

constexpr int kLauncherSizes[] = {16, 32, 48, 64, 128, 256};

QString LauncherIconFile(int size) {
    return AssetPath(QStringLiteral("icons/hicolor/%1x%1/apps/tallivo.png").arg(size));
}

// Opaque grey keys on black: every pixel grey and opaque, some near black, some light.
void ExpectKeysOnBlack(const QImage& icon) {
    int black = 0;
    int light = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb pixel = icon.pixel(x, y);
            ASSERT_EQ(qAlpha(pixel), 255) << "at " << x << ", " << y;
            ASSERT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel))
                << "not grey at " << x << ", " << y;
            black += qGray(pixel) < 24 ? 1 : 0;
            light += qGray(pixel) > 160 ? 1 : 0;
        }
    }
    const int pixels = icon.width() * icon.height();
    EXPECT_GE(black * 10, pixels) << "too little black background";
    EXPECT_GE(light * 5, pixels) << "too little lit key surface";
}

class LauncherIcon : public testing::TestWithParam<int> {};

TEST_P(LauncherIcon, IsAnOpaqueGreySquareOfItsSize) {
    const QImage icon(LauncherIconFile(GetParam()));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(GetParam(), GetParam()));
    ExpectKeysOnBlack(icon);
}

INSTANTIATE_TEST_SUITE_P(HicolorSizes, LauncherIcon, testing::ValuesIn(kLauncherSizes));

// At 16 pixels the slanted keys would blur into a checkerboard; that size shows the whole
// calculator instead: a paper tape standing up out of a solid body, on black.
TEST(LauncherIcon16, IsACalculatorWithItsTape) {
    const QImage icon = QImage(LauncherIconFile(16)).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_EQ(icon.size(), QSize(16, 16));
    const auto grey = [&icon](int x, int y) { return qGray(icon.pixel(x, y)); };
    for (const QPoint corner : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 15), QPoint(15, 15)}) {
        EXPECT_LT(grey(corner.x(), corner.y()), 24)
            << "corner " << corner.x() << ", " << corner.y();
    }
    // The tape: white paper at the top edge, with black on either side.
    for (int x = 5; x <= 10; ++x) {
        EXPECT_GT(grey(x, 0), 230) << "tape at " << x << ", 0";
    }
    EXPECT_LT(grey(4, 0), 24);
    EXPECT_LT(grey(11, 0), 24);
    // The body: a solid row across the machine under the keys, no black in it.
    for (int x = 1; x <= 14; ++x) {
        EXPECT_GT(grey(x, 14), 160) << "body at " << x << ", 14";
    }
}

TEST(WindowIcon, IcoLeadsWithThe32PixelIconIn256Colours) {
    QFile file(AssetPath("tallivo.ico"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    ASSERT_GE(ico.size(), 22);
    const auto* bytes = reinterpret_cast<const uchar*>(ico.constData());
    // The icon directory's first entry: width, height, then the bits per pixel at byte 6.
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 2), 1) << "resource type: icon";
    EXPECT_EQ(bytes[6], 32);
    EXPECT_EQ(bytes[7], 32);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 12), 8) << "bits per pixel";
    const quint32 offset = qFromLittleEndian<quint32>(bytes + 18);
    ASSERT_LE(offset + 16, quint32(ico.size()));
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + offset + 14), 8) << "bitmap bits per pixel";

    QImageReader reader(AssetPath("tallivo.ico"));
    const QImage icon = reader.read();
    ASSERT_FALSE(icon.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(icon.size(), QSize(32, 32));
    ExpectKeysOnBlack(icon);
    EXPECT_EQ(icon.convertToFormat(QImage::Format_Grayscale8),
              QImage(LauncherIconFile(32)).convertToFormat(QImage::Format_Grayscale8))
        << "the .ico and the 32-pixel launcher icon differ";
}

}  // namespace
}  // namespace tallivo::assets::test
