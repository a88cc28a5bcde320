#include "key_painter.h"

#include "paint_helpers.h"
#include "soft_effects.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

using namespace Qt::StringLiterals;

namespace facegen {
namespace {

struct KeyColours {
    QColor cap;
    QColor legend;
};

KeyColours ColoursOf(KeyTone tone) {
    switch (tone) {
        case KeyTone::kDigit:
            return {QColor(174, 175, 174), QColor(30, 30, 34)};
        case KeyTone::kOperator:
            return {QColor(142, 144, 144), QColor(22, 22, 26)};
        case KeyTone::kMemory:
            return {QColor(78, 80, 86), QColor(238, 238, 232)};
        case KeyTone::kBlue:
            return {QColor(58, 102, 170), QColor(246, 248, 252)};
        case KeyTone::kYellow:
            return {QColor(240, 198, 62), QColor(44, 38, 30)};
        case KeyTone::kFeed:
            return {QColor(170, 170, 168), QColor(40, 40, 44)};
    }
    return {};
}

// Multi-letter legends are set smaller so that they fit the cap like the single figures do;
// the thin operator signs are set larger so that they carry as much ink as a figure.
QFont LegendFont(const FaceKey& key) {
    QFont font(u"Liberation Sans"_s);
    font.setBold(true);
    const QString& legend = key.legend;
    int size = 16;
    if (legend.size() > 2) {
        size = 9;
    } else if (legend.size() == 2 && legend != u"00"_s) {
        size = 11;
    } else if (legend == u"*"_s) {
        size = 22;
    } else if (legend == u"%"_s) {
        size = 14;
    } else if (legend.size() == 1 && !legend[0].isDigit()) {
        size = 21;
    }
    font.setPixelSize(size);
    return font;
}

QPainterPath SymbolPath(const FaceKey& key, QPointF centre) {
    QPainterPath path;
    switch (key.symbol) {
        case KeySymbol::kDiamond:
            path.moveTo(centre + QPointF(0, -6.5));
            path.lineTo(centre + QPointF(5, 0));
            path.lineTo(centre + QPointF(0, 6.5));
            path.lineTo(centre + QPointF(-5, 0));
            path.closeSubpath();
            break;
        case KeySymbol::kPoint:
            path.addEllipse(centre + QPointF(0, 3), 2.4, 2.4);
            break;
        case KeySymbol::kFeedArrow:
            path.moveTo(centre + QPointF(0, -6));
            path.lineTo(centre + QPointF(5, -0.5));
            path.lineTo(centre + QPointF(1.6, -0.5));
            path.lineTo(centre + QPointF(1.6, 5.5));
            path.lineTo(centre + QPointF(-1.6, 5.5));
            path.lineTo(centre + QPointF(-1.6, -0.5));
            path.lineTo(centre + QPointF(-5, -0.5));
            path.closeSubpath();
            break;
        case KeySymbol::kText: {
            QPainterPath text;
            text.addText(0, 0, LegendFont(key), key.legend);
            path = text.translated(centre - text.boundingRect().center());
            break;
        }
    }
    return path;
}

void PaintLegend(QPainter& painter, const FaceKey& key, const QRectF& top, const QColor& ink) {
    const QPainterPath legend = SymbolPath(key, top.center() + QPointF(0, -0.5));
    // Light legends on dark caps and dark ones on light caps both catch a little light on
    // their lower edge, which keeps them from looking pasted on.
    const bool darkInk = ink.lightness() < 128;
    painter.fillPath(legend.translated(0, 0.6),
                     darkInk ? QColor(255, 255, 255, 70) : QColor(0, 0, 0, 60));
    painter.fillPath(legend, ink);
}

// The skirt: the sides and the front of the cap, turned away from the light.
void PaintSkirt(QPainter& painter, const QPainterPath& capPath, const QRectF& cap,
                const QColor& base) {
    QLinearGradient skirt(cap.topLeft(), cap.bottomLeft());
    skirt.setColorAt(0, base.darker(112));
    skirt.setColorAt(0.7, base.darker(128));
    skirt.setColorAt(1, base.darker(155));
    painter.fillPath(capPath, skirt);
    QLinearGradient sides(cap.topLeft(), cap.topRight());
    sides.setColorAt(0, QColor(0, 0, 0, 40));
    sides.setColorAt(0.12, QColor(0, 0, 0, 0));
    sides.setColorAt(0.88, QColor(0, 0, 0, 0));
    sides.setColorAt(1, QColor(0, 0, 0, 50));
    painter.fillPath(capPath, sides);
}

// The top face, gently dished: brightest along its upper rim, where it faces the light, a
// little shaded below the rim, and lit again where the dish rises towards the front edge.
// `light` is how much of the light from above reaches it, 1 for a key that stands up.
void PaintTopFace(QPainter& painter, const QPainterPath& topPath, const QRectF& top,
                  const QColor& base, qreal light) {
    QLinearGradient face(top.topLeft(), top.bottomLeft());
    face.setColorAt(0, base.lighter(116));
    face.setColorAt(0.12, base.lighter(104));
    face.setColorAt(0.35, base.darker(103));
    face.setColorAt(0.8, base.lighter(103));
    face.setColorAt(1, base.lighter(108));
    painter.fillPath(topPath, face);
    QRadialGradient sheen(top.center() + QPointF(-top.width() * 0.15, -top.height() * 0.35),
                          top.width() * 0.75);
    sheen.setColorAt(0, QColor(255, 255, 255, qRound(55 * light)));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillPath(topPath, sheen);

    painter.save();
    painter.setClipPath(topPath);
    painter.setPen(QPen(QColor(255, 255, 255, qRound(120 * light)), 0.9));
    painter.drawLine(top.topLeft() + QPointF(2.5, 0.45), top.topRight() + QPointF(-2.5, 0.45));
    painter.restore();
}

// The opening in the keypad that a key sinks into: dark under the plate's rim at the back,
// where the cap has left it, and a little lighter towards the front.
void PaintOpening(QPainter& painter, const QRectF& cap) {
    painter.fillPath(Rounded(cap, 4.5), Vertical(cap, {{0, QColor(46, 42, 36)},
                                                       {0.25, QColor(84, 78, 66)},
                                                       {1, QColor(110, 104, 90)}}));
}

}  // namespace

void PaintKey(QPainter& painter, const FaceKey& key, KeyPosition position) {
    const bool down = position == KeyPosition::kDown;
    // A key held down has sunk by this much: its top face lies lower, less of its front
    // skirt shows above the plate, it stands in the shade of the opening and casts only a
    // tight shadow.
    const qreal travel = down ? 1.6 : 0.0;
    const KeyColours colours = ColoursOf(key.tone);
    const QColor base = down ? colours.cap.darker(112) : colours.cap;
    const QRectF cap = key.cap.adjusted(0, travel, 0, 0);
    const QPainterPath capPath = Rounded(cap, 4.5);
    const QRectF top = key.cap.adjusted(2.6, 1.2, -2.6, -5.0).translated(0, travel);
    const QPainterPath topPath = Rounded(top, 3.6);

    if (down) {
        PaintOpening(painter, key.cap);
        PaintSoftShadow(painter, capPath, QPointF(0, 0.7), 0.9, 0.34);
        PaintSoftShadow(painter, capPath, QPointF(0, 0.3), 0.5, 0.4);
    } else {
        PaintSoftShadow(painter, capPath, QPointF(0, 2.2), 2.0, 0.42);
        PaintSoftShadow(painter, capPath, QPointF(0, 0.6), 0.7, 0.45);
    }
    PaintSkirt(painter, capPath, cap, base);
    PaintTopFace(painter, topPath, top, base, down ? 0.45 : 1.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 45), 0.8));
    painter.drawPath(topPath);
    painter.setPen(QPen(QColor(0, 0, 0, 70), 0.8));
    painter.drawPath(capPath);
    PaintLegend(painter, key, top, colours.legend);
}

}  // namespace facegen
