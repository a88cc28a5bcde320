#pragma once

#include <functional>

#include "tapefile/tape_sheet.h"

class QPrinter;
class QString;
class QWidget;

namespace tallivo::print {

// Puts the whole tape on paper through the platform's print dialog, modal over `parent`.
// Returns normally in every case, a cancel included.
void PrintTape(const tapefile::TapeSheet& sheet, QWidget* parent);

// The two places where printing meets the user; tests put in their own.
struct PrintTapeSteps {
    // Lets the user choose and set up the printer; false when the user cancels.
    std::function<bool(QPrinter& printer)> confirm;
    // Tells the user that a confirmed print failed, and why.
    std::function<void(const QString& reason)> reportFailure;
};

// Lets `steps.confirm` set up `printer`, then prints `sheet`.  A cancel ends it silently; a
// failure after the confirmation goes to `steps.reportFailure`, once.
void PrintTape(const tapefile::TapeSheet& sheet, QPrinter& printer, const PrintTapeSteps& steps);

}  // namespace tallivo::print
