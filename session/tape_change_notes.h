#pragma once

#include "session/session_state.h"
#include "tape/tape_listener.h"

namespace tallivo::tape {
class TapeModel;
}

namespace tallivo::session {

// Listens to the tape model and, while noting, keeps what was done to the tape since the
// change was last taken: the record a key press adds to the stored session.  A correction
// rewrites lines in the middle, which no record can say: it is noted as a rewrite, and the
// session is then written afresh.
class TapeChangeNotes final : public tape::TapeListener {
  public:
    explicit TapeChangeNotes(const tape::TapeModel& model) : model_(model) {}

    void LineAppended(TapeIndex index) override;
    void TapeCleared() override;
    void LinesReplaced(TapeIndex first) override;
    void NoteChanged(TapeIndex index) override;

    // Starts or stops noting; either way the change noted so far is dropped.
    void SetNoting(bool noting);
    [[nodiscard]] bool noting() const { return noting_; }
    // The change since the last call, which starts a new one.
    [[nodiscard]] TapeChange TakeChange();
    // Whether lines were rewritten since the change was last taken.
    [[nodiscard]] bool rewritten() const { return rewritten_; }

  private:
    const tape::TapeModel& model_;
    bool noting_ = false;
    bool rewritten_ = false;
    TapeChange change_;
};

}  // namespace tallivo::session
