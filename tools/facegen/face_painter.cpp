#include "face_painter.h"

#include "display_painter.h"
#include "face_layout.h"
#include "key_painter.h"
#include "paint_helpers.h"
#include "printer_painter.h"
#include "soft_effects.h"

#include "layout/key_caps.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace facegen {
namespace {

const QRectF kBody(72, 84, 334, 476);
const QRectF kKeypad(86, 359, 312, 186);

// The machine stands on a white table under a broad light: a wide, faint shadow spreads in
// front of it and a dark, tight one lies where its front edge meets the table.
void PaintMachineShadow(QPainter& painter) {
    PaintSoftShadow(painter, Rounded(kBody.adjusted(8, 360, -8, 0), 20), QPointF(0, 9), 8, 0.4);
    PaintSoftShadow(painter, Rounded(kBody.adjusted(2, 420, -2, 0), 16), QPointF(0, 2.5), 2.2,
                    0.55);
}

void PaintBody(QPainter& painter) {
    const QPainterPath body = Rounded(kBody, 16);
    painter.fillPath(body, Vertical(kBody, {{0, QColor(250, 247, 238)},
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
    painter.drawPath(Rounded(kBody.adjusted(1, 1, -1, -1), 15));
    painter.setPen(QPen(QColor(120, 110, 90, 110), 0.8));
    painter.drawPath(body);
}

void PaintVents(QPainter& painter) {
    for (const qreal left : {84.0, 356.0}) {
        for (int i = 0; i < 7; ++i) {
            const QRectF slot(left, 116 + 11 * i, 40, 3.2);
            painter.fillPath(Rounded(slot.translated(0, 1.1), 1.6), QColor(255, 255, 255, 170));
            painter.fillPath(Rounded(slot, 1.6), Vertical(slot, {{0, QColor(120, 114, 102)},
                                                                 {1, QColor(186, 180, 166)}}));
        }
    }
}

void PaintMarkings(QPainter& painter) {
    painter.setPen(QColor(96, 94, 92));
    painter.setFont(Sans(17, true, true));
    painter.drawText(QRectF(250, 207, 142, 22), Qt::AlignRight | Qt::AlignVCenter, u"Tallivo"_s);
    painter.setPen(QColor(140, 136, 128));
    painter.setFont(Sans(8, true));
    painter.drawText(QRectF(250, 336, 142, 14), Qt::AlignRight | Qt::AlignVCenter,
                     u"TV-12D  PRINTING CALCULATOR"_s);
}

KeyPosition PositionOf(const FaceKey& key, std::optional<int> downKey) {
    return key.number == downKey ? KeyPosition::kDown : KeyPosition::kUp;
}

// The tape feed key sits on the body above the display, apart from the keypad.
void PaintFeedKey(QPainter& painter, std::optional<int> downKey) {
    for (const FaceKey& key : FaceKeys()) {
        if (key.tone == KeyTone::kFeed) {
            PaintKey(painter, key, PositionOf(key, downKey));
        }
    }
}

void PaintKeypad(QPainter& painter, std::optional<int> downKey) {
    // A shallow well for the keys: the light reaches its lower rim and not its upper one.
    const QPainterPath plate = Rounded(kKeypad, 8);
    painter.fillPath(Rounded(kKeypad.adjusted(-1, -1, 1, 1.2), 9),
                     Vertical(kKeypad, {{0, QColor(190, 184, 168)}, {1, QColor(255, 253, 247)}}));
    painter.fillPath(plate,
                     Vertical(kKeypad, {{0, QColor(232, 227, 212)}, {1, QColor(226, 220, 204)}}));
    const QRectF inner(kKeypad.left(), kKeypad.top(), kKeypad.width(), 6);
    painter.fillPath(plate.intersected(Rounded(inner, 0)),
                     Vertical(inner, {{0, QColor(80, 70, 50, 50)}, {1, QColor(80, 70, 50, 0)}}));
    for (const FaceKey& key : FaceKeys()) {
        if (key.tone != KeyTone::kFeed) {
            PaintKey(painter, key, PositionOf(key, downKey));
        }
    }
}

void PaintOutlines(QPainter& painter) {
    painter.setBrush(Qt::NoBrush);
    painter.setFont(Sans(7, true));
    for (const WindowControl& control : WindowControls()) {
        const QColor colour = control.isKey ? QColor(230, 20, 20) : QColor(20, 90, 230);
        painter.setPen(QPen(colour, 0.5));
        painter.drawRect(QRectF(control.rect).adjusted(0.25, 0.25, -0.25, -0.25));
        painter.drawText(QRectF(control.rect).adjusted(1.5, 0.5, 0, 0),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, control.name);
    }
}

// The face with key `downKey`, if any, held down, in a format that can be painted on.
QImage PaintFace(int density, bool outlineControls, std::optional<int> downKey) {
    QImage image(kFaceWidth * density, kFaceHeight * density, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.scale(density, density);

    // Back to front: what stands behind or under a part is painted before it.
    PaintMachineShadow(painter);
    PaintPaperRoll(painter);
    PaintBody(painter);
    PaintVents(painter);
    PaintPrinterCover(painter);
    PaintMarkings(painter);
    PaintFeedKey(painter, downKey);
    PaintDisplay(painter);
    PaintKeypad(painter, downKey);
    if (outlineControls) {
        PaintOutlines(painter);
    }
    painter.end();
    return image;
}

// How much of the picture with a key down shows at `point` (in face pixels): all of it over
// the cap, none at the edge of the key's press area, so the two pictures meet without a seam
// where the shadow of the key changes.
qreal DownShare(QPointF point, const QRectF& cap, const QRect& area) {
    const auto share = [](qreal outside, qreal room) {
        return outside <= 0 ? 1.0 : std::max(0.0, 1.0 - outside / room);
    };
    const qreal horizontal =
        point.x() < cap.left()
            ? share(cap.left() - point.x(), cap.left() - area.left())
            : share(point.x() - cap.right(), area.left() + area.width() - cap.right());
    const qreal vertical =
        point.y() < cap.top()
            ? share(cap.top() - point.y(), cap.top() - area.top())
            : share(point.y() - cap.bottom(), area.top() + area.height() - cap.bottom());
    return std::min(horizontal, vertical);
}

QRgb Mix(QRgb up, QRgb down, qreal downShare) {
    const auto channel = [downShare](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * downShare));
    };
    return qRgb(channel(qRed(up), qRed(down)), channel(qGreen(up), qGreen(down)),
                channel(qBlue(up), qBlue(down)));
}

}  // namespace

QImage RenderFace(int density, bool outlineControls) {
    return PaintFace(density, outlineControls, std::nullopt).convertToFormat(QImage::Format_RGB888);
}

QImage RenderPressedFace(int density) {
    const QImage up = PaintFace(density, false, std::nullopt);
    QImage pressed = up;
    for (const FaceKey& key : FaceKeys()) {
        const std::optional<tallivo::layout::Rect> area = tallivo::layout::KeyPressArea(key.number);
        if (!area) {
            continue;
        }
        const QRect face(area->x, area->y, area->width, area->height);
        const QImage down = PaintFace(density, false, key.number);
        const QRect pixels(face.topLeft() * density, face.size() * density);
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            const auto* upLine = reinterpret_cast<const QRgb*>(up.constScanLine(y));
            const auto* downLine = reinterpret_cast<const QRgb*>(down.constScanLine(y));
            auto* line = reinterpret_cast<QRgb*>(pressed.scanLine(y));
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                const QPointF centre((x + 0.5) / density, (y + 0.5) / density);
                line[x] = Mix(upLine[x], downLine[x], DownShare(centre, key.cap, face));
            }
        }
    }
    return pressed.convertToFormat(QImage::Format_RGB888);
}

}  // namespace facegen
