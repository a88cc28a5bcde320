#pragma once

#include <functional>
#include <optional>

#include "print/save_tape.h"

class QWidget;

namespace tallivo::print {

// Shows the platform's save dialog, modal over `parent`, offering the tape's forms as
// filters and starting at the suggested file; nothing when cancelled.  A name without an
// extension gets the one of the chosen filter; a name ending in ".txt", ".csv" or ".pdf" is
// written in that form whatever the filter.  A dialog that does not reach the screen within
// kDialogShowLimit counts as cancelled.
std::function<std::optional<TapeFile>(const QString& suggested)> ChooseWithSaveDialog(
    QWidget* parent);

}  // namespace tallivo::print
