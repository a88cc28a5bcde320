#pragma once

#include <QObject>
#include <optional>
#include <string>

#include "engine/keys.h"
#include "engine/panel.h"
#include "speech/key_words.h"

namespace tallivo::ui {

class RecordController;
struct RecordChange;
class SpokenStatus;

// Tells a screen reader what each change of the record brought about (speech/key_words.h),
// through the spoken status: the words of a key, a paste, and after a correction, a note, an
// undo or a redo the edited line and the last total.  Without a screen reader a change costs
// one test and the copy of what the next key's words start from.
class KeySpeaker final : public QObject {
    Q_OBJECT
  public:
    KeySpeaker(const RecordController& controller, SpokenStatus& status);

    // The words said after a correction, an undo or a redo: the edited line `editedRow` as it
    // reads now (none: only the total), then the last total on the tape, or the display where
    // the tape has none.  Read from the record whether or not a screen reader listens.
    [[nodiscard]] std::string CorrectionWords(std::optional<engine::TapeIndex> editedRow);

  private:
    void Heard(const RecordChange& change);
    [[nodiscard]] speech::PanelView View() const;

    const RecordController& controller_;
    SpokenStatus& status_;
    speech::KeyWords words_;
    // What the panel showed after the change before.
    speech::PanelView before_;
};

}  // namespace tallivo::ui
