#pragma once

#include <QFont>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "ui/tape/tape_view.h"

namespace tallivo::ui::test {

// What the tests read of a tape view beyond what the window uses: how a line is laid out,
// where its mark and note are drawn, and its tooltips.
class TapeViewProbe {
  public:
    explicit TapeViewProbe(const TapeView& view) : view_(view) {}

    // How line `row` is drawn, in viewport coordinates.
    struct DrawnLine {
        QString operation;  // from the left edge; the whole line where it has no amount
        QString amount;     // against the right edge, with "…" where digits are left out
        QFont amountFont;   // the tape's font, or a smaller one for a wide amount
        QRectF amountRect;  // where the amount is drawn, one line high
    };
    [[nodiscard]] DrawnLine Layout(int row) const;
    // Where line `row`'s correction mark and its note are drawn, in viewport coordinates;
    // empty when the line has none.
    [[nodiscard]] QRect MarkRect(int row) const;
    [[nodiscard]] QRect NoteRect(int row) const;
    // Rows on the paper: the lines and the notes under them.
    [[nodiscard]] int RowCount() const;
    // The tooltip the view shows at `point` of its viewport.
    [[nodiscard]] QString ToolTipAt(QPoint point) const;

  private:
    const TapeView& view_;
};

// Every line of `view`, in order.
[[nodiscard]] QStringList TapeLines(const TapeView& view);

}  // namespace tallivo::ui::test
