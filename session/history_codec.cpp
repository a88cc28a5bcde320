/*
 * Writes a kept tape's history as one record and reads it back. The payload holds the next id, the
 * amounts, the undo and redo stacks, the marks and the notes, each list after its own count.
 * Nothing in the payload names a field, so AppendHistoryRecord and ReadHistory must go through the
 * fields in the same order. The helpers fill their target as they read and may stop half-way,
 * which does no harm because ReadHistory builds a local history and returns it only when
 * everything was read.
 */
#include "session/history_codec.h"

#include <cstdint>

#include "session/record_framing.h"
#include "session/record_kinds.h"

namespace tallivo::session {
namespace {

// An edit takes three u32s, 12 bytes, and an input set aside takes 4 + 1 + 2 + 4 = 11. A stack of
// two edits and one such input is therefore 4 + 24 + 4 + 11 = 43 bytes.
void PutStack(std::string& out, const tape::HistoryStack& stack) {
    PutU32(out, static_cast<std::uint32_t>(stack.edits.size()));
    for (const tape::HistoryEdit& edit : stack.edits) {
        PutU32(out, edit.position);
        PutU32(out, edit.inList);
        PutU32(out, edit.aside);
    }
    PutU32(out, static_cast<std::uint32_t>(stack.aside.size()));
    for (const tape::Input& input : stack.aside) {
        PutU32(out, input.id);
        out.push_back(static_cast<char>(input.kind));
        PutU16(out, static_cast<std::uint16_t>(input.value));
        // An entry is stored by its amount's index, not by the amount's text. Other kinds write 0
        // to keep the size of an input fixed.
        PutU32(out, input.kind == tape::InputKind::kSetEntry ? input.Text() : 0U);
    }
}

bool ReadStack(PayloadReader& reader, tape::HistoryStack& stack) {
    const auto edits = reader.U32();
    if (!edits) {
        return false;
    }
    for (std::uint32_t n = 0; n < *edits; ++n) {
        const auto position = reader.U32();
        const auto inList = reader.U32();
        const auto aside = reader.U32();
        if (!position || !inList || !aside) {
            return false;
        }
        stack.edits.push_back(tape::HistoryEdit{*position, *inList, *aside});
    }
    const auto aside = reader.U32();
    if (!aside) {
        return false;
    }
    for (std::uint32_t n = 0; n < *aside; ++n) {
        const auto id = reader.U32();
        const auto kind = reader.U8();
        const auto value = reader.U16();
        const auto text = reader.U32();
        // The kind is checked against the highest one before the cast, so no value outside the
        // enumeration gets into the stack.
        if (!id || !kind || !value || !text ||
            *kind > static_cast<std::uint8_t>(tape::InputKind::kDecimals)) {
            return false;
        }
        const auto inputKind = static_cast<tape::InputKind>(*kind);
        // A set-entry has its amount's index alone, which must fit an input.
        if (inputKind == tape::InputKind::kSetEntry && *text >= tape::kMaxAmounts) {
            return false;
        }
        stack.aside.push_back(
            inputKind == tape::InputKind::kSetEntry
                ? tape::Input::Entry(*id, *text)
                : tape::Input::Of(*id, inputKind, static_cast<std::int16_t>(*value)));
    }
    return true;
}

// Sets `key` only when both halves were read.
bool ReadKey(PayloadReader& reader, tape::LineKey& key) {
    const auto input = reader.U32();
    const auto ordinal = reader.U32();
    if (!input || !ordinal) {
        return false;
    }
    key = tape::LineKey{*input, *ordinal};
    return true;
}

bool ReadAnnotations(PayloadReader& reader, tape::KeptHistory& history) {
    const auto marks = reader.U32();
    if (!marks) {
        return false;
    }
    for (std::uint32_t n = 0; n < *marks; ++n) {
        tape::LineKey key;
        const bool keyRead = ReadKey(reader, key);
        const auto hasWas = reader.U8();
        const auto was = reader.Text();
        // All fields of the mark are read before they are judged, since a read past the end just
        // gives nothing. An earlier text without its flag is refused.
        if (!keyRead || !hasWas || !was || *hasWas > 1 || (*hasWas == 0 && !was->empty())) {
            return false;
        }
        tape::LineMark mark;
        if (*hasWas == 1) {
            mark.was = std::string(*was);
        }
        history.marks.emplace_back(key, std::move(mark));
    }
    const auto notes = reader.U32();
    if (!notes) {
        return false;
    }
    for (std::uint32_t n = 0; n < *notes; ++n) {
        tape::LineKey key;
        const bool keyRead = ReadKey(reader, key);
        const auto text = reader.Text();
        if (!keyRead || !text) {
            return false;
        }
        history.notes.emplace_back(key, std::string(*text));
    }
    return true;
}

}  // namespace

void AppendHistoryRecord(std::string& out, const tape::KeptHistory& history) {
    const std::size_t start = StartRecord(out);
    out.push_back(static_cast<char>(kKeptHistory));
    PutU32(out, history.nextId);
    PutU32(out, static_cast<std::uint32_t>(history.amounts.size()));
    for (const std::string& amount : history.amounts) {
        PutText(out, amount);
    }
    PutStack(out, history.undo);
    PutStack(out, history.redo);
    PutU32(out, static_cast<std::uint32_t>(history.marks.size()));
    for (const auto& [key, mark] : history.marks) {
        PutU32(out, key.input);
        PutU32(out, key.ordinal);
        // Tells a mark with an empty earlier text from one with none; the text alone could not.
        out.push_back(static_cast<char>(mark.was ? 1 : 0));
        PutText(out, mark.was.value_or(std::string()));
    }
    PutU32(out, static_cast<std::uint32_t>(history.notes.size()));
    for (const auto& [key, note] : history.notes) {
        PutU32(out, key.input);
        PutU32(out, key.ordinal);
        PutText(out, note);
    }
    // The head can be filled in only once the last note is in, as it describes the whole payload.
    FinishRecord(out, start);
}

std::optional<tape::KeptHistory> ReadHistory(PayloadReader& reader) {
    tape::KeptHistory history;
    const auto nextId = reader.U32();
    const auto amounts = reader.U32();
    if (!nextId || !amounts) {
        return std::nullopt;
    }
    history.nextId = *nextId;
    for (std::uint32_t n = 0; n < *amounts; ++n) {
        const auto amount = reader.Text();
        if (!amount) {
            return std::nullopt;
        }
        history.amounts.emplace_back(*amount);
    }
    // The calls run from left to right and stop at the first failure. Both stacks have the same
    // layout, so swapping the two reads would exchange undo and redo without any error. Bytes
    // after the notes make the history malformed.
    if (!ReadStack(reader, history.undo) || !ReadStack(reader, history.redo) ||
        !ReadAnnotations(reader, history) || !reader.AtEnd()) {
        return std::nullopt;
    }
    return history;
}

}  // namespace tallivo::session
