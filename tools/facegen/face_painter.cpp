#include "face_painter.h"

#include "face_layout.h"
#include "key_painter.h"
#include "soft_effects.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace facegen {
namespace {

// The window lays its option buttons on this colour, so the frame under them must match it.
const QColor kFrameGrey(64, 64, 64);

const QRectF kBody(72, 84, 334, 476);
const QRectF kRoll(150, 22, 180, 56);
const QRectF kTape(168, 8, 144, 92);
const QRectF kCover(135, 95, 210, 110);
const QRectF kFrame(87, 231, 308, 91);
const QRectF kBezel(101, 242, 280, 58);
const QRectF kGlass(132, 258, 217, 38);
const QRectF kKeypad(86, 359, 312, 186);

QPainterPath rounded(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QLinearGradient vertical(const QRectF& rect, std::initializer_list<QGradientStop> stops) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setStops(QGradientStops(stops));
    return gradient;
}

QFont sans(int pixelSize, bool bold, bool italic = false) {
    QFont font("Liberation Sans");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void paintMachineShadow(QPainter& painter) {
    const QPainterPath footprint = rounded(kBody.adjusted(6, 200, -6, 0), 20);
    paintSoftShadow(painter, footprint, QPointF(0, 10), 9, 0.38);
    paintSoftShadow(painter, rounded(kBody.adjusted(2, 300, -2, 0), 16), QPointF(0, 2.5), 2.2,
                    0.55);
}

void paintRollHolder(QPainter& painter) {
    for (const qreal left : {129.0, 329.0}) {
        const QRectF arm(left, 30, 22, 70);
        const QPainterPath armPath = rounded(arm, 10);
        paintSoftShadow(painter, armPath, QPointF(0, 2), 2, 0.35);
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

void paintRoll(QPainter& painter) {
    const QPainterPath roll = rounded(kRoll, 4);
    // The roll is a cylinder lying across the machine: its shading runs top to bottom.
    painter.fillPath(roll, vertical(kRoll, {{0, QColor(186, 186, 182)},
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
void paintTape(QPainter& painter) {
    QPainterPath tape;
    tape.moveTo(kTape.bottomLeft());
    tape.lineTo(kTape.left(), kTape.top() + 3);
    const int teeth = 24;
    for (int i = 0; i <= teeth; ++i) {
        const qreal x = kTape.left() + kTape.width() * i / teeth;
        tape.lineTo(x, kTape.top() + (i % 2 == 0 ? 3 : 0.5));
    }
    tape.lineTo(kTape.bottomRight());
    tape.closeSubpath();
    paintSoftShadow(painter, tape, QPointF(0, 1.5), 1.8, 0.35);
    QLinearGradient paper(kTape.topLeft(), kTape.topRight());
    paper.setColorAt(0, QColor(236, 236, 233));
    paper.setColorAt(0.2, QColor(252, 252, 250));
    paper.setColorAt(0.8, QColor(250, 250, 248));
    paper.setColorAt(1, QColor(230, 230, 226));
    painter.fillPath(tape, paper);
}

void paintBody(QPainter& painter) {
    const QPainterPath body = rounded(kBody, 16);
    painter.fillPath(body, vertical(kBody, {{0, QColor(250, 247, 238)},
                                            {0.05, QColor(244, 240, 228)},
                                            {0.6, QColor(239, 234, 220)},
                                            {0.955, QColor(231, 225, 210)},
                                            {0.965, QColor(214, 207, 190)},
                                            {1, QColor(184, 177, 160)}}));
    // The rounded flanks turn away from the camera and the light.
    QLinearGradient flanks(kBody.topLeft(), kBody.topRight());
    flanks.setColorAt(0, QColor(60, 50, 30, 60));
    flanks.setColorAt(0.04, QColor(60, 50, 30, 0));
    flanks.setColorAt(0.96, QColor(60, 50, 30, 0));
    flanks.setColorAt(1, QColor(60, 50, 30, 70));
    painter.fillPath(body, flanks);
    // The light above falls off towards the front corners of the machine.
    QRadialGradient falloff(QPointF(kBody.center().x(), kBody.top() + 40), kBody.height() * 1.05);
    falloff.setColorAt(0, QColor(60, 50, 30, 0));
    falloff.setColorAt(0.55, QColor(60, 50, 30, 0));
    falloff.setColorAt(1, QColor(60, 50, 30, 38));
    painter.fillPath(body, falloff);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(rounded(kBody.adjusted(1, 1, -1, -1), 15));
    painter.setPen(QPen(QColor(120, 110, 90, 110), 0.8));
    painter.drawPath(body);
}

void paintVents(QPainter& painter) {
    for (const qreal left : {84.0, 356.0}) {
        for (int i = 0; i < 7; ++i) {
            const QRectF slot(left, 116 + 11 * i, 40, 3.2);
            painter.fillPath(rounded(slot.translated(0, 1.1), 1.6), QColor(255, 255, 255, 170));
            painter.fillPath(rounded(slot, 1.6), vertical(slot, {{0, QColor(120, 114, 102)},
                                                                 {1, QColor(186, 180, 166)}}));
        }
    }
}

void paintPrinter(QPainter& painter) {
    // The cover sits in a recess of the body, like the display frame.
    const QRectF recess = kCover.adjusted(-3.2, -3.2, 3.2, 3.0);
    painter.fillPath(rounded(recess, 12), vertical(recess, {{0, QColor(156, 150, 136)},
                                                            {0.5, QColor(214, 209, 196)},
                                                            {1, QColor(254, 252, 246)}}));
    const QPainterPath well = rounded(kCover.adjusted(-1.5, -1.5, 1.5, 1.5), 11);
    painter.fillPath(well, QColor(34, 34, 36));

    // The mechanism seen through the cover: the tape running down to the platen and head.
    painter.fillRect(QRectF(kTape.left(), kCover.top(), kTape.width(), 84),
                     vertical(kCover, {{0, QColor(235, 235, 232)}, {1, QColor(200, 200, 196)}}));
    const QRectF platen(kCover.left() + 8, 176, kCover.width() - 16, 11);
    painter.fillPath(rounded(platen, 5), vertical(platen, {{0, QColor(70, 70, 72)},
                                                           {0.4, QColor(22, 22, 24)},
                                                           {1, QColor(10, 10, 12)}}));
    const QRectF head(kCover.left() + 14, 188, kCover.width() - 28, 8);
    painter.fillRect(head, vertical(head, {{0, QColor(190, 192, 196)},
                                           {0.5, QColor(120, 122, 126)},
                                           {1, QColor(70, 72, 76)}}));

    // The smoked cover: tinted, with a broad reflection of the light above and a bright rim.
    const QPainterPath cover = rounded(kCover, 10);
    painter.fillPath(cover, QColor(48, 50, 56, 200));
    painter.fillPath(cover, vertical(kCover, {{0, QColor(255, 255, 255, 70)},
                                              {0.28, QColor(255, 255, 255, 22)},
                                              {0.34, QColor(255, 255, 255, 4)},
                                              {1, QColor(255, 255, 255, 12)}}));
    QLinearGradient streak(kCover.topLeft(), kCover.bottomRight());
    streak.setColorAt(0.18, QColor(255, 255, 255, 0));
    streak.setColorAt(0.26, QColor(255, 255, 255, 48));
    streak.setColorAt(0.33, QColor(255, 255, 255, 0));
    streak.setColorAt(0.40, QColor(255, 255, 255, 0));
    streak.setColorAt(0.43, QColor(255, 255, 255, 26));
    streak.setColorAt(0.46, QColor(255, 255, 255, 0));
    painter.fillPath(cover, streak);
    paintGrain(painter, cover, 0.035, 7);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 150), 1.0));
    painter.drawPath(rounded(kCover.adjusted(1, 1, -1, -1), 9));
    painter.setPen(QPen(QColor(10, 10, 12, 200), 1.0));
    painter.drawPath(cover);

    // The slot through which the printed tape leaves the cover.
    const QRectF slot(kTape.left() - 6, kCover.top() + 1.8, kTape.width() + 12, 3.2);
    painter.fillPath(rounded(slot, 1.6), QColor(16, 16, 18));
}

void paintDisplay(QPainter& painter) {
    // The frame sits in a recess of the body: shaded at its upper rim, lit at its lower one.
    const QRectF recess = kFrame.adjusted(-1.6, -1.6, 1.6, 1.4);
    painter.fillPath(rounded(recess, 5), vertical(recess, {{0, QColor(150, 144, 130)},
                                                           {0.5, QColor(200, 195, 182)},
                                                           {1, QColor(252, 250, 244)}}));
    const QPainterPath frame = rounded(kFrame, 4);
    painter.fillPath(frame, kFrameGrey);
    const QRectF frameTop(kFrame.left(), kFrame.top(), kFrame.width(), 12);
    painter.fillPath(
        frame.intersected(rounded(frameTop, 0)),
        vertical(frameTop, {{0, QColor(255, 255, 255, 28)}, {1, QColor(255, 255, 255, 0)}}));

    // The bezel stands proud of the frame; its shadow stops short of the option buttons.
    const QPainterPath bezel = rounded(kBezel, 4);
    painter.save();
    painter.setClipRect(QRectF(0, 0, kFaceWidth, kBezel.bottom() + 4));
    paintSoftShadow(painter, bezel, QPointF(0, 1.4), 1.2, 0.7);
    painter.restore();
    painter.fillPath(bezel, vertical(kBezel, {{0, QColor(226, 224, 217)},
                                              {0.5, QColor(212, 210, 203)},
                                              {1, QColor(192, 190, 183)}}));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 190), 0.9));
    painter.drawLine(kBezel.topLeft() + QPointF(3, 0.6), kBezel.topRight() + QPointF(-3, 0.6));
    painter.setPen(QPen(QColor(0, 0, 0, 90), 0.8));
    painter.drawPath(bezel);

    // The glass lies below the bezel's surface, behind a bevelled opening.
    const QRectF opening = kGlass.adjusted(-2, -2, 2, 2);
    painter.fillPath(rounded(opening, 3),
                     vertical(opening, {{0, QColor(112, 110, 104)}, {1, QColor(240, 238, 232)}}));
    const QPainterPath glass = rounded(kGlass, 2);
    painter.fillPath(glass, vertical(kGlass, {{0, QColor(142, 154, 138)},
                                              {0.25, QColor(160, 172, 155)},
                                              {1, QColor(170, 182, 164)}}));
    painter.fillPath(glass,
                     vertical(kGlass, {{0, QColor(0, 0, 0, 80)}, {0.16, QColor(0, 0, 0, 0)}}));
    QLinearGradient reflection(kGlass.topLeft(), kGlass.bottomRight());
    reflection.setColorAt(0.0, QColor(255, 255, 255, 0));
    reflection.setColorAt(0.22, QColor(255, 255, 255, 34));
    reflection.setColorAt(0.38, QColor(255, 255, 255, 0));
    painter.fillPath(glass, reflection);
    paintGrain(painter, glass, 0.015, 11);

    painter.setPen(QColor(196, 196, 192));
    painter.setFont(sans(8, true));
    painter.drawText(QRectF(166, 305, 80, 15), Qt::AlignLeft | Qt::AlignVCenter, "DECIMAL");
}

void paintMarkings(QPainter& painter) {
    painter.setPen(QColor(96, 94, 92));
    painter.setFont(sans(17, true, true));
    painter.drawText(QRectF(250, 207, 142, 22), Qt::AlignRight | Qt::AlignVCenter, "Tallivo");
    painter.setPen(QColor(140, 136, 128));
    painter.setFont(sans(8, true));
    painter.drawText(QRectF(250, 336, 142, 14), Qt::AlignRight | Qt::AlignVCenter,
                     "TV-12D  PRINTING CALCULATOR");
}

void paintKeypad(QPainter& painter) {
    // A shallow well for the keys: the light reaches its lower rim and not its upper one.
    const QPainterPath plate = rounded(kKeypad, 8);
    painter.fillPath(rounded(kKeypad.adjusted(-1, -1, 1, 1.2), 9),
                     vertical(kKeypad, {{0, QColor(190, 184, 168)}, {1, QColor(255, 253, 247)}}));
    painter.fillPath(plate,
                     vertical(kKeypad, {{0, QColor(232, 227, 212)}, {1, QColor(226, 220, 204)}}));
    const QRectF inner(kKeypad.left(), kKeypad.top(), kKeypad.width(), 6);
    painter.fillPath(plate.intersected(rounded(inner, 0)),
                     vertical(inner, {{0, QColor(80, 70, 50, 50)}, {1, QColor(80, 70, 50, 0)}}));
    for (const FaceKey& key : faceKeys()) {
        if (key.tone != KeyTone::Feed) {
            paintKey(painter, key);
        }
    }
}

void paintOutlines(QPainter& painter) {
    painter.setBrush(Qt::NoBrush);
    painter.setFont(sans(7, true));
    for (const WindowControl& control : windowControls()) {
        const QColor colour = control.isKey ? QColor(230, 20, 20) : QColor(20, 90, 230);
        painter.setPen(QPen(colour, 0.5));
        painter.drawRect(QRectF(control.rect).adjusted(0.25, 0.25, -0.25, -0.25));
        painter.drawText(QRectF(control.rect).adjusted(1.5, 0.5, 0, 0),
                         Qt::AlignLeft | Qt::AlignTop, control.name);
    }
}

}  // namespace

QImage renderFace(int density, bool outlineControls) {
    QImage image(kFaceWidth * density, kFaceHeight * density, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.scale(density, density);

    paintMachineShadow(painter);
    paintRollHolder(painter);
    paintRoll(painter);
    paintBody(painter);
    paintVents(painter);
    paintPrinter(painter);
    paintTape(painter);
    paintMarkings(painter);
    for (const FaceKey& key : faceKeys()) {
        if (key.tone == KeyTone::Feed) {
            paintKey(painter, key);
        }
    }
    paintDisplay(painter);
    paintKeypad(painter);
    if (outlineControls) {
        paintOutlines(painter);
    }
    painter.end();
    return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace facegen
