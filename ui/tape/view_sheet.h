#pragma once

#include "tapefile/tape_sheet.h"

namespace tallivo::ui {

class TapeView;

// The tape as paper, files and the clipboard take it: the view's lines, in order, each with
// no note and no mark, as the view holds neither.
[[nodiscard]] tapefile::TapeSheet SheetOfView(const TapeView& tape);

}  // namespace tallivo::ui
