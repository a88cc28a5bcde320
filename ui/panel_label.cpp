/*
 * Paints a label's text on one line, shortened at its start when too wide.
 */
#include "ui/panel_label.h"

#include <QPainter>
#include <QStyle>

namespace tallivo::ui {

void PanelLabel::paintEvent(QPaintEvent* /*event*/) {
    if (text().isEmpty()) {
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideLeft, area.width());
    // QLabel's own painting is not called, so a frame set on the label would not appear.
    style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
}

}  // namespace tallivo::ui
