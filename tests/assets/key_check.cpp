#include "key_check.h"

#include <sstream>

#include "picture_checks.h"

namespace tallivo::assets::test {
namespace {

// A pixel of a key differs from the face beside it by at least this colourDistance: grey caps
// on cream come to about 100, and the palest legend, light grey on a dark cap, to about 50.
// Only the antialiased rims of the light legends come closer, on under a tenth of the middle
// of a target; a key drawn half a key off leaves far more of it bare.
constexpr int kKeyContrast = 40;
constexpr double kKeyShare = 0.8;

// How far a target may stick out of its key.
constexpr int kSlack = 3;

// The colour of the bare face just left of a key target. The narrow gaps between keys lie
// partly in the keys' shadows, so this is the lightest spot up to 12 pixels out.
QColor FaceLeftOf(const QImage& face, int density, const QRect& target) {
    QColor lightest(Qt::black);
    for (int gap = 4; gap <= 12; ++gap) {
        const QRect spot(target.left() - gap - 3, target.center().y() - 1, 3, 3);
        const QColor colour = MeanColour(face, AtDensity(spot, density));
        if (colour.lightness() > lightest.lightness()) {
            lightest = colour;
        }
    }
    return lightest;
}

int BareFacePixels(const QImage& face, const QRect& area) {
    int bare = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            bare += IsBareFace(face.pixel(x, y)) ? 1 : 0;
        }
    }
    return bare;
}

}  // namespace

bool IsBareFace(QRgb pixel) {
    // The face is a warm cream, blue 84 to 96 and green 95 to 99 hundredths of red, and a
    // shadow darkens it without changing that.  The grey keys are neutral, the others blue,
    // yellow or near black, and so are their legends.
    const int red = qRed(pixel);
    const int green = qGreen(pixel);
    const int blue = qBlue(pixel);
    return red > 0 && 84 * red <= 100 * blue && 100 * blue <= 96 * red && 95 * red <= 100 * green &&
           100 * green <= 99 * red;
}

std::vector<KeyMismatch> TargetsOffTheirKeys(const QImage& face, int density,
                                             std::span<const KeyTargetRect> targets) {
    std::vector<KeyMismatch> mismatches;
    for (const auto& [key, target] : targets) {
        const QRect middle(target.topLeft() + QPoint(target.width() / 4, target.height() / 4),
                           target.size() / 2);
        const QColor faceColour = FaceLeftOf(face, density, target);
        const double keyShare =
            ShareAtLeast(face, AtDensity(middle, density), faceColour, kKeyContrast);
        const int bare = BareFacePixels(
            face, AtDensity(target.adjusted(kSlack, kSlack, -kSlack, -kSlack), density));
        if (keyShare < kKeyShare || bare > 0) {
            std::ostringstream what;
            what << keyShare << " of the middle differs from the face beside it ("
                 << faceColour.name().toStdString() << "), " << bare
                 << " pixels of bare face inside";
            mismatches.push_back({key, what.str()});
        }
    }
    return mismatches;
}

}  // namespace tallivo::assets::test
