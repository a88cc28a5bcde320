#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "record_state.h"

namespace tallivo::tape::test {

// Decodes one operation on a record from a tag and a 16-bit value and runs it: a key, a
// paste, a decimal setting, a correction of a line, a note, an undo or a redo.  Shared by the
// fuzzer and the seeded random test.
inline void RunOperation(TapeRecord& record, std::uint8_t tag, std::uint16_t raw) {
    static constexpr std::array<KeyNumber, 8> kOperations = {
        key::kAdd,    key::kSubtract, key::kTimes,      key::kDivide,
        key::kEquals, key::kSubTotal, key::kGrandTotal, key::kClearAll};
    static constexpr std::array<std::string_view, 10> kAmounts = {
        "12.5", "7", "-3", "0.001", "1e300", "1,234.50", "(7)", "abc", "", "0"};
    const std::string_view amount = kAmounts[raw % kAmounts.size()];
    const TapeIndex lines = record.tape().size();
    const auto line = static_cast<TapeIndex>(lines == 0 ? 0 : (raw >> 4) % lines);
    switch (tag % 16) {
        case 0:
        case 1:
        case 2:
            record.PressKey(static_cast<KeyNumber>(raw % 10));
            break;
        case 3:
        case 4:
            record.PressKey(kOperations[raw % kOperations.size()]);
            break;
        case 5:
            record.PressKey(static_cast<KeyNumber>(raw % 30) - 1);
            break;
        case 6:
            record.SetDecimals(static_cast<std::int16_t>(raw % 6));
            break;
        case 7:
            static_cast<void>(record.PasteEntry(amount, NumberMarks{}));
            break;
        case 8:
            static_cast<void>(record.EditAmount(line, amount, NumberMarks{}));
            break;
        case 9:
            static_cast<void>(record.ChangeSign(line));
            break;
        case 10:
            static_cast<void>(record.VoidItem(line));
            break;
        case 11:
            static_cast<void>(
                record.InsertItemBefore(line, amount, NumberMarks{}, kOperations[(raw >> 8) % 5]));
            break;
        case 12:
            static_cast<void>(record.SetNote(line, amount));
            break;
        case 13:
            record.Undo();
            break;
        case 14:
            record.Redo();
            break;
        default:
            record.PressKey(static_cast<KeyNumber>(raw % key::kCount));
            break;
    }
}

// "" when an operation kept every rule, else what broke: the record equals a fresh run of
// its inputs, and an edit it made undoes to exactly the state before it and redoes to
// exactly the state after it.
inline std::string RunAndCheck(TapeRecord& record, std::uint8_t tag, std::uint16_t raw) {
    const Shown before = ShownBy(record);
    const std::size_t depth = record.undoDepth();
    RunOperation(record, tag, raw);
    const Shown after = ShownBy(record);
    if (std::string d = Difference(after, FreshRun(record), false); !d.empty()) {
        return "against a fresh run: " + d;
    }
    if (record.undoDepth() == depth + 1) {
        record.Undo();
        if (std::string d = Difference(ShownBy(record), before); !d.empty()) {
            return "after undo: " + d;
        }
        record.Redo();
        if (std::string d = Difference(ShownBy(record), after); !d.empty()) {
            return "after redo: " + d;
        }
    }
    return "";
}

}  // namespace tallivo::tape::test
