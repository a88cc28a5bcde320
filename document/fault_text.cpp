/*
 * Looks up the English sentence that says what is wrong with a saved tape. A constant table pairs
 * fault codes with texts, and the lookup goes through it from the top until the code matches.
 */
#include <array>
#include <utility>

#include "document/document_format.h"

namespace tallivo::document {
namespace {

// One table, so the window can translate every text in one place.
constexpr std::array<std::pair<DocumentFault, std::string_view>, 15> kTexts = {{
    {DocumentFault::kEmpty, "The file is empty."},
    {DocumentFault::kNotATape, "The file is not a saved tape."},
    {DocumentFault::kNewerVersion, "The tape was saved by a newer version of the program."},
    {DocumentFault::kInvalidUtf8, "A line is not valid UTF-8 text."},
    {DocumentFault::kControlCharacter, "A line holds a control character."},
    {DocumentFault::kUnknownRecord, "A line is of no kind a saved tape has."},
    {DocumentFault::kMisplacedRecord, "A line stands where it cannot."},
    {DocumentFault::kMalformedRecord, "A line's values are not written as they must be."},
    {DocumentFault::kUnknownKey, "A line names no key of the calculator."},
    {DocumentFault::kOutOfRange, "A number is out of its range."},
    {DocumentFault::kNoteTooLong, "A note is longer than 200 characters."},
    {DocumentFault::kAttachmentOrder, "A mark, note or selection is repeated or out of order."},
    {DocumentFault::kSecondHeader, "The file holds a second tape's first line."},
    {DocumentFault::kMissingEnd, "The file stops before its end: it was cut short."},
    {DocumentFault::kTextAfterEnd, "The file goes on after its end."},
}};

}  // namespace

// The view points at a string literal, so it stays valid for the whole run and callers need not
// copy it.
std::string_view FaultText(DocumentFault fault) {
    for (const auto& [known, text] : kTexts) {
        if (known == fault) {
            return text;
        }
    }
    // Reached for a value that has no row: a fault added to the enum without one comes out as
    // empty text, not as an error.
    return {};
}

}  // namespace tallivo::document
