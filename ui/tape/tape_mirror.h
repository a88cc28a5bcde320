#pragma once

#include "tape/tape_listener.h"

namespace tallivo::tape {
class TapeModel;
}

namespace tallivo::ui {

class TapeView;

// Keeps the tape view showing the lines of the tape model: each change of the model is
// passed on as it happens, and a correction rewrites only the lines from the first that
// changed.
class TapeMirror final : public tape::TapeListener {
  public:
    TapeMirror(const tape::TapeModel& model, TapeView& view) : model_(model), view_(view) {}

    void LineAppended(TapeIndex index) override;
    void TapeCleared() override;
    void LinesReplaced(TapeIndex first) override;
    void NoteChanged(TapeIndex index) override;

  private:
    const tape::TapeModel& model_;
    TapeView& view_;
};

}  // namespace tallivo::ui
