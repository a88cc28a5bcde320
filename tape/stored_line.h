#pragma once

#include <string_view>

#include "engine/tape_line.h"

namespace tallivo::tape {

// The kind of a line that comes in as text alone, as a stored session brings its tape back.
// The calculator gives every line it writes with its parts, so this is the one place that
// reads a line's text for them: once, as the line comes in, and never again downstream.  A
// line is known by the calculator's own literals: the empty line, the separator whole, or an
// amount line's prefix; any other text is kOther, kept as it stands without an amount.
[[nodiscard]] engine::tape_line::LineKind KindOfStoredLine(std::string_view line);

}  // namespace tallivo::tape
