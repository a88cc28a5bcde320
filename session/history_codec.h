#pragma once

#include <optional>
#include <string>

#include "session/byte_codec.h"
#include "tape/kept_tape.h"

namespace tallivo::session {

// A kept tape's history as its record holds it (session_format.h lays it out).

// Appends to `out` the record of `history`.
void AppendHistoryRecord(std::string& out, const tape::KeptHistory& history);
// Reads the payload after its kind; none when it is malformed.
[[nodiscard]] std::optional<tape::KeptHistory> ReadHistory(PayloadReader& reader);

}  // namespace tallivo::session
