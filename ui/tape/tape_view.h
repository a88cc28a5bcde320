#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/tape_line.h"
#include "layout/paper_line.h"
#include "ui/look/control_table.h"
#include "ui/tape/note_rows.h"
#include "ui/tape/tape_font.h"

namespace tallivo::tape {
class TapeModel;
struct LineMark;
}  // namespace tallivo::tape

namespace tallivo::ui {

class RecordController;
struct RecordChange;
namespace test {
class TapeViewProbe;
}  // namespace test

// The tape: a single-selection list box of text lines in the order they were written.
// It draws only the lines in view and scrolls by whole lines, so appending a line, selecting
// it and bringing it into view cost the same on a tape of a million lines as on an empty
// one (an item view lays out every row again after each insertion).
//
// It is drawn as paper: each line's operation at the left and its amount against the right
// edge in figures of one width, so that the decimal points of a fixed setting stand in one
// column.  An amount too wide for the paper is drawn smaller, and only below a readable size
// shortened in its middle; the line's own text, which printing, copying and screen readers
// use, is never changed, and it is the line's tooltip.  A frame around the paper shows the
// keyboard focus.
//
// Like a list box it takes the focus, selects a line on a click, and moves the selection with
// the arrow, Home, End and page keys; every other key goes on to its parent.  Screen readers
// see it as a list with one item per line (tape_accessible.h); the items are made only when
// asked for.
//
// The lines' marks and notes are read from the tape model.  A line that a correction changed
// carries a quiet mark in the left margin, and its tooltip says what it was; a note is drawn
// in smaller grey text in a row of its own under its line.  A note row cannot be selected: a
// click on it selects its line.
class TapeView final : public QAbstractScrollArea {
    Q_OBJECT
  public:
    TapeView(const ControlLook& look, QWidget* parent);

    // Shows the lines, marks and notes of `controller`'s tape and its selected line, and
    // follows every change of them; a move of the selection by the user is reported by
    // selectionMoved for the controller to make.
    void Follow(const RecordController& controller);
    // The model whose lines, marks and notes the view shows; null shows none.  The view
    // shows as many lines as it has been told of, so lines that a model writes while its news
    // are held show once the news come.
    void SetModel(const tape::TapeModel* model);
    // The model's tape has one more line, at its end.
    void LineAppended();
    // The note of line `row` was set or removed in the model.
    void NoteChanged(int row);
    // Line `row`'s correction mark and note in the model, or null.
    [[nodiscard]] const tape::LineMark* Mark(int row) const;
    [[nodiscard]] const std::string* Note(int row) const;
    // The model's tape was cleared; none is selected afterwards.
    void Clear();
    // The model's lines from `first` on were written again, as a correction rewrites the rest
    // of the tape or a kept tape comes back.  The selection stays where it was if that line
    // is still there.
    void ReplaceFrom(int first);
    [[nodiscard]] int Count() const { return count_; }
    [[nodiscard]] QString Line(int row) const;
    // The same line as the model holds it, UTF-8.
    [[nodiscard]] std::string_view Utf8Line(int row) const;
    // The line's kind and, for an amount line, its amount, as the model holds them.
    [[nodiscard]] engine::tape_line::LineKind Kind(int row) const;
    [[nodiscard]] std::string_view Utf8Amount(int row) const;
    // Every line, in order.
    [[nodiscard]] QStringList Lines() const;
    // Selects `row` and scrolls it into view; a row outside the tape selects none.  Screen
    // readers hear of the selection but are not moved to the line: the calculator selects
    // the newest line after every key, and what the key wrote is told to them apart.
    void Select(int row);
    [[nodiscard]] int Selected() const { return selected_; }
    // Where line `row` is drawn, in viewport coordinates; outside the viewport when the line
    // is scrolled out of view.
    [[nodiscard]] QRect LineRect(int row) const;
    // The line drawn at `point` of the viewport, or under whose note `point` lies; -1 where
    // no line is drawn.
    [[nodiscard]] int LineAt(QPoint point) const;

  Q_SIGNALS:
    // The user moved the selection to `row` with the mouse or the keys.
    void SelectionMoved(int row);

  protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    friend class test::TapeViewProbe;

    // A line as laid out across the paper, kept in the form it is drawn in.
    struct DrawnLine {
        QString operation;     // from the left margin; the whole line where it has no amount
        QString amount;        // against the right edge, with "…" where digits are left out
        int amountStep = 0;    // the tape's font step the amount is drawn at
        qreal amountLeft = 0;  // where the amount's cells start, and how wide they are
        qreal amountWidth = 0;
        // The amount in the pieces drawn, each from its own left end.
        std::vector<std::pair<qreal, QString>> amountPieces;
    };
    [[nodiscard]] const DrawnLine& Layout(int row) const;
    [[nodiscard]] DrawnLine LayOut(int row, int paperWidth) const;
    void DrawAmount(QPainter& painter, const DrawnLine& line, qreal baseline) const;
    // Where line `row`'s correction mark is drawn, in viewport coordinates; empty when the
    // line has none.
    [[nodiscard]] QRect MarkRect(int row) const;
    // Rows on the paper: the lines and the notes under them.
    [[nodiscard]] int RowCount() const { return Count() + notes_.Size(); }
    // The tooltip at `point` of the viewport: a line's whole text and what a correction
    // changed, or a note in full; empty where there is none.
    [[nodiscard]] QString ToolTipAt(QPoint point) const;
    void DrawFrame();
    void DrawNote(QPainter& painter, int row, const QRect& noteRow) const;
    // Reads which lines from `first` on have a note.
    void ReadNotesFrom(int first);
    [[nodiscard]] int LineHeight() const;
    [[nodiscard]] int RowsInView() const;
    [[nodiscard]] int FirstRowInView() const;
    [[nodiscard]] QRect RowRect(int row) const;
    // The paper row at `point` of the viewport, if one is drawn there.
    [[nodiscard]] std::optional<NoteRows::Shown> ShownAt(QPoint point) const;
    void UpdateScrollRange();
    void ScrollIntoView(int row);
    // Shows what `change` did to the lines, then the controller's selected line.
    void ShowChange(const RecordChange& change);
    // Select, and while the tape has the focus a screen reader follows the selected line:
    // the user moved it.
    void SelectAndFollow(int row);
    void ChangeSelection(int row, bool follow);
    // Tells screen readers which line lost and which gained the selection.
    void ReportSelection(int previous, bool follow);
    void ReportFocusedLine();

    ControlLook look_;
    // Reports the focused line once the focus change itself has been reported.
    QTimer focusReport_;
    const RecordController* controller_ = nullptr;
    const tape::TapeModel* model_ = nullptr;
    int count_ = 0;
    NoteRows notes_;
    int selected_ = -1;
    TapeFont font_;
    layout::PaperLayouter layouter_;
    // The lines laid out for the paper's width `laidOutWidth_`, by row.  A line's layout
    // stays until the width or the font changes, so after a new line moves the others up only
    // the new one is laid out.
    mutable std::unordered_map<int, DrawnLine> laidOut_;
    mutable int laidOutWidth_ = -1;
};

}  // namespace tallivo::ui
