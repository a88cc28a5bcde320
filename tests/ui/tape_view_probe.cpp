/*
 * Forwards to the view's own layout code, so tests measure what the view computes and not a copy
 * of its arithmetic.
 */
#include "tests/ui/tape_view_probe.h"

namespace tallivo::ui::test {

TapeViewProbe::DrawnLine TapeViewProbe::Layout(int row) const {
    const TapeView::DrawnLine& drawn = view_.Layout(row);
    const QRect line = view_.LineRect(row);
    // The amount's offset counts from the line's left edge, so that edge is added.
    return {drawn.operation, drawn.amount, view_.font_.StepOf(drawn.amountStep).font,
            QRectF(line.left() + drawn.amountLeft, line.top(), drawn.amountWidth, line.height())};
}

QRect TapeViewProbe::MarkRect(int row) const {
    return view_.MarkRect(row);
}

QRect TapeViewProbe::NoteRect(int row) const {
    if (row < 0 || row >= view_.Count() || !view_.notes_.Has(row)) {
        return {};
    }
    // A note takes the row directly under its line: with the line on row 4, the note is on row 5.
    return view_.RowRect(view_.notes_.RowOfLine(row) + 1);
}

int TapeViewProbe::RowCount() const {
    return view_.RowCount();
}

QString TapeViewProbe::ToolTipAt(QPoint point) const {
    return view_.ToolTipAt(point);
}

QStringList TapeLines(const TapeView& view) {
    QStringList lines;
    lines.reserve(view.Count());
    for (int row = 0; row < view.Count(); ++row) {
        lines.append(view.Line(row));
    }
    return lines;
}

}  // namespace tallivo::ui::test
