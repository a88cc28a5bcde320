#pragma once

#include "tape/tape_listener.h"

namespace tallivo::ui {

class TapeView;

// Keeps the tape view showing the lines of the tape model it reads: each change of the model
// is passed on as it happens, and a correction redraws only from the first line that changed.
class TapeMirror final : public tape::TapeListener {
  public:
    explicit TapeMirror(TapeView& view) : view_(view) {}

    void LineAppended(TapeIndex index) override;
    void TapeCleared() override;
    void LinesReplaced(TapeIndex first) override;
    void NoteChanged(TapeIndex index) override;

  private:
    TapeView& view_;
};

}  // namespace tallivo::ui
