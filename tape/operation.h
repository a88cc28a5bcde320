#pragma once

#include <cstdint>
#include <string>

#include "engine/panel.h"

namespace tallivo::tape {

// What a record was asked to do, as a listener hears it and as TapeRecord::Apply does it
// again.  Run in order on a record started from the same base state, the operations give the
// same tape, marks, notes, input ids and undo history.
enum class OperationKind : std::uint8_t {
    kPressKey,          // `value`: the key (never Print)
    kPasteEntry,        // `text`: the amount as the record took it
    kSetDecimals,       // `value`: the setting
    kEditAmount,        // `line`, `text`
    kChangeSign,        // `line`
    kVoidItem,          // `line`
    kInsertItemBefore,  // `line`, `text`, `value`: the key
    kUndo,
    kRedo,
    kSetNote,      // `line`, `text` (empty: removed)
    kSelectLine,   // `line`: the panel's selected line, kNoTapeLine for none
    kAppendItems,  // `text`: the items' amounts as taken, "\n" between, a - item's after "-"
};

struct Operation {
    OperationKind kind = OperationKind::kPressKey;
    engine::TapeIndex line = engine::kNoTapeLine;
    std::int16_t value = 0;
    std::string text;

    friend bool operator==(const Operation&, const Operation&) = default;
};

// Hears every operation that changed the record, after it is done, with amounts as the
// record read them (so they read the same with the neutral number marks).  A refused
// operation is not heard.
class OperationListener {
  public:
    virtual ~OperationListener() = default;

    virtual void OperationDone(const Operation& operation) = 0;
    // The record started again from a base state (TapeRecord::Reset).
    virtual void RecordReset() = 0;

  protected:
    OperationListener() = default;
    OperationListener(const OperationListener&) = default;
    OperationListener& operator=(const OperationListener&) = default;
};

}  // namespace tallivo::tape
