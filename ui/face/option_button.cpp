/*
 * Paints the whole radio button itself, from the rim inwards and then the focus ring, without
 * calling the base class, so its text is not drawn.
 */
#include "ui/face/option_button.h"

#include <QPainter>

namespace tallivo::ui {
namespace {

constexpr qreal kHoleInset = 2.5;  // from the square's nearer edges to the hole's rim
constexpr qreal kRimWidth = 1.0;
constexpr qreal kRingWidth = 1.5;
constexpr qreal kDotShare = 0.5;  // of the hole's diameter

}  // namespace

OptionButton::OptionButton(const ControlLook& look, QWidget* parent)
    : QRadioButton(parent), look_(look) {}

void OptionButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF square = rect();
    // The inset counts on both sides: a 15 by 15 square leaves a hole 10 across and a dot 5
    // across.
    const qreal diameter = std::min(square.width(), square.height()) - 2 * kHoleInset;
    QRectF hole(0, 0, diameter, diameter);
    hole.moveCenter(square.center());

    painter.setPen(QPen(ToQColor(look_.outline), kRimWidth));
    painter.setBrush(ToQColor(look_.markGround));
    painter.drawEllipse(hole);
    if (isChecked()) {
        QRectF dot(0, 0, diameter * kDotShare, diameter * kDotShare);
        dot.moveCenter(hole.center());
        // A pen would widen the dot by half its width all round.
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQColor(look_.mark));
        painter.drawEllipse(dot);
    }
    if (hasFocus()) {
        // A pen straddles its path, so the path lies 2.5 - 0.75 = 1.75 outside the hole and the
        // ring's outer edge just meets the square's nearer edges.
        const qreal reach = kHoleInset - kRingWidth / 2;
        painter.setPen(QPen(ToQColor(look_.focus), kRingWidth));
        // The dot's brush is still set when checked, and the hole's otherwise; either would fill
        // over the mark.
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(hole.adjusted(-reach, -reach, reach, reach));
    }
}

}  // namespace tallivo::ui
