#pragma once

#include <string_view>

#include "tape/tape_document.h"
#include "tests/tape/record_state.h"

namespace tallivo::document::test {

// The first typed line a correction can change, from line `from` on; the tape's end when none.
inline engine::TapeIndex EditableLine(const tape::TapeRecord& record, engine::TapeIndex from = 0) {
    engine::TapeIndex line = from;
    while (line < record.Tape().Size() && record.CheckEditable(line)) {
        ++line;
    }
    return line;
}

// The document of `typed` run from the state `base` leaves, with a note on the first and the
// last line, the first item's sign changed, an item inserted before it, and a line selected.
inline tape::TapeDocument SavedTape(std::string_view base, std::string_view typed) {
    tape::TapeRecord start;
    tape::test::RunScript(start, base);
    tape::TapeRecord record(
        tape::BaseState{tape::test::ShownBy(start).tape, start.Panel(), start.Registers()});
    tape::test::RunScript(record, typed);
    if (record.Tape().Size() > 0) {
        static_cast<void>(record.SetNote(0, "from \"yesterday\" \\ ok"));
        static_cast<void>(record.SetNote(
            record.Tape().Size() - 1, "tab\there, line\nfeed, bell\x07, C1\xC2\x85, caf\xC3\xA9"));
    }
    const engine::TapeIndex item = EditableLine(record);
    if (item < record.Tape().Size()) {
        static_cast<void>(record.ChangeSign(item));
        static_cast<void>(
            record.InsertItemBefore(item, "3", engine::NumberMarks{}, engine::key::kAdd));
    }
    record.SelectLine(record.Tape().Size() / 2);
    return tape::DocumentOf(record);
}

// Something of every kind a document holds: base lines with a pending multiplication, notes
// with quotes, escapes and control characters, both kinds of marks, decimal changes, a paste,
// memory and a selection.
inline tape::TapeDocument EveryKindOfRecord() {
    return SavedTape("@2 5 + 6 + s e 3 *", "4 = 1 + @0 1 0 + 2 + p:12.5 - @4 7 > s");
}

}  // namespace tallivo::document::test
