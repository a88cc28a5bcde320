#pragma once

#include <optional>
#include <string>

#include "session/byte_codec.h"
#include "tape/operation.h"

namespace tallivo::session {

// An operation as its record holds it after the record's kind: u8 operation, then the
// fields that operation needs, in this order: i32 line, i16 value, text.
void PutOperation(std::string& out, const tape::Operation& operation);
// The operation that is the rest of `reader`; nothing when it is not one whole.
[[nodiscard]] std::optional<tape::Operation> ReadOperation(PayloadReader& reader);

}  // namespace tallivo::session
