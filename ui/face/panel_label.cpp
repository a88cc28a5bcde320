/*
 * Shows a panel text that may be cut on screen while text() keeps it whole, and tells assistive
 * tools of each change.
 */
#include "ui/face/panel_label.h"

#include <QAccessible>
#include <QPainter>
#include <QStyle>

namespace tallivo::ui {

void PanelLabel::Write(const QString& text) {
    // Writing the same text again causes neither a repaint nor an announcement.
    if (text == this->text()) {
        return;
    }
    // Kept before setText replaces it, since the event carries both old and new text.
    const QString previous = this->text();
    setText(text);
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, previous, text);
        QAccessible::updateAccessibility(&event);
    }
}

// Labels without text are left out. Names "A" and "B" with texts "1" and "2" give "A 1, B 2"; if
// all are empty, so is the result.
QString PanelLabel::Companions() const {
    QStringList read;
    for (const PanelLabel* companion : companions_) {
        if (!companion->text().isEmpty()) {
            read.append(companion->accessibleName() + u' ' + companion->text());
        }
    }
    return read.join(QStringLiteral(", "));
}

void PanelLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (hasFocus()) {
        painter.setPen(palette().color(QPalette::Highlight));
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
        // height, so it is shrunk to stay inside the label.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (text().isEmpty()) {
        return;
    }
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideLeft, area.width());
    style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
}

}  // namespace tallivo::ui
