#include "ui/tape/tape_view.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

#include "layout/tape_line.h"
#include "tape/tape_model.h"
#include "ui/tape/record_controller.h"
#include "ui/tape/tape_scroll_bar.h"

namespace tallivo::ui {
namespace {

constexpr int kFocusFrameWidth = 2;  // the paper keeps this edge free for the frame
constexpr int kSelectionBarWidth = 2;
constexpr int kMarkWidth = 2;   // a correction mark, between the selection bar and the text
constexpr int kNoteIndent = 3;  // a note starts this many digit cells in from the operation
// Enough for the lines in view of any tape a screen can hold; more are laid out anew.
constexpr std::size_t kMostLaidOutLines = 512;

std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.constData()),
            static_cast<std::size_t>(text.size())};
}

QString ToQString(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Half way between the text and the paper: marks and notes are there to be found, not to be
// read first.
QColor Quiet(const ControlLook& look) {
    const QColor text = ToQColor(look.foreground);
    const QColor paper = ToQColor(look.background);
    return QColor::fromRgbF((text.redF() + paper.redF()) / 2, (text.greenF() + paper.greenF()) / 2,
                            (text.blueF() + paper.blueF()) / 2);
}

}  // namespace

TapeView::TapeView(const ControlLook& look, QWidget* parent)
    : QAbstractScrollArea(parent), look_(look), font_(*this), layouter_(font_) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new TapeScrollBar(this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A plain frame only keeps the paper's edge free: it is drawn over in the paper's colour,
    // or in the focus colour while the tape has the focus.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(kFocusFrameWidth);
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(1);
    focusReport_.setSingleShot(true);
    focusReport_.setInterval(0);
    connect(&focusReport_, &QTimer::timeout, this, &TapeView::ReportFocusedLine);
}

const TapeView::DrawnLine& TapeView::Layout(int row) const {
    const int width = LineRect(row).width();
    if (width != laidOutWidth_) {
        laidOut_.clear();
        laidOutWidth_ = width;
    }
    if (const auto found = laidOut_.find(row); found != laidOut_.end()) {
        return found->second;
    }
    if (laidOut_.size() >= kMostLaidOutLines) {
        laidOut_.clear();
    }
    return laidOut_.emplace(row, LayOut(row, width)).first->second;
}

TapeView::DrawnLine TapeView::LayOut(int row, int paperWidth) const {
    const QString& text = Line(row);
    const std::u16string_view line = View(text);
    // The line is its kind's operation, spaces, then its amount: the model keeps both parts.
    std::optional<layout::TapeLineParts> parts;
    if (const std::string_view amount = Utf8Amount(row); !amount.empty()) {
        const std::size_t amountUnits = static_cast<std::size_t>(FromUtf8(amount).size());
        parts =
            layout::TapeLineParts{line.substr(0, engine::tape_line::Operation(Kind(row)).size()),
                                  line.substr(line.size() - amountUnits)};
    }
    const layout::PaperLine laid = layouter_.LayOut(line, parts, paperWidth);
    DrawnLine drawn{.operation = ToQString(laid.operation),
                    .amount = ToQString(laid.amount),
                    .amountStep = laid.amountStep,
                    .amountLeft = laid.amountLeft,
                    .amountWidth = laid.amountWidth,
                    .amountPieces = {}};
    drawn.amountPieces.reserve(laid.amountPieces.size());
    for (const layout::PlacedText& piece : laid.amountPieces) {
        drawn.amountPieces.emplace_back(piece.left, ToQString(piece.text));
    }
    return drawn;
}

void TapeView::DrawAmount(QPainter& painter, const DrawnLine& line, qreal baseline) const {
    if (line.amount.isEmpty()) {
        return;
    }
    painter.setFont(font_.StepOf(line.amountStep).font);
    for (const auto& [left, piece] : line.amountPieces) {
        painter.drawText(QPointF(left, baseline), piece);
    }
}

int TapeView::LineHeight() const {
    return std::max(1, fontMetrics().height());
}

int TapeView::RowsInView() const {
    return std::max(1, viewport()->height() / LineHeight());
}

int TapeView::FirstRowInView() const {
    return verticalScrollBar()->value();
}

QString TapeView::Line(int row) const {
    if (row < 0 || row >= Count()) {
        return {};
    }
    return FromUtf8(Utf8Line(row));
}

std::string_view TapeView::Utf8Line(int row) const {
    if (model_ == nullptr || row < 0 || row >= std::min(Count(), model_->Size())) {
        return {};
    }
    return model_->Text(row);
}

void TapeView::Follow(const RecordController& controller) {
    controller_ = &controller;
    SetModel(&controller.Tape());
    Select(controller.Selected());
    connect(&controller, &RecordController::Changed, this, &TapeView::ShowChange);
}

void TapeView::ShowChange(const RecordChange& change) {
    if (change.cleared) {
        Clear();
    }
    if (change.linesFrom && model_ != nullptr) {
        // A key writes a line or two, each shown as it comes; a kept tape brought back, or a
        // correction, is taken in at once, so the scroll range changes once and not per line.
        constexpr int kLinesAppendedOneByOne = 8;
        if (*change.linesFrom < Count() || model_->Size() - Count() > kLinesAppendedOneByOne) {
            ReplaceFrom(*change.linesFrom);
        } else {
            while (Count() < model_->Size()) {
                LineAppended();
            }
        }
    }
    if (change.noteLine) {
        NoteChanged(*change.noteLine);
    }
    Select(controller_->Selected());
}

engine::tape_line::LineKind TapeView::Kind(int row) const {
    if (model_ == nullptr || row < 0 || row >= std::min(Count(), model_->Size())) {
        return engine::tape_line::LineKind::kEmpty;
    }
    return model_->Kind(row);
}

std::string_view TapeView::Utf8Amount(int row) const {
    if (model_ == nullptr || row < 0 || row >= std::min(Count(), model_->Size())) {
        return {};
    }
    return model_->Amount(row);
}

void TapeView::SetModel(const tape::TapeModel* model) {
    model_ = model;
    count_ = model_ != nullptr ? model_->Size() : 0;
    laidOut_.clear();
    if (selected_ >= count_) {
        selected_ = -1;
    }
    ReadNotesFrom(0);
    UpdateScrollRange();
    viewport()->update();
}

const tape::LineMark* TapeView::Mark(int row) const {
    if (model_ == nullptr || row < 0 || row >= std::min(Count(), model_->Size())) {
        return nullptr;
    }
    return model_->Mark(row);
}

const std::string* TapeView::Note(int row) const {
    if (model_ == nullptr || row < 0 || row >= std::min(Count(), model_->Size())) {
        return nullptr;
    }
    return model_->Note(row);
}

void TapeView::ReadNotesFrom(int first) {
    notes_.Truncate(first);
    for (int row = first; row < Count(); ++row) {
        if (Note(row) != nullptr) {
            notes_.Set(row, true);
        }
    }
}

void TapeView::NoteChanged(int row) {
    if (row < 0 || row >= Count()) {
        return;
    }
    notes_.Set(row, Note(row) != nullptr);
    UpdateScrollRange();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        event.setChild(row);
        QAccessible::updateAccessibility(&event);
    }
}

void TapeView::LineAppended() {
    ++count_;
    const int row = Count() - 1;
    if (Note(row) != nullptr) {
        notes_.Set(row, true);
    }
    UpdateScrollRange();
    const int shown = notes_.RowOfLine(row);
    if (shown >= FirstRowInView() && shown <= FirstRowInView() + RowsInView()) {
        viewport()->update();
    }
}

void TapeView::Clear() {
    count_ = 0;
    notes_.Clear();
    laidOut_.clear();
    selected_ = -1;
    UpdateScrollRange();
    viewport()->update();
    // The line a screen reader stood on is gone: while the tape has the focus, the reader
    // stands on the tape itself until the user moves to a line.
    if (QAccessible::isActive() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void TapeView::ReplaceFrom(int first) {
    first = std::clamp(first, 0, Count());
    count_ = model_ != nullptr ? model_->Size() : 0;
    ReadNotesFrom(first);
    laidOut_.clear();
    if (selected_ >= Count()) {
        selected_ = -1;
    }
    UpdateScrollRange();
    viewport()->update();
}

void TapeView::Select(int row) {
    ChangeSelection(row, false);
}

void TapeView::SelectAndFollow(int row) {
    ChangeSelection(row, true);
    Q_EMIT SelectionMoved(selected_);
}

void TapeView::ChangeSelection(int row, bool follow) {
    const int chosen = row >= 0 && row < Count() ? row : -1;
    ScrollIntoView(chosen);
    if (chosen == selected_) {
        return;
    }
    const int previous = selected_;
    selected_ = chosen;
    viewport()->update();
    ReportSelection(previous, follow);
}

void TapeView::ScrollIntoView(int row) {
    if (row < 0) {
        return;
    }
    // The line's note comes into view with it.
    const int top = notes_.RowOfLine(row);
    const int bottom = notes_.Has(row) ? top + 1 : top;
    QScrollBar& bar = *verticalScrollBar();
    if (top < bar.value()) {
        bar.setValue(top);
    } else if (bottom >= bar.value() + RowsInView()) {
        bar.setValue(bottom - RowsInView() + 1);
    }
}

void TapeView::UpdateScrollRange() {
    QScrollBar& bar = *verticalScrollBar();
    bar.setPageStep(RowsInView());
    bar.setRange(0, std::max(0, RowCount() - RowsInView()));
}

QRect TapeView::RowRect(int row) const {
    const int height = LineHeight();
    return {0, (row - FirstRowInView()) * height, viewport()->width(), height};
}

QRect TapeView::LineRect(int row) const {
    return RowRect(notes_.RowOfLine(row));
}

QRect TapeView::MarkRect(int row) const {
    if (Mark(row) == nullptr) {
        return {};
    }
    const QRect line = LineRect(row);
    const int height = std::max(kMarkWidth, line.height() / 2);
    return {kSelectionBarWidth, line.top() + (line.height() - height) / 2, kMarkWidth, height};
}

std::optional<NoteRows::Shown> TapeView::ShownAt(QPoint point) const {
    if (point.y() < 0 || !viewport()->rect().contains(point)) {
        return std::nullopt;
    }
    const int row = FirstRowInView() + point.y() / LineHeight();
    if (row >= RowCount()) {
        return std::nullopt;
    }
    return notes_.AtRow(row);
}

int TapeView::LineAt(QPoint point) const {
    const std::optional<NoteRows::Shown> shown = ShownAt(point);
    return shown ? shown->line : -1;
}

QString TapeView::ToolTipAt(QPoint point) const {
    const std::optional<NoteRows::Shown> shown = ShownAt(point);
    if (!shown) {
        return {};
    }
    if (shown->note) {
        const std::string* note = Note(shown->line);
        return note != nullptr ? FromUtf8(*note) : QString();
    }
    QStringList parts;
    if (const QString line = Line(shown->line); !line.isEmpty()) {
        parts.append(line);
    }
    if (const tape::LineMark* mark = Mark(shown->line)) {
        parts.append(mark->was
                         ? QCoreApplication::translate("Tape", "was %1").arg(FromUtf8(*mark->was))
                         : QCoreApplication::translate("Tape", "added by a correction"));
    }
    return parts.join(u'\n');
}

// Without a screen reader these cost one test each, so a key press on a long tape stays as
// cheap as before.  One line is selected at a time, so the newly selected line alone is
// reported; the line it replaces is reported only when no line takes its place.  A reader
// asks a line for its state on each report (Orca does, and says nothing for a line that lost
// the selection), so every key that writes a line would otherwise cost it one more question.
void TapeView::ReportSelection(int previous, bool follow) {
    if (!QAccessible::isActive()) {
        return;
    }
    const int reported = selected_ >= 0 ? selected_ : previous;
    if (reported >= 0 && reported < Count()) {
        QAccessibleEvent event(this, QAccessible::Selection);
        event.setChild(reported);
        QAccessible::updateAccessibility(&event);
    }
    if (follow) {
        ReportFocusedLine();
    }
}

// The selected line is the list box's current item: while the tape has the focus, a screen
// reader follows it as the user moves it, and finds it when the tape gets the focus.
void TapeView::ReportFocusedLine() {
    if (!QAccessible::isActive() || !hasFocus() || selected_ < 0) {
        return;
    }
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(selected_);
    QAccessible::updateAccessibility(&event);
}

// Only the lines in view are laid out and drawn, so a long tape paints as fast as a short one.
void TapeView::paintEvent(QPaintEvent* /*event*/) {
    const int first = FirstRowInView();
    const int last = std::min(RowCount() - 1, first + RowsInView());
    if (last < first) {
        return;
    }
    QPainter painter(viewport());
    const qreal ascent = font_.StepOf(0).metrics.ascent();
    const QFont& font = font_.StepOf(0).font;
    const QColor text = ToQColor(look_.foreground);
    const QColor quiet = Quiet(look_);
    for (int shownRow = first; shownRow <= last; ++shownRow) {
        const NoteRows::Shown shown = notes_.AtRow(shownRow);
        const int row = shown.line;
        if (shown.note) {
            DrawNote(painter, row, RowRect(shownRow));
            continue;
        }
        const QRect line = RowRect(shownRow);
        if (row == selected_) {
            painter.fillRect(line, ToQColor(look_.markGround));
            painter.fillRect(line.x(), line.y(), kSelectionBarWidth, line.height(),
                             ToQColor(look_.mark));
        }
        if (const QRect mark = MarkRect(row); !mark.isEmpty()) {
            painter.fillRect(mark, quiet);
        }
        const DrawnLine& drawn = Layout(row);
        const qreal baseline = line.top() + ascent;
        painter.setPen(text);
        painter.setFont(font);
        painter.drawText(QPointF(layout::kPaperLeftMargin, baseline), drawn.operation);
        DrawAmount(painter, drawn, baseline);
    }
}

// In the smallest of the amount's sizes, cut at the paper's edge; the tooltip has it whole.
void TapeView::DrawNote(QPainter& painter, int row, const QRect& noteRow) const {
    const std::string* note = Note(row);
    if (note == nullptr) {
        return;
    }
    const TapeFont::Step& step = font_.StepOf(layout::kAmountFontSteps - 1);
    const int left =
        layout::kPaperLeftMargin + static_cast<int>(kNoteIndent * font_.StepOf(0).digitWidth);
    const int width = noteRow.width() - left - layout::kPaperRightMargin;
    painter.setPen(Quiet(look_));
    painter.setFont(step.font);
    painter.drawText(QPointF(left, noteRow.top() + font_.StepOf(0).metrics.ascent()),
                     step.metrics.elidedText(FromUtf8(*note), Qt::ElideRight, std::max(0, width)));
}

// The frame lies on the tape's own edge, outside the viewport, so it is drawn here, over
// whatever the style drew there.
bool TapeView::event(QEvent* event) {
    const bool handled = QAbstractScrollArea::event(event);
    if (event->type() == QEvent::Paint) {
        DrawFrame();
    }
    return handled;
}

void TapeView::DrawFrame() {
    QPainter painter(this);
    const QColor colour = ToQColor(hasFocus() ? look_.focus : look_.background);
    const QRect all = rect();
    const int width = kFocusFrameWidth;
    painter.fillRect(all.x(), all.y(), all.width(), width, colour);
    painter.fillRect(all.x(), all.bottom() + 1 - width, all.width(), width, colour);
    painter.fillRect(all.x(), all.y(), width, all.height(), colour);
    painter.fillRect(all.right() + 1 - width, all.y(), width, all.height(), colour);
}

bool TapeView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto& help = static_cast<const QHelpEvent&>(*event);
        const QString tip = ToolTipAt(help.pos());
        if (!tip.isEmpty()) {
            const QPoint at = help.pos();
            const int row = FirstRowInView() + at.y() / LineHeight();
            QToolTip::showText(help.globalPos(), tip, viewport(), RowRect(row));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TapeView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        font_.Clear();
        laidOut_.clear();
        UpdateScrollRange();
    }
}

void TapeView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void TapeView::scrollContentsBy(int /*dx*/, int /*dy*/) {
    viewport()->update();
}

void TapeView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPointF at = event->position();
    const int row = LineAt(QPoint(static_cast<int>(at.x()), static_cast<int>(at.y())));
    if (row >= 0) {
        SelectAndFollow(row);
    }
}

void TapeView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Qt reports the tape itself as focused once this handler returns; the selected line is
    // reported after that, so it is where a screen reader's focus ends.
    if (QAccessible::isActive()) {
        focusReport_.start();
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
            to = selected_ < 0 ? 0 : from + 1;
            break;
        case Qt::Key_PageUp: {
            // A page of rows at most: a page that ends on a note ends on the line below it.
            const NoteRows::Shown shown =
                notes_.AtRow(std::max(0, notes_.RowOfLine(from) - RowsInView()));
            to = shown.note ? shown.line + 1 : shown.line;
            break;
        }
        case Qt::Key_PageDown:
            to = notes_.AtRow(std::min(RowCount() - 1, notes_.RowOfLine(from) + RowsInView())).line;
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
    SelectAndFollow(std::clamp(to, 0, Count() - 1));
}

}  // namespace tallivo::ui
