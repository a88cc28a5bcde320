#include "display_painter.h"

#include "face_layout.h"
#include "paint_helpers.h"
#include "soft_effects.h"

#include <QLinearGradient>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace facegen {
namespace {

// The window lays its option buttons on this colour, so the frame under them must match it.
const QColor kFrameGrey(64, 64, 64);

const QRectF kFrame(87, 231, 308, 91);
const QRectF kBezel(101, 242, 280, 58);
const QRectF kGlass(132, 258, 217, 38);

void PaintFrame(QPainter& painter) {
    // The frame sits in a recess of the body: shaded at its upper rim, lit at its lower one.
    const QRectF recess = kFrame.adjusted(-1.6, -1.6, 1.6, 1.4);
    painter.fillPath(Rounded(recess, 5), Vertical(recess, {{0, QColor(150, 144, 130)},
                                                           {0.5, QColor(200, 195, 182)},
                                                           {1, QColor(252, 250, 244)}}));
    const QPainterPath frame = Rounded(kFrame, 4);
    painter.fillPath(frame, kFrameGrey);
    const QRectF frameTop(kFrame.left(), kFrame.top(), kFrame.width(), 12);
    painter.fillPath(
        frame.intersected(Rounded(frameTop, 0)),
        Vertical(frameTop, {{0, QColor(255, 255, 255, 28)}, {1, QColor(255, 255, 255, 0)}}));

    painter.setPen(QColor(196, 196, 192));
    painter.setFont(Sans(8, true));
    painter.drawText(QRectF(166, 305, 80, 15), Qt::AlignLeft | Qt::AlignVCenter, u"DECIMAL"_s);
}

void PaintBezel(QPainter& painter) {
    // The bezel stands proud of the frame; its shadow stops short of the option buttons.
    const QPainterPath bezel = Rounded(kBezel, 4);
    painter.save();
    painter.setClipRect(QRectF(0, 0, kFaceWidth, kBezel.bottom() + 4));
    PaintSoftShadow(painter, bezel, QPointF(0, 1.4), 1.2, 0.7);
    painter.restore();
    painter.fillPath(bezel, Vertical(kBezel, {{0, QColor(226, 224, 217)},
                                              {0.5, QColor(212, 210, 203)},
                                              {1, QColor(192, 190, 183)}}));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 190), 0.9));
    painter.drawLine(kBezel.topLeft() + QPointF(3, 0.6), kBezel.topRight() + QPointF(-3, 0.6));
    painter.setPen(QPen(QColor(0, 0, 0, 90), 0.8));
    painter.drawPath(bezel);
}

void PaintGlass(QPainter& painter) {
    // The glass lies below the bezel's surface, behind a bevelled opening.
    const QRectF opening = kGlass.adjusted(-2, -2, 2, 2);
    painter.fillPath(Rounded(opening, 3),
                     Vertical(opening, {{0, QColor(112, 110, 104)}, {1, QColor(240, 238, 232)}}));
    const QPainterPath glass = Rounded(kGlass, 2);
    painter.fillPath(glass, Vertical(kGlass, {{0, QColor(142, 154, 138)},
                                              {0.25, QColor(160, 172, 155)},
                                              {1, QColor(170, 182, 164)}}));
    painter.fillPath(glass,
                     Vertical(kGlass, {{0, QColor(0, 0, 0, 80)}, {0.16, QColor(0, 0, 0, 0)}}));
    QLinearGradient reflection(kGlass.topLeft(), kGlass.bottomRight());
    reflection.setColorAt(0.0, QColor(255, 255, 255, 0));
    reflection.setColorAt(0.22, QColor(255, 255, 255, 34));
    reflection.setColorAt(0.38, QColor(255, 255, 255, 0));
    painter.fillPath(glass, reflection);
    PaintGrain(painter, glass, 0.015, 11);
}

}  // namespace

void PaintDisplay(QPainter& painter) {
    PaintFrame(painter);
    PaintBezel(painter);
    PaintGlass(painter);
}

}  // namespace facegen
