#pragma once

#include "tapefile/tape_sheet.h"

namespace tallivo::tape {

class TapeModel;

// The tape as paper, files and the clipboard take it: every line with its kind, its note and
// whether a correction marked it.
[[nodiscard]] tapefile::TapeSheet SheetOf(const TapeModel& tape);

}  // namespace tallivo::tape
