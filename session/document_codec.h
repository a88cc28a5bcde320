#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "session/byte_codec.h"
#include "session/session_format.h"
#include "tape/tape_document.h"

namespace tallivo::session {

// A kept document base's pieces as records hold them (session_format.h lays them out).  Long
// lists go into records of at most kLinesPerRecord entries, ending one once it passes
// kRecordSplitBytes, as the base lines do.

// Appends to `out` the records of `document`'s inputs, marks, notes and its end.
void PutDocumentRecords(std::string& out, const tape::TapeDocument& document);
// The link's payload after its kind.
void PutLink(std::string& out, const DocumentLink& link);

// Each reads the payload after its kind into `document`; false when it is malformed.
[[nodiscard]] bool ReadDocumentInputs(PayloadReader& reader, tape::TapeDocument& document);
[[nodiscard]] bool ReadDocumentMarks(PayloadReader& reader, tape::TapeDocument& document);
[[nodiscard]] bool ReadDocumentNotes(PayloadReader& reader, tape::TapeDocument& document);
// The base panel and the selection, which end the document.
[[nodiscard]] bool ReadDocumentEnd(PayloadReader& reader, tape::TapeDocument& document);
[[nodiscard]] std::optional<DocumentLink> ReadLink(PayloadReader& reader);

}  // namespace tallivo::session
