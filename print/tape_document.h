#pragma once

#include <optional>

#include <QString>

#include "tapefile/tape_sheet.h"

class QPrinter;

namespace tallivo::print {

// Prints `sheet` on `printer` as one document, laid out as DrawTapePages says (tape_pages.h).
// Returns why the tape was not printed, or nothing once the document has reached the printer.
std::optional<QString> PrintTapeDocument(QPrinter& printer, const tapefile::TapeSheet& sheet);

}  // namespace tallivo::print
