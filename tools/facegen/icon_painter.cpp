#include "icon_painter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace facegen {
namespace {

// The icon is drawn on a 256-unit square and scaled to each size.
constexpr qreal kUnits = 256;
constexpr qreal kPitch = 112;
constexpr qreal kCap = 96;

void paintIconKey(QPainter& painter, const QRectF& cap, const QString& legend, bool withLegend) {
    QPainterPath skirt;
    skirt.addRoundedRect(cap, 15, 15);
    QLinearGradient side(cap.topLeft(), cap.bottomLeft());
    side.setColorAt(0, QColor(120, 120, 120));
    side.setColorAt(1, QColor(40, 40, 40));
    painter.fillPath(skirt, side);

    const QRectF top = cap.adjusted(8, 5, -8, -19);
    QPainterPath face;
    face.addRoundedRect(top, 12, 12);
    QLinearGradient light(top.topLeft(), top.bottomLeft());
    light.setColorAt(0, QColor(236, 236, 236));
    light.setColorAt(1, QColor(170, 170, 170));
    painter.fillPath(face, light);

    if (withLegend) {
        QFont font("Liberation Sans");
        font.setBold(true);
        font.setPixelSize(54);
        QPainterPath text;
        text.addText(0, 0, font, legend);
        painter.fillPath(text.translated(top.center() - text.boundingRect().center()),
                         QColor(24, 24, 24));
    }
}

}  // namespace

QImage renderIcon(int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / kUnits, size / kUnits);
    // Seen close up and from the side, the keys run off the edges at a slant.
    painter.translate(kUnits / 2, kUnits / 2);
    painter.rotate(-24);
    painter.shear(0.18, 0);
    painter.translate(-1.5 * kPitch, -1.5 * kPitch);

    // Small icons keep only the shapes; a legend a few pixels high is just noise.
    const bool withLegends = size >= 32;
    const QString legends = "789456123";
    for (int row = -1; row < 4; ++row) {
        for (int column = -1; column < 4; ++column) {
            const QRectF cap(column * kPitch, row * kPitch, kCap, kCap);
            const int index = row * 3 + column;
            const bool known = row >= 0 && row < 3 && column >= 0 && column < 3;
            paintIconKey(painter, cap, known ? QString(legends[index]) : QString(),
                         withLegends && known);
        }
    }
    painter.end();
    return image.convertToFormat(QImage::Format_Grayscale8);
}

}  // namespace facegen
