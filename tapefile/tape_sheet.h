#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/tape_line.h"

namespace tallivo::tapefile {

// One tape line as it goes to paper, to a file or to the clipboard: the calculator's text,
// untouched, with its kind and what the user and the corrections added to it.
struct SheetLine {
    std::string text;        // exactly as the calculator wrote it, UTF-8
    std::string note;        // the user's note, UTF-8; empty when the line has none
    bool corrected = false;  // a correction changed or brought this line: it carries the mark
    engine::tape_line::LineKind kind = engine::tape_line::LineKind::kOther;

    // The amount of an amount line, a view into `text`; empty for any other line.
    [[nodiscard]] std::string_view Amount() const {
        return engine::tape_line::AmountIn(text, kind);
    }

    bool operator==(const SheetLine&) const = default;
};

// The whole tape, in order.
using TapeSheet = std::vector<SheetLine>;

}  // namespace tallivo::tapefile
