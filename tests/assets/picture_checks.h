#pragma once

#include <QAnyStringView>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

namespace tallivo::assets::test {

QString AssetPath(QAnyStringView name);

// The mean colour of `area` of `image`.
QColor MeanColour(const QImage& image, const QRect& area);

// The sum of the red, green and blue differences: 0 for the same colour, 765 at most.
int ColourDistance(const QColor& a, const QColor& b);

// The share of the pixels in `area`, 0 to 1, that lie at least `distance` from `colour`.
double ShareAtLeast(const QImage& image, const QRect& area, const QColor& colour, int distance);

// The largest colourDistance between two neighbouring pixels in `area`: small on a smooth
// surface, however it is shaded, and large across the edge of anything drawn on it.
int LargestStep(const QImage& image, const QRect& area);

// A rectangle given in face pixels, in the pixels of the picture at `density`.
QRect AtDensity(const QRect& facePixels, int density);

}  // namespace tallivo::assets::test
