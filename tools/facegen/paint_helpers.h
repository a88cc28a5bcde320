#pragma once

#include <QFont>
#include <QGradientStop>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRectF>

#include <initializer_list>

using namespace Qt::StringLiterals;

// Small shorthands shared by the painters of the face.
namespace facegen {

inline QPainterPath Rounded(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A top-to-bottom gradient over `rect`, the way light from above shades most surfaces.
inline QLinearGradient Vertical(const QRectF& rect, std::initializer_list<QGradientStop> stops) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setStops(QGradientStops(stops));
    return gradient;
}

// The typeface of the printing on the machine.
inline QFont Sans(int pixelSize, bool bold, bool italic = false) {
    QFont font(u"Liberation Sans"_s);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

}  // namespace facegen
