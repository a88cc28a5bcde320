#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "session/byte_codec.h"
#include "session/session_format.h"

namespace tallivo::session {

// A run of tape lines as a record holds it: u32 line count, each line as a text.
void PutLines(std::string& out, const std::vector<std::string>& lines, std::size_t first,
              std::size_t count);
// Appends to `tape` the `count` lines next in `reader`, whose payload is `payloadSize` bytes;
// false when they are cut short.
[[nodiscard]] bool ReadLines(PayloadReader& reader, std::uint32_t count, std::size_t payloadSize,
                             TapeSink& tape);

// How many lines from `first` go into one record: at most kLinesPerRecord, and no more once
// the record holds kRecordSplitBytes.
[[nodiscard]] std::size_t LinesInRecord(const std::vector<std::string>& lines, std::size_t first);

}  // namespace tallivo::session
