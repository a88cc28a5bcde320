/*
 * Presents a panel label to assistive tools as read-only text, with its text as the value and its
 * companions as the description. Nothing is cached: the methods ask the label at each call, so
 * answers follow what it shows now. Character positions are worked out from the font in screen
 * coordinates, and offsetAtPoint searches those same rectangles.
 */
#include "ui/access/panel_label_accessible.h"

#include <QFontMetrics>
#include <QStyle>
#include <algorithm>

#include "ui/face/panel_label.h"

namespace tallivo::ui {

PanelLabelAccessible::PanelLabelAccessible(PanelLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText) {}

const PanelLabel& PanelLabelAccessible::Label() const {
    return *static_cast<const PanelLabel*>(widget());
}

QString PanelLabelAccessible::Shown() const {
    return Label().text();
}

// Asked each time: the focus policy is set after the label, and so its interface, is made.
QAccessible::Role PanelLabelAccessible::role() const {
    return Label().focusPolicy() == Qt::NoFocus ? QAccessible::StaticText
                                                : QAccessible::EditableText;
}

QAccessible::State PanelLabelAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // Set whatever the role, since a label that takes focus reports itself as editable text.
    state.readOnly = true;
    return state;
}

QString PanelLabelAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value) {
        return Shown();
    }
    if (kind == QAccessible::Description) {
        return Label().Companions();
    }
    return QAccessibleWidget::text(kind);
}

void* PanelLabelAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        // The cast to the interface type matters: a void pointer carries no type, and the
        // interface part may lie at another address than `this`.
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

void PanelLabelAccessible::selection(int /*selectionIndex*/, int* startOffset,
                                     int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

QString PanelLabelAccessible::text(int startOffset, int endOffset) const {
    const QString shown = Shown();
    const int start = std::clamp(startOffset, 0, static_cast<int>(shown.size()));
    // The end is clamped no lower than the start, so a reversed range gives an empty text. For
    // "1250.00", 5 to 99 becomes 5 to 7 and gives "00".
    const int end = std::clamp(endOffset, start, static_cast<int>(shown.size()));
    return shown.mid(start, end - start);
}

int PanelLabelAccessible::characterCount() const {
    return static_cast<int>(Shown().size());
}

// The text is drawn on one line in the label's alignment; where a character lies is
// reckoned from the font, as the label lays it out.
QRect PanelLabelAccessible::characterRect(int offset) const {
    const QString shown = Shown();
    if (offset < 0 || offset >= shown.size()) {
        return {};
    }
    const QFontMetrics metrics = Label().fontMetrics();
    const QRect area = Label().contentsRect();
    const QRect line =
        QStyle::alignedRect(Label().layoutDirection(), Label().alignment(),
                            QSize(metrics.horizontalAdvance(shown), metrics.height()), area);
    // The line's left edge plus the width of the text before the character: a 70 wide text aligned
    // right in a 200 wide area starts at 130, and after 20 of text the character lies at 150.
    const int left = line.left() + metrics.horizontalAdvance(shown.left(offset));
    const QRect local(left, line.top(), metrics.horizontalAdvance(shown.at(offset)), line.height());
    return {Label().mapToGlobal(local.topLeft()), local.size()};
}

int PanelLabelAccessible::offsetAtPoint(const QPoint& point) const {
    // Tries the characters from the left and takes the first hit; a point beside the text, or an
    // empty text, gives -1.
    for (int offset = 0; offset < characterCount(); ++offset) {
        if (characterRect(offset).contains(point)) {
            return offset;
        }
    }
    return -1;
}

// One plain run over the whole text.
QString PanelLabelAccessible::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

}  // namespace tallivo::ui
