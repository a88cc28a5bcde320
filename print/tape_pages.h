#pragma once

#include <optional>

#include <QString>

#include "tapefile/tape_sheet.h"

class QPagedPaintDevice;
class QPainter;

namespace tallivo::print {

// The size of a note's text, in points: smaller than the tape's 14 so that a note reads as
// an addition to its line, not as a line of its own.
inline constexpr qreal kNotePointSize = 10;

// Draws `sheet` on the pages of `device`, on which `painter` is active: an empty line, the
// tape's lines as their exact text, and two empty lines, from the top left of the printable
// area in Times New Roman 14 point.
//
// A line's note is drawn under it in the same face at kNotePointSize in grey, from four
// spaces in, wrapped at the printable width; a note too long for one page ends in "…".  A
// corrected line has a grey "•" at its left, and then every line of the sheet moves right
// by the mark's room, so the lines still start in one column.  A tape without notes or marks
// is drawn exactly as a list of its lines.
//
// A line that does not fit on the page, with its note, starts the next page; nothing adds a
// margin, header, footer or page number of its own.  Returns why it stopped early.
std::optional<QString> DrawTapePages(QPagedPaintDevice& device, QPainter& painter,
                                     const tapefile::TapeSheet& sheet);

}  // namespace tallivo::print
