#include "ui/click_label.h"

#include <QPainter>

#include "ui/control_look.h"

namespace tallivo::ui {

ClickLabel::ClickLabel(const ControlRow& control, QWidget* parent)
    : QAbstractButton(parent), alignment_(QtAlignment(control.look.alignment)) {
    setFocusPolicy(Qt::NoFocus);
    ApplyLook(*this, control.look);
}

void ClickLabel::paintEvent(QPaintEvent* /*event*/) {
    if (text().isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), static_cast<int>(alignment_ | Qt::AlignTop), text());
}

}  // namespace tallivo::ui
