/*
 * Draws the printer in fixed logical coordinates, back to front. PaintPaperRoll puts down the
 * holder's arms and then the roll; PaintPrinterCover lays the mechanism, the tinted cover and the
 * tape over one another. The tape rises over the roll, so the roll has to be painted first. Pen
 * and brush stay as the last step set them.
 */
#include "printer_painter.h"

#include "paint_helpers.h"
#include "soft_effects.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace facegen {
namespace {

// The pieces share the centre line x = 240 and overlap: the tape spans y 8 to 100, across the roll
// (22 to 78) and 5 past the cover's top edge at 95. Moving one means checking the others.
const QRectF kRoll(150, 22, 180, 56);
const QRectF kTape(168, 8, 144, 92);
const QRectF kCover(135, 95, 210, 110);

void PaintRollHolder(QPainter& painter) {
    // The arms span x 129 to 151 and 329 to 351. Each overlaps the roll, 150 to 330, by 1, so no
    // gap shows at its ends.
    for (const qreal left : {129.0, 329.0}) {
        const QRectF arm(left, 30, 22, 70);
        const QPainterPath armPath = Rounded(arm, 10);
        PaintSoftShadow(painter, armPath, QPointF(0, 2), 2, 0.35);
        QLinearGradient side(arm.topLeft(), arm.topRight());
        side.setColorAt(0, QColor(214, 209, 195));
        side.setColorAt(0.35, QColor(246, 243, 233));
        side.setColorAt(1, QColor(208, 202, 187));
        painter.fillPath(armPath, side);
        const QPointF hub = arm.center() + QPointF(0, -17);
        QRadialGradient cap(hub + QPointF(-1.2, -1.5), 6);
        cap.setColorAt(0, QColor(200, 200, 198));
        cap.setColorAt(1, QColor(120, 120, 118));
        painter.setPen(QPen(QColor(90, 90, 88), 0.8));
        painter.setBrush(cap);
        painter.drawEllipse(hub, 5, 5);
    }
}

void PaintRoll(QPainter& painter) {
    const QPainterPath roll = Rounded(kRoll, 4);
    // The roll is a cylinder lying across the machine: its shading runs top to bottom.
    painter.fillPath(roll, Vertical(kRoll, {{0, QColor(186, 186, 182)},
                                            {0.1, QColor(232, 232, 229)},
                                            {0.3, QColor(255, 255, 255)},
                                            {0.6, QColor(240, 240, 237)},
                                            {0.86, QColor(204, 204, 199)},
                                            {1, QColor(150, 150, 145)}}));
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.8));
    for (const qreal x : {kRoll.left() + 2.5, kRoll.right() - 2.5}) {
        painter.drawLine(QPointF(x, kRoll.top() + 3), QPointF(x, kRoll.bottom() - 3));
    }
}

// The tape leaves the printer through the top of the cover and rises over the roll.
void PaintTape(QPainter& painter) {
    QPainterPath tape;
    tape.moveTo(kTape.bottomLeft());
    tape.lineTo(kTape.left(), kTape.top() + 3);
    // An even number makes the torn edge start and end at the same height: i = 0 and i = 24 both
    // give y 11, odd steps give 8.5. The points lie 144 / 24 = 6 apart.
    const int teeth = 24;
    for (int i = 0; i <= teeth; ++i) {
        const qreal x = kTape.left() + kTape.width() * i / teeth;
        tape.lineTo(x, kTape.top() + (i % 2 == 0 ? 3 : 0.5));
    }
    tape.lineTo(kTape.bottomRight());
    tape.closeSubpath();
    PaintSoftShadow(painter, tape, QPointF(0, 1.5), 1.8, 0.35);
    QLinearGradient paper(kTape.topLeft(), kTape.topRight());
    paper.setColorAt(0, QColor(236, 236, 233));
    paper.setColorAt(0.2, QColor(252, 252, 250));
    paper.setColorAt(0.8, QColor(250, 250, 248));
    paper.setColorAt(1, QColor(230, 230, 226));
    painter.fillPath(tape, paper);
}

void PaintMechanism(QPainter& painter) {
    // The cover sits in a recess of the body, like the display frame.
    const QRectF recess = kCover.adjusted(-3.2, -3.2, 3.2, 3.0);
    painter.fillPath(Rounded(recess, 12), Vertical(recess, {{0, QColor(156, 150, 136)},
                                                            {0.5, QColor(214, 209, 196)},
                                                            {1, QColor(254, 252, 246)}}));
    // The well reaches 1.5 past the cover, which leaves 1.7 of the recess showing at the top and
    // sides and 1.5 at the bottom.
    const QPainterPath well = Rounded(kCover.adjusted(-1.5, -1.5, 1.5, 1.5), 11);
    painter.fillPath(well, QColor(34, 34, 36));

    // The mechanism seen through the cover: the tape running down to the platen and head.
    painter.fillRect(QRectF(kTape.left(), kCover.top(), kTape.width(), 84),
                     Vertical(kCover, {{0, QColor(235, 235, 232)}, {1, QColor(200, 200, 196)}}));
    // The platen starts at y 176 and the tape strip ends at 95 + 84 = 179, so painting the platen
    // afterwards hides the strip's cut end.
    const QRectF platen(kCover.left() + 8, 176, kCover.width() - 16, 11);
    painter.fillPath(Rounded(platen, 5), Vertical(platen, {{0, QColor(70, 70, 72)},
                                                           {0.4, QColor(22, 22, 24)},
                                                           {1, QColor(10, 10, 12)}}));
    const QRectF head(kCover.left() + 14, 188, kCover.width() - 28, 8);
    painter.fillRect(head, Vertical(head, {{0, QColor(190, 192, 196)},
                                           {0.5, QColor(120, 122, 126)},
                                           {1, QColor(70, 72, 76)}}));
}

void PaintSmokedCover(QPainter& painter) {
    // The smoked cover: tinted, with a broad reflection of the light above and a bright rim.
    const QPainterPath cover = Rounded(kCover, 10);
    // Alpha 200 of 255 lets about a fifth of the mechanism's light through.
    painter.fillPath(cover, QColor(48, 50, 56, 200));
    painter.fillPath(cover, Vertical(kCover, {{0, QColor(255, 255, 255, 70)},
                                              {0.28, QColor(255, 255, 255, 22)},
                                              {0.34, QColor(255, 255, 255, 4)},
                                              {1, QColor(255, 255, 255, 12)}}));
    QLinearGradient streak(kCover.topLeft(), kCover.bottomRight());
    // Two slanting bands of light: the clear stops at 0.33 and 0.40 keep the gap between them free
    // of haze.
    streak.setColorAt(0.18, QColor(255, 255, 255, 0));
    streak.setColorAt(0.26, QColor(255, 255, 255, 48));
    streak.setColorAt(0.33, QColor(255, 255, 255, 0));
    streak.setColorAt(0.40, QColor(255, 255, 255, 0));
    streak.setColorAt(0.43, QColor(255, 255, 255, 26));
    streak.setColorAt(0.46, QColor(255, 255, 255, 0));
    painter.fillPath(cover, streak);
    PaintGrain(painter, cover, 0.035, 7);
    // drawPath fills with the current brush as well as stroking; a brush left from earlier
    // painting would cover the glass.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 150), 1.0));
    painter.drawPath(Rounded(kCover.adjusted(1, 1, -1, -1), 9));
    painter.setPen(QPen(QColor(10, 10, 12, 200), 1.0));
    painter.drawPath(cover);

    // The slot through which the printed tape leaves the cover.
    const QRectF slot(kTape.left() - 6, kCover.top() + 1.8, kTape.width() + 12, 3.2);
    painter.fillPath(Rounded(slot, 1.6), QColor(16, 16, 18));
}

}  // namespace

void PaintPaperRoll(QPainter& painter) {
    PaintRollHolder(painter);
    PaintRoll(painter);
}

void PaintPrinterCover(QPainter& painter) {
    PaintMechanism(painter);
    PaintSmokedCover(painter);
    // The tape goes last so that it lies over the slot. Both end at y 100, the slot as 96.8 + 3.2,
    // so the paper seems to come out of it.
    PaintTape(painter);
}

}  // namespace facegen
