#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <QStringList>
#include <vector>

namespace tallivo::ui {

// The tape: a single-selection list box of text lines in the order they were written.
// It draws only the lines in view and scrolls by whole lines, so appending a line, selecting
// it and bringing it into view cost the same on a tape of a million lines as on an empty
// one (an item view lays out every row again after each insertion).
//
// Like a list box it takes the focus, selects a line on a click, and moves the selection with
// the arrow, Home, End and page keys; every other key goes on to its parent.  Screen readers
// see it as a list with one item per line (tape_accessible.h); the items are made only when
// asked for.
class TapeView final : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit TapeView(QWidget* parent = nullptr);

    void Append(QString line);
    // Appends many lines at once, as a kept tape comes back: the scroll range is set once.
    void AppendAll(std::vector<QString> lines);
    // Removes every line; none is selected afterwards.
    void Clear();
    [[nodiscard]] int Count() const { return static_cast<int>(lines_.size()); }
    [[nodiscard]] const QString& Line(int row) const {
        return lines_.at(static_cast<std::size_t>(row));
    }
    // Every line, in order.
    [[nodiscard]] QStringList Lines() const;
    // Selects `row` and scrolls it into view; a row outside the tape selects none.
    void Select(int row);
    [[nodiscard]] int Selected() const { return selected_; }
    // Where line `row` is drawn, in viewport coordinates; outside the viewport when the line
    // is scrolled out of view.
    [[nodiscard]] QRect LineRect(int row) const;
    // The line drawn at `point` of the viewport, or -1 where no line is drawn.
    [[nodiscard]] int LineAt(QPoint point) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    [[nodiscard]] int LineHeight() const;
    [[nodiscard]] int LinesInView() const;
    [[nodiscard]] int FirstLineInView() const;
    void UpdateScrollRange();
    void ScrollIntoView(int row);
    // Tells screen readers which line lost and which gained the selection.
    void ReportSelection(int previous);
    void ReportFocusedLine();

    std::vector<QString> lines_;
    int selected_ = -1;
};

}  // namespace tallivo::ui
