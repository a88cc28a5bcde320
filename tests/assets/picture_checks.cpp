/*
 * Measures areas of a picture so that tests can judge it by colour: the mean, the share of pixels
 * far from a colour, and the largest step between neighbours. The last two rest on the same colour
 * distance. Areas are in picture pixels and must lie inside the image, so a rectangle in face
 * pixels goes through the density scaling first.
 */
#include "picture_checks.h"

#include <algorithm>
#include <cstdlib>

namespace tallivo::assets::test {

QString AssetPath(QAnyStringView name) {
    return QString::fromUtf8(TALLIVO_ASSETS_DIR) + u'/' + name.toString();
}

QColor MeanColour(const QImage& image, const QRect& area) {
    long red = 0;
    long green = 0;
    long blue = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
        }
    }
    // An empty area adds nothing up, and the floor of 1 makes it black instead of dividing by
    // zero.
    const long count = std::max<long>(1, static_cast<long>(area.width()) * area.height());
    return QColor(static_cast<int>(red / count), static_cast<int>(green / count),
                  static_cast<int>(blue / count));
}

int ColourDistance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

double ShareAtLeast(const QImage& image, const QRect& area, const QColor& colour, int distance) {
    int far = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            far += ColourDistance(image.pixelColor(x, y), colour) >= distance ? 1 : 0;
        }
    }
    return static_cast<double>(far) / std::max(1, area.width() * area.height());
}

int LargestStep(const QImage& image, const QRect& area) {
    int largest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor here = image.pixelColor(x, y);
            // Looking only right and down meets each neighbouring pair once, and the bounds keep
            // the reads inside the area.
            if (x < area.right()) {
                largest = std::max(largest, ColourDistance(here, image.pixelColor(x + 1, y)));
            }
            if (y < area.bottom()) {
                largest = std::max(largest, ColourDistance(here, image.pixelColor(x, y + 1)));
            }
        }
    }
    return largest;
}

QRect AtDensity(const QRect& facePixels, int density) {
    // The size scales, not the far corner: columns 3 to 12 at density 2 become 6 to 25, where 12 *
    // 2 would stop at 24.
    return QRect(facePixels.topLeft() * density, facePixels.size() * density);
}

}  // namespace tallivo::assets::test
