#pragma once

#include <QString>

#include "tape/tape_model.h"
#include "tape/tape_record.h"

namespace tallivo::ui {

// What the note under the display says when a correction or a note is refused.
[[nodiscard]] QString EditRefusalNote(const tape::EditRefusal& refusal);
[[nodiscard]] QString NoteRefusalNote(tape::NoteRefusal refusal);

}  // namespace tallivo::ui
