#include "ui/edit/amount_editor.h"

#include <QKeyEvent>

#include "ui/tape/tape_view.h"

namespace tallivo::ui {

AmountEditor::AmountEditor(TapeView& tape) : QLineEdit(tape.viewport()), tape_(tape) {
    setObjectName(QStringLiteral("txtEditAmount"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    hide();
}

void AmountEditor::Open(int row, const QString& amount) {
    row_ = row;
    tape_.Select(row);
    setFont(tape_.font());
    setText(amount);
    // Over the line's amount, from the middle of the paper to its right edge, a little taller
    // than the line so the frame does not hide the figures.
    const QRect line = tape_.LineRect(row);
    const int height = std::max(line.height(), sizeHint().height());
    QRect place(line.left() + line.width() / 3, line.center().y() - height / 2,
                line.width() - line.width() / 3, height);
    setGeometry(place);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void AmountEditor::Close() {
    if (row_ < 0) {
        return;
    }
    row_ = -1;
    const bool hadFocus = hasFocus();
    hide();
    if (hadFocus) {
        tape_.setFocus(Qt::OtherFocusReason);
    }
}

void AmountEditor::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Q_EMIT Applied(row_, text());
            break;
        case Qt::Key_Escape:
            Close();
            break;
        default:
            QLineEdit::keyPressEvent(event);
            break;
    }
    event->accept();
}

void AmountEditor::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A context menu or a dialog over the window takes the focus for a while only.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        Close();
    }
}

}  // namespace tallivo::ui
