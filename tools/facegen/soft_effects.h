#pragma once

#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace facegen {

// A blurred, darkened copy of `shape` moved by `offset`, as cast by a light from above.
// `blur` and `offset` are in the painter's logical pixels, so the shadow scales with the face.
void PaintSoftShadow(QPainter& painter, const QPainterPath& shape, QPointF offset, qreal blur,
                     qreal opacity);

// Fine film grain over `area`, the speckle that makes plastic and glass look like real material.
// The same seed gives the same grain, so regenerated pictures only change where the art does.
void PaintGrain(QPainter& painter, const QPainterPath& area, qreal strength, unsigned seed);

}  // namespace facegen
