#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tape/input.h"
#include "tape/tape_document.h"
#include "tape/tape_record.h"
#include "tape/undo_history.h"

namespace tallivo::tape {

// The undo steps a kept tape takes across a restart: the newest ones, on either side.
inline constexpr std::size_t kKeptUndoSteps = 10000;

// The history over a kept tape's document: positions among the document's inputs, and each
// input set aside with the id it has once the document is opened (the document's inputs get 1,
// 2, ... in their order, so one that a change of sign set aside shares its id with the input in
// the list).  An amount set aside indexes `amounts`.
struct KeptHistory {
    HistoryStack undo;
    HistoryStack redo;
    std::vector<std::string> amounts;
    InputId nextId = kNoInput + 1;
    // The marks and notes of the lines of the document's base and inputs and of those set
    // aside, by the keys they have once it is opened: what a line an undo brings back had.
    std::vector<std::pair<LineKey, LineMark>> marks;
    std::vector<std::pair<LineKey, std::string>> notes;
};

// A tape as it is kept between runs: what is shown as a document, from the first input that a
// correction or the kept history can reach, and that history, which holds the marks and notes
// of the lines (the document holds none).  Opened, and its history put back, it shows and does
// exactly what the record it was taken from does, as far back as the history goes.
struct KeptTape {
    TapeDocument document;
    KeptHistory history;
};

// What a kept tape is made of, taken off a record at once on the record's thread: its inputs
// and amounts share the record's chunks, and lines are named by their keys, which the kept
// tape's maker finds among the inputs; so it costs little more than the kept history, the marks
// and notes, and the lines of the tape at the checkpoint it starts from.
struct KeptCopy {
    InputList inputs;
    ChunkedVector<std::string, true> amounts;
    std::optional<LineKey> selected;
    // The first input kept, at a checkpoint of the record: the document starts from the
    // state there.
    std::size_t first = 0;
    BaseState checkpoint;
    HistoryStack undo;
    HistoryStack redo;
    // The keys of the checkpoint's lines, which are the document base's.
    std::vector<LineKey> checkpointKeys;
    // Every mark and note, of a line on the tape or not.
    std::vector<std::pair<LineKey, LineMark>> marks;
    std::vector<std::pair<LineKey, std::string>> notes;
};

// Takes the copy; `undoSteps` of the history are kept on either side.
[[nodiscard]] KeptCopy KeptCopyOf(const TapeRecord& record, std::size_t undoSteps = kKeptUndoSteps);
// Makes the kept tape of a copy; may run on any thread.
[[nodiscard]] KeptTape KeptTapeOf(const KeptCopy& copy);

}  // namespace tallivo::tape
