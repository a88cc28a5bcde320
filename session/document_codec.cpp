/*
 * Turns a tape document into a run of session records and back. PutDocumentRecords writes the
 * inputs, marks and notes, splitting a long list over several records, then one end record with
 * the base panel and the selection; it leaves the base lines out. The list readers append to the
 * document they are given, so a split list comes together when its records are read in order. A
 * failed read can leave the items before the fault in the document, so the caller must drop it
 * then.
 */
#include "session/document_codec.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "session/lines_codec.h"
#include "session/panel_codec.h"
#include "session/record_framing.h"
#include "session/record_kinds.h"

namespace tallivo::session {
namespace {

// The base lines' place in a stored line: no input position comes near it.
constexpr std::uint32_t kBaseLinesInput = std::numeric_limits<std::uint32_t>::max();

// The in-memory marker for the base lines is swapped for the largest u32 here, and ReadLine swaps
// it back, so the stored form does not depend on the marker's own value.
void PutLine(std::string& out, const tape::DocumentLine& line) {
    PutU32(out, line.input == tape::DocumentLine::kBaseLines
                    ? kBaseLinesInput
                    : static_cast<std::uint32_t>(line.input));
    PutU32(out, line.ordinal);
}

std::optional<tape::DocumentLine> ReadLine(PayloadReader& reader) {
    const auto input = reader.U32();
    const auto ordinal = reader.U32();
    if (!input || !ordinal) {
        return std::nullopt;
    }
    return tape::DocumentLine{
        *input == kBaseLinesInput ? tape::DocumentLine::kBaseLines : std::size_t{*input}, *ordinal};
}

// An input of another kind than set-entry still writes an empty text, so ReadInput can read the
// same three fields for every kind. Such an input takes 1 + 2 + 4 = 7 bytes.
void PutInput(std::string& out, const tape::TapeDocument& document,
              const tape::DocumentInput& input) {
    out.push_back(static_cast<char>(input.kind));
    // The value goes out as its 16-bit pattern: -1 is stored as 0xFFFF, and the cast to int16_t in
    // ReadInput makes it -1 again.
    PutU16(out, static_cast<std::uint16_t>(input.value));
    PutText(out, input.kind == tape::InputKind::kSetEntry ? document.AmountOf(input)
                                                          : std::string_view());
}

void PutMark(std::string& out, const tape::DocumentMark& mark) {
    PutLine(out, mark.line);
    // The flag keeps a mark whose earlier text was empty apart from one that has no earlier text,
    // as both write an empty text.
    out.push_back(static_cast<char>(mark.mark.was ? 1 : 0));
    PutText(out, mark.mark.was.value_or(std::string()));
}

void PutNote(std::string& out, const tape::DocumentNote& note) {
    PutLine(out, note.line);
    PutText(out, note.text);
}

// Appends `items` as records of `kind`, each a u32 count and the items `put` writes.
template <typename Items, typename Put>
void PutInRecords(std::string& out, std::uint8_t kind, const Items& items, const Put& put) {
    std::size_t first = 0;
    // An empty list writes no record at all. If a record had room for 2 items, 5 items would go
    // out as 2, 2 and 1, with `first` going 0, 2, 4, 5.
    while (first < items.size()) {
        const std::size_t start = StartRecord(out);
        out.push_back(static_cast<char>(kind));
        const std::size_t countAt = out.size();
        PutU32(out, 0);
        const std::size_t itemsAt = out.size();
        std::size_t count = 0;
        // The size is checked before an item is added, so a record can pass kRecordSplitBytes by
        // part of its last item, and an item larger than the limit still gets into a record.
        while (first + count < items.size() && count < kLinesPerRecord &&
               out.size() - itemsAt < kRecordSplitBytes) {
            put(out, items[first + count]);
            ++count;
        }
        std::string counted;
        PutU32(counted, static_cast<std::uint32_t>(count));
        // The count is known only now. It is four bytes, as is the zero it replaces, so the items
        // after it do not move.
        out.replace(countAt, counted.size(), counted);
        FinishRecord(out, start);
        first += count;
    }
}

// Reads a u32 count, then that many items, each with `readOne`, which says whether it could.
template <typename ReadOne>
bool ReadEach(PayloadReader& reader, const ReadOne& readOne) {
    const auto count = reader.U32();
    if (!count) {
        return false;
    }
    // Nothing is reserved from the count, so one that is too large for the payload just ends at
    // the first item that cannot be read.
    for (std::uint32_t n = 0; n < *count; ++n) {
        if (!readOne(reader)) {
            return false;
        }
    }
    // Bytes left over after the last item make the record malformed too.
    return reader.AtEnd();
}

// The same with each item read by `read` into `items`.
template <typename Item, typename Read>
bool ReadCounted(PayloadReader& reader, std::vector<Item>& items, const Read& read) {
    return ReadEach(reader, [&](PayloadReader& from) {
        std::optional<Item> item = read(from);
        if (item) {
            items.push_back(std::move(*item));
        }
        return item.has_value();
    });
}

// Each input into `document`, with its amount among the document's amounts.
bool ReadInput(PayloadReader& reader, tape::TapeDocument& document) {
    const auto kind = reader.U8();
    const auto value = reader.U16();
    const auto amount = reader.Text();
    // kDecimals serves as the highest kind here, so a kind numbered above it is refused until this
    // bound is moved.
    if (!kind || !value || !amount ||
        *kind > static_cast<std::uint8_t>(tape::InputKind::kDecimals)) {
        return false;
    }
    const auto inputKind = static_cast<tape::InputKind>(*kind);
    if (inputKind == tape::InputKind::kSetEntry) {
        document.AppendAmount(std::string(*amount));
        // AppendAmount has added the input together with its amount, which leaves only the value
        // to set on the last input.
        document.inputs.back().value = static_cast<std::int16_t>(*value);
    } else {
        document.inputs.push_back({inputKind, static_cast<std::int16_t>(*value), 0});
    }
    return true;
}

std::optional<tape::DocumentMark> ReadMark(PayloadReader& reader) {
    const auto line = ReadLine(reader);
    const auto hasWas = reader.U8();
    const auto was = reader.Text();
    // A flag of 0 with a text after it is refused, as is a flag above 1, so each mark has just one
    // stored form.
    if (!line || !hasWas || !was || *hasWas > 1 || (*hasWas == 0 && !was->empty())) {
        return std::nullopt;
    }
    tape::DocumentMark mark{*line, {}};
    if (*hasWas == 1) {
        mark.mark.was = std::string(*was);
    }
    return mark;
}

std::optional<tape::DocumentNote> ReadNote(PayloadReader& reader) {
    const auto line = ReadLine(reader);
    const auto text = reader.Text();
    if (!line || !text) {
        return std::nullopt;
    }
    return tape::DocumentNote{*line, std::string(*text)};
}

}  // namespace

void PutDocumentRecords(std::string& out, const tape::TapeDocument& document) {
    PutInRecords(out, kDocumentInputs, document.inputs,
                 [&document](std::string& into, const tape::DocumentInput& input) {
                     PutInput(into, document, input);
                 });
    PutInRecords(out, kDocumentMarks, document.marks, PutMark);
    PutInRecords(out, kDocumentNotes, document.notes, PutNote);
    // The end record is written even when all three lists are empty.
    const std::size_t start = StartRecord(out);
    out.push_back(static_cast<char>(kDocumentEnd));
    PutPanel(out, document.base.panel, document.base.registers);
    out.push_back(static_cast<char>(document.selected ? 1 : 0));
    // Without a selection a default line fills the place, so the layout stays fixed;
    // ReadDocumentEnd reads it and drops it.
    PutLine(out, document.selected.value_or(tape::DocumentLine{}));
    FinishRecord(out, start);
}

void PutLink(std::string& out, const DocumentLink& link) {
    PutText(out, link.path);
    out.push_back(static_cast<char>(link.modified ? 1 : 0));
}

bool ReadDocumentInputs(PayloadReader& reader, tape::TapeDocument& document) {
    return ReadEach(reader, [&document](PayloadReader& from) { return ReadInput(from, document); });
}

bool ReadDocumentMarks(PayloadReader& reader, tape::TapeDocument& document) {
    return ReadCounted(reader, document.marks, ReadMark);
}

bool ReadDocumentNotes(PayloadReader& reader, tape::TapeDocument& document) {
    return ReadCounted(reader, document.notes, ReadNote);
}

bool ReadDocumentEnd(PayloadReader& reader, tape::TapeDocument& document) {
    tape::PanelTexts panel;
    engine::Registers registers;
    if (!ReadPanel(reader, panel, registers)) {
        return false;
    }
    const auto hasSelected = reader.U8();
    const auto selected = ReadLine(reader);
    if (!hasSelected || *hasSelected > 1 || !selected || !reader.AtEnd()) {
        return false;
    }
    // The document changes only from here on, once the whole payload has been read, so a malformed
    // end leaves it as it was. With a flag of 0 `selected` is not touched, and keeps what the
    // caller had in it.
    document.base.panel = std::move(panel);
    document.base.registers = std::move(registers);
    if (*hasSelected == 1) {
        document.selected = *selected;
    }
    return true;
}

std::optional<DocumentLink> ReadLink(PayloadReader& reader) {
    const auto path = reader.Text();
    const auto modified = reader.U8();
    if (!path || !modified || *modified > 1 || !reader.AtEnd()) {
        return std::nullopt;
    }
    return DocumentLink{std::string(*path), *modified == 1};
}

}  // namespace tallivo::session
