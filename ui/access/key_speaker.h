#pragma once

#include <optional>
#include <string>

#include "engine/keys.h"
#include "engine/panel.h"
#include "speech/key_words.h"

namespace tallivo::ui {

struct FaceControls;
class SpokenStatus;

// Tells a screen reader what each key press brought about (speech/key_words.h), through the
// spoken status.  The window calls Begin before a key runs and End after it.  Without a
// screen reader both cost one test.
class KeySpeaker {
  public:
    KeySpeaker(const FaceControls& controls, SpokenStatus& status);

    // `typed`: the character typed for the key, or 0 when it was clicked or pressed.
    void Begin(CharCode typed = 0);
    void End();
    // After a paste wrote a new entry.
    void Pasted();
    // After a correction, an undo or a redo has been applied and the tape shows its result:
    // says the edited line `editedRow` as it reads now (none: only the total), then the last
    // total on the tape, or the display where the tape has none.
    void Corrected(std::optional<TapeIndex> editedRow);
    // The words Corrected says, read from the tape and the display whether or not a screen
    // reader listens.
    [[nodiscard]] std::string CorrectionWords(std::optional<TapeIndex> editedRow);

  private:
    [[nodiscard]] speech::PanelView View() const;

    const FaceControls& controls_;
    SpokenStatus& status_;
    speech::KeyWords words_;
    speech::PanelView before_;
    CharCode typed_ = 0;
    bool begun_ = false;
};

}  // namespace tallivo::ui
