#include "icon_painter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace facegen {
namespace {

// The icon is drawn on a 256-unit square and scaled to each size.
constexpr qreal kUnits = 256;
constexpr qreal kPitch = 112;
constexpr qreal kCap = 96;

void PaintIconKey(QPainter& painter, const QRectF& cap, const QString& legend, bool withLegend) {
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
        QFont font(u"Liberation Sans"_s);
        font.setBold(true);
        font.setPixelSize(54);
        QPainterPath text;
        text.addText(0, 0, font, legend);
        painter.fillPath(text.translated(top.center() - text.boundingRect().center()),
                         QColor(24, 24, 24));
    }
}

// The 16-pixel icon, drawn pixel by pixel on a 16 x 16 grid: at that size the slanted keys
// blur into a checkerboard, so it shows the whole machine instead, a light calculator body
// with a dark display and keys, and the paper tape rising out of its printer slot.
QImage RenderSmallIcon(int size) {
    constexpr int kGrid = 16;
    QImage grid(kGrid, kGrid, QImage::Format_RGB32);
    grid.fill(Qt::black);
    QPainter painter(&grid);
    const auto fill = [&painter](int x, int y, int width, int height, int grey) {
        painter.fillRect(x, y, width, height, QColor(grey, grey, grey));
    };
    // The body, its corners cut off.
    fill(1, 5, 14, 11, 200);
    for (const QPoint corner : {QPoint(1, 5), QPoint(14, 5), QPoint(1, 15), QPoint(14, 15)}) {
        fill(corner.x(), corner.y(), 1, 1, 0);
    }
    // The tape, with two amounts printed on it, right-aligned as on the real tape.
    fill(5, 0, 6, 6, 250);
    fill(6, 1, 4, 1, 110);
    fill(7, 3, 3, 1, 110);
    // The printer slot the tape comes out of, and the display.
    fill(4, 6, 8, 1, 40);
    fill(3, 8, 10, 2, 50);
    // Two rows of three keys, and the tall + key on the right.
    for (const int row : {11, 13}) {
        for (const int column : {3, 6, 9}) {
            fill(column, row, 2, 1, 70);
        }
    }
    fill(12, 11, 1, 3, 70);
    painter.end();
    return grid.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_Grayscale8);
}

}  // namespace

QImage RenderIcon(int size) {
    if (size <= 16) {
        return RenderSmallIcon(size);
    }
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
    const QString legends = u"789456123"_s;
    for (int row = -1; row < 4; ++row) {
        for (int column = -1; column < 4; ++column) {
            const QRectF cap(column * kPitch, row * kPitch, kCap, kCap);
            const int index = row * 3 + column;
            const bool known = row >= 0 && row < 3 && column >= 0 && column < 3;
            PaintIconKey(painter, cap, known ? QString(legends[index]) : QString(),
                         withLegends && known);
        }
    }
    painter.end();
    return image.convertToFormat(QImage::Format_Grayscale8);
}

}  // namespace facegen
