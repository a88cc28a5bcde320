/*
 * Draws a scrolling list of text lines, using the vertical scroll bar's value as the index of the
 * top row. Painting, hit testing and scrolling all combine that value with the font's line height,
 * so a change to the geometry in one has to be made in the others. Adding or clearing lines and
 * resizing recompute the scroll range, since it depends on both the line count and the viewport
 * height. Clicks and keys end in Select, which scrolls, stores the row and then reports it to
 * screen readers.
 */
#include "ui/tape_view.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <iterator>

namespace tallivo::ui {
namespace {

constexpr int kTextMargin = 2;

}  // namespace

TapeView::TapeView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(1);
}

int TapeView::LineHeight() const {
    // LineHeight is a divisor in LinesInView and LineAt, so it must never be 0.
    return std::max(1, fontMetrics().height());
}

int TapeView::LinesInView() const {
    // Counts whole lines only: a viewport 105 high with lines of 20 gives 5, and the strip left
    // over shows part of a sixth. The minimum of 1 lets a viewport shorter than one line still
    // page and scroll by a line.
    return std::max(1, viewport()->height() / LineHeight());
}

int TapeView::FirstLineInView() const {
    return verticalScrollBar()->value();
}

void TapeView::Append(QString line) {
    lines_.push_back(std::move(line));
    UpdateScrollRange();
    const int row = Count() - 1;
    // The upper bound is inclusive to take in the partly visible line at the bottom. With 5 whole
    // lines from row 0, row 5 still needs a repaint, while row 6 is out of sight.
    if (row >= FirstLineInView() && row <= FirstLineInView() + LinesInView()) {
        viewport()->update();
    }
}

void TapeView::AppendAll(std::vector<QString> lines) {
    if (lines_.empty()) {
        // An empty tape takes over the whole vector, so no line is moved one by one.
        lines_ = std::move(lines);
    } else {
        lines_.insert(lines_.end(), std::make_move_iterator(lines.begin()),
                      std::make_move_iterator(lines.end()));
    }
    UpdateScrollRange();
    viewport()->update();
}

void TapeView::Clear() {
    lines_.clear();
    selected_ = -1;
    UpdateScrollRange();
    viewport()->update();
}

QStringList TapeView::Lines() const {
    QStringList lines;
    lines.reserve(Count());
    for (const QString& line : lines_) {
        lines.append(line);
    }
    return lines;
}

void TapeView::Select(int row) {
    const int chosen = row >= 0 && row < Count() ? row : -1;
    // Scrolling comes before the early return, so selecting the current line again brings it back
    // after the user has scrolled away.
    ScrollIntoView(chosen);
    if (chosen == selected_) {
        return;
    }
    const int previous = selected_;
    selected_ = chosen;
    viewport()->update();
    ReportSelection(previous);
}

void TapeView::ScrollIntoView(int row) {
    if (row < 0) {
        return;
    }
    QScrollBar& bar = *verticalScrollBar();
    if (row < bar.value()) {
        bar.setValue(row);
    } else if (row >= bar.value() + LinesInView()) {
        // Makes the row the last whole line in view: row 9 with 5 lines in view sets the bar to 5,
        // which shows rows 5 to 9.
        bar.setValue(row - LinesInView() + 1);
    }
}

void TapeView::UpdateScrollRange() {
    QScrollBar& bar = *verticalScrollBar();
    bar.setPageStep(LinesInView());
    // The highest value leaves the last line at the bottom: 12 lines with 5 in view give 0 to 7.
    // setRange also pulls the current value back inside when the tape gets shorter.
    bar.setRange(0, std::max(0, Count() - LinesInView()));
}

QRect TapeView::LineRect(int row) const {
    const int height = LineHeight();
    return {0, (row - FirstLineInView()) * height, viewport()->width(), height};
}

int TapeView::LineAt(QPoint point) const {
    if (point.y() < 0 || !viewport()->rect().contains(point)) {
        return -1;
    }
    // Inverse of LineRect: with row 3 on top and lines of 20, y 47 gives 3 + 2 = row 5. Space
    // below the last line gives a row past the end, hence the test that follows.
    const int row = FirstLineInView() + point.y() / LineHeight();
    return row < Count() ? row : -1;
}

// Without a screen reader these cost one test each, so a key press on a long tape stays as
// cheap as before.
void TapeView::ReportSelection(int previous) {
    if (!QAccessible::isActive()) {
        return;
    }
    for (const int row : {previous, selected_}) {
        // Either row can be -1: on a first selection there is no previous line to report.
        if (row >= 0 && row < Count()) {
            QAccessibleEvent event(this, QAccessible::Selection);
            event.setChild(row);
            QAccessible::updateAccessibility(&event);
        }
    }
    ReportFocusedLine();
}

// The selected line is the list box's current item: while the tape has the focus, a screen
// reader follows it and reads each new line as it is written.
void TapeView::ReportFocusedLine() {
    // focusInEvent queues this call, so the focus or the selection may be gone by the time it
    // runs.
    if (!QAccessible::isActive() || !hasFocus() || selected_ < 0) {
        return;
    }
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(selected_);
    QAccessible::updateAccessibility(&event);
}

void TapeView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(viewport());
    const int height = LineHeight();
    const int first = FirstLineInView();
    // One row more than LinesInView covers the partial line at the bottom. On an empty tape this
    // is -1 and the loop doesn't run.
    const int last = std::min(Count() - 1, first + LinesInView());
    const int width = viewport()->width();
    for (int row = first; row <= last; ++row) {
        const QRect line(0, (row - first) * height, width, height);
        const bool selected = row == selected_;
        if (selected) {
            painter.fillRect(line, palette().brush(QPalette::Highlight));
        }
        painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(line.adjusted(kTextMargin, 0, -kTextMargin, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Line(row));
        if (selected && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = line;
            focus.backgroundColor = palette().color(QPalette::Highlight);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
}

void TapeView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void TapeView::scrollContentsBy(int /*dx*/, int /*dy*/) {
    // The bar counts lines, not pixels, so the offsets can't be used to shift the picture;
    // everything in view is redrawn from the new top row.
    viewport()->update();
}

void TapeView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPointF at = event->position();
    const int row = LineAt(QPoint(static_cast<int>(at.x()), static_cast<int>(at.y())));
    // A click below the last line keeps the selection, whereas passing -1 to Select would drop it.
    if (row >= 0) {
        Select(row);
    }
}

void TapeView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Qt reports the tape itself as focused once this handler returns; the selected line is
    // reported after that, so it is where a screen reader's focus ends.
    if (QAccessible::isActive()) {
        QMetaObject::invokeMethod(this, &TapeView::ReportFocusedLine, Qt::QueuedConnection);
    }
}

void TapeView::keyPressEvent(QKeyEvent* event) {
    if (Count() == 0) {
        event->ignore();
        return;
    }
    const int from = std::max(selected_, 0);
    int to = 0;
    switch (event->key()) {
        case Qt::Key_Up:
            to = from - 1;
            break;
        case Qt::Key_Down:
            // With nothing selected, Down goes to row 0; from + 1 would skip the first line.
            to = selected_ < 0 ? 0 : from + 1;
            break;
        case Qt::Key_PageUp:
            to = from - LinesInView();
            break;
        case Qt::Key_PageDown:
            to = from + LinesInView();
            break;
        case Qt::Key_Home:
            to = 0;
            break;
        case Qt::Key_End:
            to = Count() - 1;
            break;
        default:
            event->ignore();
            return;
    }
    // Steps past either end stop at the first or last line. The clamp needs at least one line,
    // which the test at the top ensures.
    Select(std::clamp(to, 0, Count() - 1));
}

}  // namespace tallivo::ui
