/*
 * Hands each listener call straight to the view, dropping an appended line's index because the
 * view counts its lines itself.
 */
#include "ui/tape/tape_mirror.h"

#include "ui/tape/tape_view.h"

namespace tallivo::ui {

void TapeMirror::LineAppended(TapeIndex /*index*/) {
    view_.LineAppended();
}

void TapeMirror::TapeCleared() {
    view_.Clear();
}

void TapeMirror::LinesReplaced(TapeIndex first) {
    view_.ReplaceFrom(first);
}

void TapeMirror::NoteChanged(TapeIndex index) {
    view_.NoteChanged(index);
}

}  // namespace tallivo::ui
