/*
 * Writes the tape out in two forms, each built whole in one string. Both pass notes through
 * NoteOnOneLine first; the CSV form then quotes its fields where needed through AppendRecord and
 * AppendField, while the text form copies the tape's lines as they are.
 */
#include "tapefile/tape_text.h"

#include "engine/tape_line.h"

namespace tallivo::tapefile {
namespace {

constexpr std::string_view kRecordEnd = "\r\n";

// How many bytes at the start of `rest` make one character that breaks a line or controls
// the terminal: 0 when the first character is an ordinary one.
std::size_t ControlLength(std::string_view rest) {
    // `rest` must not be empty. The cast keeps bytes from 0x80 up from turning negative and
    // passing for controls below 0x20.
    const auto first = static_cast<unsigned char>(rest[0]);
    if (first < 0x20 || first == 0x7f) {
        return 1;
    }
    // C1 controls, U+0080 to U+009F: C2 80 to C2 9F.
    if (first == 0xc2 && rest.size() >= 2 && static_cast<unsigned char>(rest[1]) >= 0x80 &&
        static_cast<unsigned char>(rest[1]) <= 0x9f) {
        return 2;
    }
    // The line and paragraph separators, U+2028 and U+2029: E2 80 A8 and E2 80 A9.
    if (rest.starts_with("\xe2\x80\xa8") || rest.starts_with("\xe2\x80\xa9")) {
        return 3;
    }
    return 0;
}

void AppendField(std::string& csv, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        csv += field;
        return;
    }
    csv += '"';
    // A note of say "hi" comes out as "say ""hi""", the outer pair written before and after this
    // loop.
    for (const char c : field) {
        if (c == '"') {
            csv += '"';
        }
        csv += c;
    }
    csv += '"';
}

void AppendRecord(std::string& csv, std::string_view operation, std::string_view amount,
                  std::string_view note) {
    AppendField(csv, operation);
    csv += ',';
    AppendField(csv, amount);
    csv += ',';
    AppendField(csv, NoteOnOneLine(note));
    csv += kRecordEnd;
}

}  // namespace

std::string NoteOnOneLine(std::string_view note) {
    std::string line;
    line.reserve(note.size());
    for (std::size_t i = 0; i < note.size();) {
        if (const std::size_t control = ControlLength(note.substr(i))) {
            line += ' ';
            i += control;
        } else {
            // One byte at a time is enough: in UTF-8 the lead bytes C2 and E2 never occur inside
            // another character, so the next test cannot match halfway through one.
            line += note[i];
            ++i;
        }
    }
    return line;
}

std::string TapeText(const TapeSheet& sheet) {
    std::string text;
    std::size_t size = 0;
    for (const SheetLine& line : sheet) {
        size += line.text.size() + 1;
        if (!line.note.empty()) {
            // The note's raw length is an upper bound, as a control character of 1 to 3 bytes
            // shrinks to one space, so the reserve covers the whole text.
            size += kNoteIndent.size() + line.note.size() + 1;
        }
    }
    text.reserve(size);
    for (const SheetLine& line : sheet) {
        text += line.text;
        text += '\n';
        if (!line.note.empty()) {
            text += kNoteIndent;
            text += NoteOnOneLine(line.note);
            text += '\n';
        }
    }
    return text;
}

std::string TapeCsv(const TapeSheet& sheet) {
    std::string csv = "Operation,Amount,Note";
    csv += kRecordEnd;
    for (const SheetLine& line : sheet) {
        if (engine::tape_line::HasAmount(line.kind)) {
            // An amount with grouping commas, such as 1,234.50, gets quotes in AppendField and so
            // stays one field.
            AppendRecord(csv, engine::tape_line::Sign(line.kind), line.Amount(), line.note);
        } else if (line.kind == engine::tape_line::LineKind::kOther) {
            AppendRecord(csv, line.text, {}, line.note);
        } else if (!line.note.empty()) {
            AppendRecord(csv, {}, {}, line.note);
        }
    }
    return csv;
}

}  // namespace tallivo::tapefile
