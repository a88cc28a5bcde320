#pragma once

#include "engine/panel.h"

namespace tallivo::tape {

// Told what changed on the tape, so that a view repaints only that.  Every call comes after
// the change, with the model already in its new state.
class TapeListener {
  public:
    virtual ~TapeListener() = default;

    // Line `index`, now the last one, was appended.
    virtual void LineAppended(engine::TapeIndex index) = 0;
    // Every line was removed.
    virtual void TapeCleared() = 0;
    // The lines from `first` to the end were written again after a correction, an undo or a
    // redo: their texts, marks or count may differ; the lines before `first` did not change.
    virtual void LinesReplaced(engine::TapeIndex first) = 0;
    // The note of line `index` was set or removed.
    virtual void NoteChanged(engine::TapeIndex index) = 0;

  protected:
    TapeListener() = default;
    TapeListener(const TapeListener&) = default;
    TapeListener& operator=(const TapeListener&) = default;
};

}  // namespace tallivo::tape
