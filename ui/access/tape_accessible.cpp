/*
 * Presents the tape to screen readers as a list whose items are made on request and read the view
 * afresh at each question. The list keeps two structures in step: a map from row to registered
 * item, and a list of rows by last use that decides which item to drop. An item holds only the
 * view and its row, so its text, place and state follow the tape without any update.
 */
#include "ui/access/tape_accessible.h"

#include <QCoreApplication>
#include <QWindow>

#include "speech/key_words.h"
#include "tape/tape_model.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui {
namespace {

std::string Translated(const std::string& english) {
    return QCoreApplication::translate("Tape", english.c_str()).toStdString();
}

// What a line's description says of it, in the language of the moment.
speech::LineVocabulary LineWords() {
    // The default vocabulary holds the English texts, which serve as the keys for translation; it
    // is translated anew at each call, so no text of an earlier language is kept.
    const speech::LineVocabulary english;
    return {Translated(english.blankLine), Translated(english.correctedWas),
            Translated(english.addedByCorrection)};
}

}  // namespace

TapeAccessible::TapeAccessible(TapeView* tape) : QAccessibleWidget(tape, QAccessible::List) {}

TapeAccessible::~TapeAccessible() {
    // The items have no QObject of their own to be deleted with, so the list deletes those it
    // still keeps.
    for (const auto& [row, kept] : kept_) {
        QAccessible::deleteAccessibleInterface(kept.id);
    }
}

TapeView& TapeAccessible::Tape() const {
    return *static_cast<TapeView*>(widget());
}

int TapeAccessible::childCount() const {
    return Tape().Count();
}

QAccessibleInterface* TapeAccessible::child(int index) const {
    if (index < 0 || index >= Tape().Count()) {
        return nullptr;
    }
    if (const auto found = kept_.find(index); found != kept_.end()) {
        // Moves the row to the most recent end. Splicing relinks the node without copying it, so
        // the iterator stored in Kept stays valid.
        uses_.splice(uses_.end(), uses_, found->second.use);
        return QAccessible::accessibleInterface(found->second.id);
    }
    // With 512 items kept, a request for another row first deletes the one used longest ago. Map,
    // list and registry must all lose it together, and a pointer handed out for that row must not
    // be used afterwards.
    if (kept_.size() >= kKeptLines) {
        const int oldest = uses_.front();
        QAccessible::deleteAccessibleInterface(kept_.at(oldest).id);
        kept_.erase(oldest);
        uses_.pop_front();
    }
    auto* line = new TapeLineAccessible(Tape(), index);
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(line);
    kept_.emplace(index, Kept{id, uses_.insert(uses_.end(), index)});
    return line;
}

int TapeAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* line = dynamic_cast<const TapeLineAccessible*>(child);
    // The row is given only for an item of this very tape that is still within its length; an item
    // of another kind fails the cast and gets -1.
    return line != nullptr && line->parent() == this && line->isValid() ? line->Row() : -1;
}

QAccessibleInterface* TapeAccessible::childAt(int x, int y) const {
    const TapeView& view = Tape();
    // The point comes in screen coordinates, while LineAt works in those of the viewport. A result
    // outside the tape's rows ends as null in child.
    return child(view.LineAt(view.viewport()->mapFromGlobal(QPoint(x, y))));
}

QAccessibleInterface* TapeAccessible::focusChild() const {
    if (!Tape().hasFocus()) {
        return nullptr;
    }
    return child(Tape().Selected());
}

TapeLineAccessible::TapeLineAccessible(TapeView& tape, int row) : tape_(&tape), row_(row) {}

bool TapeLineAccessible::isValid() const {
    return tape_ != nullptr && row_ < tape_->Count();
}

QWindow* TapeLineAccessible::window() const {
    return tape_ != nullptr ? tape_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TapeLineAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(tape_.data());
}

QString TapeLineAccessible::text(QAccessible::Text kind) const {
    if (!isValid()) {
        return {};
    }
    const QString& line = tape_->Line(row_);
    switch (kind) {
        case QAccessible::Name:
            return line;
        case QAccessible::Description: {
            const tape::LineMark* mark = tape_->Mark(row_);
            // The earlier content is passed by pointer, and is null when the line has no mark or
            // its mark holds none.
            const speech::LineAnnotation annotation{
                tape_->Note(row_), mark != nullptr,
                mark != nullptr && mark->was ? &*mark->was : nullptr};
            return QString::fromStdString(
                speech::LineDescription(tape_->Utf8Line(row_), annotation, LineWords()));
        }
        default:
            return {};
    }
}

QRect TapeLineAccessible::rect() const {
    if (!isValid()) {
        return {};
    }
    // LineRect is relative to the viewport, so only the corner needs mapping to the screen; the
    // size stays the same.
    const QRect line = tape_->LineRect(row_);
    return {tape_->viewport()->mapToGlobal(line.topLeft()), line.size()};
}

QAccessible::State TapeLineAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.focusable = true;
    // The selected line counts as focused only while the tape has the focus, which matches what
    // focusChild answers.
    if (row_ == tape_->Selected()) {
        state.selected = true;
        state.focused = tape_->hasFocus();
    }
    // A line partly in view is not offscreen: in a viewport 200 pixels high, a line from 190 to
    // 210 still intersects it.
    if (!tape_->viewport()->rect().intersects(tape_->LineRect(row_))) {
        state.offscreen = true;
    }
    return state;
}

}  // namespace tallivo::ui
