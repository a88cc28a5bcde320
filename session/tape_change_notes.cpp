/*
 * Folds the tape model's calls into one pending TapeChange while noting is on.
 */
#include "session/tape_change_notes.h"

#include <utility>

#include "tape/tape_model.h"

namespace tallivo::session {

void TapeChangeNotes::LineAppended(TapeIndex index) {
    if (noting_) {
        change_.appended.push_back(model_.text(index));
    }
}

void TapeChangeNotes::TapeCleared() {
    if (noting_) {
        change_.cleared = true;
        // Lines appended before the clear are gone from the tape: append A, clear, append B leaves
        // cleared set and only B listed.
        change_.appended.clear();
    }
}

void TapeChangeNotes::LinesReplaced(TapeIndex /*first*/) {
    if (noting_) {
        rewritten_ = true;
        change_ = TapeChange{};
    }
}

void TapeChangeNotes::NoteChanged(TapeIndex /*index*/) {}

void TapeChangeNotes::SetNoting(bool noting) {
    noting_ = noting;
    rewritten_ = false;
    change_ = TapeChange{};
}

TapeChange TapeChangeNotes::TakeChange() {
    // The rewrite flag goes with the change, so rewritten() has to be asked before this call.
    rewritten_ = false;
    return std::exchange(change_, TapeChange{});
}

}  // namespace tallivo::session
