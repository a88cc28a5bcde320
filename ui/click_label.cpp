#include "ui/click_label.h"

#include <QPainter>
#include <QTimerEvent>

#include "ui/control_look.h"

namespace tallivo::ui {
namespace {

// How much darker a captioned key's background is while it is pressed.
constexpr int kPressedDarkness = 125;

}  // namespace

ClickLabel::ClickLabel(const ControlRow& control, QWidget* parent)
    : QAbstractButton(parent),
      alignment_(QtAlignment(control.look.alignment)),
      showsPress_(control.kind == ControlKind::kKey) {
    setFocusPolicy(Qt::NoFocus);
    ApplyLook(*this, control.look);
    // The button goes down and up as the mouse presses it, leaves it and comes back.
    connect(this, &QAbstractButton::pressed, this, [this] {
        if (!flash_.isActive()) {
            emit pressedLookChanged();
        }
    });
    connect(this, &QAbstractButton::released, this, [this] {
        if (!flash_.isActive()) {
            emit pressedLookChanged();
        }
    });
}

void ClickLabel::Flash() {
    const bool wasPressed = LooksPressed();
    flash_.start(static_cast<int>(kFlashTime.count()), this);
    if (!wasPressed && LooksPressed()) {
        update();
        emit pressedLookChanged();
    }
}

void ClickLabel::timerEvent(QTimerEvent* event) {
    if (event->timerId() != flash_.timerId()) {
        QAbstractButton::timerEvent(event);
        return;
    }
    flash_.stop();
    if (showsPress_ && !isDown()) {
        update();
        emit pressedLookChanged();
    }
}

void ClickLabel::paintEvent(QPaintEvent* /*event*/) {
    if (text().isEmpty()) {
        return;
    }
    QPainter painter(this);
    QRect box = rect();
    if (LooksPressed()) {
        // Pressed in: a darker ground where the key has one, and the caption a pixel lower
        // and to the right.
        if (autoFillBackground()) {
            painter.fillRect(rect(), palette().color(backgroundRole()).darker(kPressedDarkness));
        }
        box.translate(1, 1);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(box, static_cast<int>(alignment_ | Qt::AlignTop), text());
}

}  // namespace tallivo::ui
