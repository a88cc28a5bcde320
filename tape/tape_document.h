#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/registers.h"
#include "tape/chunk_memory.h"
#include "tape/chunked_vector.h"
#include "tape/input.h"
#include "tape/record_panel.h"
#include "tape/tape_model.h"
#include "tape/tape_record.h"

namespace tallivo::tape {

// Which line of a document: the `ordinal`th line its input wrote, or line `ordinal` of the
// base when `input` is kBaseLines.  Kept by its writer, not by its place on the tape, so that
// a correction renumbers nothing that follows it.
struct DocumentLine {
    static constexpr std::size_t kBaseLines = std::numeric_limits<std::size_t>::max();

    std::size_t input = kBaseLines;  // position among the document's inputs
    std::uint32_t ordinal = 0;

    friend bool operator==(const DocumentLine&, const DocumentLine&) = default;
};

// Small and trivially copyable, as a record's inputs are: a long document holds millions.
struct DocumentInput {
    InputKind kind = InputKind::kKey;
    std::int16_t value = 0;    // the key number, or the decimal setting
    std::uint32_t amount = 0;  // a set-entry's amount: its index among the document's amounts

    friend bool operator==(const DocumentInput&, const DocumentInput&) = default;
};

struct DocumentMark {
    DocumentLine line;
    LineMark mark;

    friend bool operator==(const DocumentMark& a, const DocumentMark& b) {
        return a.line == b.line && a.mark.was == b.mark.was;
    }
};

struct DocumentNote {
    DocumentLine line;
    std::string text;

    friend bool operator==(const DocumentNote&, const DocumentNote&) = default;
};

// A tape as it is saved: the state its run started from and every input since, so that it
// comes back still correctable, with the marks, notes and selection it showed.  No undo
// history: an opened tape starts a new one.  Marks and notes are in tape order.
struct TapeDocument {
    BaseState base;
    // A long document's inputs fill megabytes, faulted in a huge page at a time.
    std::vector<DocumentInput, ChunkAllocator<DocumentInput>> inputs;
    std::vector<std::string> amounts;  // the set-entry inputs' amounts, in their order
    std::vector<DocumentMark> marks;
    std::vector<DocumentNote> notes;
    std::optional<DocumentLine> selected;

    // A set-entry input of `amount` after the others.
    void AppendAmount(std::string amount);
    // The amount of a set-entry input; empty, which is no amount, when its index names none.
    [[nodiscard]] std::string_view AmountOf(const DocumentInput& input) const {
        return input.amount < amounts.size() ? std::string_view(amounts[input.amount])
                                             : std::string_view();
    }

    // Registers compared bit for bit.
    friend bool operator==(const TapeDocument& a, const TapeDocument& b);
};

// What a document is made of, taken off a record at once: the inputs and their amounts share
// the record's chunks (ChunkedVector), so a copy of a million lines costs microseconds and the
// document can be made from it on another thread while the record goes on.  The base's lines
// are copied.
struct RecordCopy {
    BaseState base;
    InputList inputs;
    ChunkedVector<std::string, true> amounts;
    std::vector<DocumentMark> marks;
    std::vector<DocumentNote> notes;
    std::optional<DocumentLine> selected;
};

// Whether the registers hold the same, bit for bit.
[[nodiscard]] bool SameRegisters(const engine::Registers& a, const engine::Registers& b);

[[nodiscard]] RecordCopy CopyOf(const TapeRecord& record);
[[nodiscard]] TapeDocument DocumentOf(const RecordCopy& copy);
// The document of what `record` shows now.
[[nodiscard]] TapeDocument DocumentOf(const TapeRecord& record);

}  // namespace tallivo::tape
