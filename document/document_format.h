#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "tape/tape_document.h"

namespace tallivo::document {

// A saved tape as text: UTF-8, one record a line, between a first line naming the format and
// its version and a last line that ends it (docs/document-format.md).
inline constexpr std::string_view kFormatName = "Tallivo tape";
inline constexpr int kFormatVersion = 1;

enum class DocumentFault {
    kEmpty,             // not a byte
    kNotATape,          // the first line does not name the format
    kNewerVersion,      // a version this program does not know yet
    kInvalidUtf8,       // a line that is not UTF-8
    kControlCharacter,  // a control character not written as an escape
    kUnknownRecord,     // a record of no kind the format has
    kMisplacedRecord,   // a record of a known kind where it cannot stand
    kMalformedRecord,   // a record whose fields are not what its kind has
    kUnknownKey,        // a key name no key has
    kOutOfRange,        // a number outside what its field takes
    kNoteTooLong,       // a note of more than kNoteMaxCharacters characters
    kAttachmentOrder,   // a mark, note or selection twice or out of order
    kSecondHeader,      // the first line again
    kMissingEnd,        // the file stops before its last line: it was cut short
    kTextAfterEnd,      // anything after the last line
};

struct DocumentError {
    std::size_t line = 0;  // 1-based; 0 for the file as a whole
    DocumentFault fault = DocumentFault::kEmpty;

    friend bool operator==(const DocumentError&, const DocumentError&) = default;
};

// A short English text for `fault`, for the window to translate.
[[nodiscard]] std::string_view FaultText(DocumentFault fault);

// The same tape always gives the same bytes.  A key number that is no key of the face is
// written as a name no reader takes: such a tape cannot be opened again anyway.
[[nodiscard]] std::string WriteDocument(const tape::TapeDocument& document);

// Strict: anything it does not understand refuses the whole file.  The amounts and the lines
// that marks and notes name are checked when the document is opened (TapeRecord::Open).
[[nodiscard]] std::variant<tape::TapeDocument, DocumentError> ReadDocument(std::string_view bytes);

}  // namespace tallivo::document
