#pragma once

// The tape as the text of a file: plain text and comma-separated values.  Both are UTF-8
// without a byte order mark; the tape's lines are UTF-8 already.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallivo::tapefile {

// Every line exactly as it stands, in order, each ended by "\n" (the last one too), so that
// an empty line at the end of the tape is kept.  An empty tape gives an empty text.
[[nodiscard]] std::string TapeText(const std::vector<std::string>& lines);

// One row of the table: what a line did, and its amount as written on the tape.
struct TapeRow {
    std::string operation;
    std::string amount;

    bool operator==(const TapeRow&) const = default;
};

// The row of one tape line: "+", "-", "*", "/", "=", "ST" or "GT" and the amount text that
// follows the line's prefix.  The separator and the empty line have no row.  A line of any
// other shape is the operation, whole, with no amount, so that no text is dropped.
[[nodiscard]] std::optional<TapeRow> RowOfLine(std::string_view line);

// The tape as RFC 4180 comma-separated values: the header row "Operation,Amount", then the
// row of every line that has one, each record ended by CR LF.  A field holding a comma, a
// double quote, CR or LF is put in double quotes, its quotes doubled.
//
// Nothing is escaped for spreadsheets that read a field starting with "=", "+", "-" or "@" as
// a formula: the operations are such signs and a negative amount starts with "-", and the
// tape holds only what the calculator wrote, never text from elsewhere.
[[nodiscard]] std::string TapeCsv(const std::vector<std::string>& lines);

}  // namespace tallivo::tapefile
