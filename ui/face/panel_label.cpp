#include "ui/face/panel_label.h"

#include <QAccessible>
#include <QPainter>
#include <QStyle>

namespace tallivo::ui {

void PanelLabel::Write(const QString& text) {
    if (text == this->text()) {
        return;
    }
    const QString previous = this->text();
    setText(text);
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, previous, text);
        QAccessible::updateAccessibility(&event);
    }
}

void PanelLabel::paintEvent(QPaintEvent* /*event*/) {
    if (text().isEmpty()) {
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideLeft, area.width());
    style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
}

}  // namespace tallivo::ui
