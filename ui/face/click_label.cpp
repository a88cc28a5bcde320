#include "ui/face/click_label.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include "ui/look/control_look.h"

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
    // Comes before clicked(), so a key that opens a dialog is seen up first.
    connect(this, &QAbstractButton::released, this, &ClickLabel::ReportLook);
}

void ClickLabel::Flash() {
    flash_.start(static_cast<int>(flashTime_.count()), this);
    ReportLook();
}

// The button goes down as the left mouse button presses it, up and down again as the pointer
// leaves it and comes back, and up when the button is let go (released()).  A click() from the
// program or a screen reader goes down and up at once, unseen, and reports nothing.
void ClickLabel::mousePressEvent(QMouseEvent* event) {
    QAbstractButton::mousePressEvent(event);
    ReportLook();
}

void ClickLabel::mouseMoveEvent(QMouseEvent* event) {
    QAbstractButton::mouseMoveEvent(event);
    ReportLook();
}

void ClickLabel::ReportLook() {
    if (LooksPressed() != reportedLook_) {
        reportedLook_ = LooksPressed();
        update();
        Q_EMIT PressedLookChanged();
    }
}

void ClickLabel::timerEvent(QTimerEvent* event) {
    if (event->timerId() != flash_.timerId()) {
        QAbstractButton::timerEvent(event);
        return;
    }
    flash_.stop();
    ReportLook();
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
