#pragma once

#include <optional>

#include <QString>
#include <QStringList>

class QPrinter;

namespace tallivo {

// Prints one document on `printer`: an empty line, the tape's lines as their exact text, and
// two empty lines, from the top left of the printable area in Times New Roman 14 point.
// A line that does not fit on the page starts the next page; the document adds no margin,
// header, footer or page number of its own.  Returns why the tape was not printed, or
// nothing once the document has reached the printer.
std::optional<QString> PrintTapeDocument(QPrinter& printer, const QStringList& tapeLines);

}  // namespace tallivo
