#pragma once

// The tape as the text of a file: plain text and comma-separated values.  Both are UTF-8
// without a byte order mark; the tape's lines and notes are UTF-8 already.  Correction marks
// are left out: they belong to the drawn tape, on screen and on paper.

#include <string>
#include <string_view>

#include "tapefile/tape_sheet.h"

namespace tallivo::tapefile {

// What starts a note's line in the text form.  No tape line starts with more than one space,
// so a note can never read as a line the calculator wrote.
inline constexpr std::string_view kNoteIndent = "    ";

// `note` as one line of text: every control character (C0, DEL and C1, which hold CR, LF, tab
// and NEL) and the Unicode line and paragraph separators become a space each, so that a note
// never breaks its line or record.  Everything else is kept as it is.
[[nodiscard]] std::string NoteOnOneLine(std::string_view note);

// Every line exactly as it stands, in order, each ended by "\n" (the last one too), so that
// an empty line at the end of the tape is kept.  A line's note follows on a line of its own,
// kNoteIndent and the note on one line.  An empty tape gives an empty text.
[[nodiscard]] std::string TapeText(const TapeSheet& sheet);

// The tape as RFC 4180 comma-separated values: the header row "Operation,Amount,Note", then
// the row of every line that has one with the line's note on one line (empty without a note),
// each record ended by CR LF.  An amount line's row is its sign ("+", "-", "*", "/", "=", "ST"
// or "GT") and its amount as written on the tape; a line of another kind (kOther) is the
// operation, whole, with no amount, so that no text is dropped.  The separator and the empty
// line have no row of their own.  A line without a row but with a note (the separator, an empty
// line) gives a row of empty operation and amount, so that no note is lost.  A field holding a
// comma, a double quote, CR or LF is put in double quotes, its quotes doubled.
//
// Nothing is escaped for spreadsheets that read a field starting with "=", "+", "-" or "@" as
// a formula: the operations are such signs and a negative amount starts with "-", and a note
// is kept as the user wrote it.
[[nodiscard]] std::string TapeCsv(const TapeSheet& sheet);

}  // namespace tallivo::tapefile
