#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "record_edit.h"
#include "record_state.h"
#include "typed_work.h"

namespace tallivo::tape::test {

// What one operation did to a record: "" or what broke, and whether it was a correction the
// record took.
struct Outcome {
    std::string broken;
    bool correction = false;
    bool taken = false;
};

inline std::string FaultName(const std::optional<EditFault>& fault) {
    return fault ? std::to_string(static_cast<int>(*fault)) : "none";
}

// Decodes one operation on a record from a tag and a 16-bit value and runs it: a key, a
// paste, a decimal setting, a correction of a line, a note, an undo or a redo.  The same is
// done to `work`, the test's own list; where the record takes or refuses something the work
// says otherwise, that is what broke.  `work` is null for a record started from a restored
// base, which the work cannot type.  Shared by the fuzzer and the seeded random tests.
inline Outcome RunOperation(TapeRecord& record, TypedWork* work, std::uint8_t tag,
                            std::uint16_t raw) {
    static constexpr std::array<engine::KeyNumber, 8> kOperations = {
        engine::key::kAdd,        engine::key::kSubtract, engine::key::kTimes,
        engine::key::kDivide,     engine::key::kEquals,   engine::key::kSubTotal,
        engine::key::kGrandTotal, engine::key::kClearAll};
    static constexpr std::array<std::string_view, 10> kAmounts = {
        "12.5", "7", "-3", "0.001", "1e300", "1,234.50", "(7)", "abc", "", "0"};
    const std::string_view amount = kAmounts[raw % kAmounts.size()];
    const engine::TapeIndex lines = record.Tape().Size();
    const auto line = static_cast<engine::TapeIndex>(lines == 0 ? 0 : (raw >> 4) % lines);
    std::optional<EditCall> correction;
    std::optional<engine::KeyNumber> pressed;
    Outcome outcome;
    switch (tag % 16) {
        case 0:
        case 1:
        case 2:
            pressed = static_cast<engine::KeyNumber>(raw % 10);
            break;
        case 3:
        case 4:
            pressed = kOperations[raw % kOperations.size()];
            break;
        case 5:
            pressed = static_cast<engine::KeyNumber>(raw % 30) - 1;
            break;
        case 6:
            record.SetDecimals(static_cast<std::int16_t>(raw % 6));
            if (work != nullptr) {
                work->Decimals(static_cast<std::int16_t>(raw % 6));
            }
            break;
        case 7:
            if (record.PasteEntry(amount, engine::NumberMarks{}).has_value()) {
                if (work != nullptr && !TypedWork::RefusesAmount(amount)) {
                    outcome.broken = "the paste of \"" + std::string(amount) + "\" was refused";
                }
            } else if (work != nullptr) {
                work->Paste(amount);
            }
            break;
        case 8:
            correction = EditCall{Edit::kAmount, line, amount};
            break;
        case 9:
            correction = EditCall{Edit::kSign, line, ""};
            break;
        case 10:
            correction = EditCall{Edit::kVoid, line, ""};
            break;
        case 11:
            correction = EditCall{Edit::kInsert, line, amount, kOperations[(raw >> 8) % 5]};
            break;
        case 12:
            static_cast<void>(record.SetNote(line, amount));
            break;
        case 13:
            if (const bool undone = record.Undo(); work != nullptr && undone != work->Undo()) {
                outcome.broken = "undo did not do what the typed work undoes";
            }
            break;
        case 14:
            if (const bool redone = record.Redo(); work != nullptr && redone != work->Redo()) {
                outcome.broken = "redo did not do what the typed work redoes";
            }
            break;
        default:
            pressed = static_cast<engine::KeyNumber>(raw % engine::key::kCount);
            break;
    }
    if (pressed) {
        record.PressKey(*pressed);
        if (work != nullptr) {
            work->Press(*pressed);
        }
    }
    if (correction && work == nullptr) {
        static_cast<void>(Apply(record, *correction));
    } else if (correction) {
        outcome.correction = true;
        const std::optional<EditFault> deserved = work->FaultOf(*correction);
        const std::optional<EditRefusal> refusal = Apply(record, *correction);
        const std::optional<EditFault> given =
            refusal ? std::optional<EditFault>(refusal->fault) : std::nullopt;
        if (given != deserved) {
            outcome.broken = "correction " + std::to_string(static_cast<int>(correction->edit)) +
                             " of line " + std::to_string(line) + ": refusal " + FaultName(given) +
                             ", deserved " + FaultName(deserved);
        } else if (!given) {
            work->Correct(*correction);
            outcome.taken = true;
        }
    }
    return outcome;
}

// Runs one operation and checks every rule: the record equals the test's own typed work typed
// afresh, and a fresh run of its own inputs, and an edit it made undoes to exactly the state
// before it and redoes to exactly the state after it.
inline Outcome RunAndCheck(TapeRecord& record, TypedWork& work, std::uint8_t tag,
                           std::uint16_t raw) {
    const Shown before = ShownBy(record);
    const std::size_t depth = record.UndoDepth();
    Outcome outcome = RunOperation(record, &work, tag, raw);
    if (!outcome.broken.empty()) {
        return outcome;
    }
    const Shown after = ShownBy(record);
    if (std::string d = Difference(after, work.Shown(), false); !d.empty()) {
        outcome.broken = "against the typed work: " + d;
        return outcome;
    }
    if (std::string d = Difference(after, FreshRun(record), false); !d.empty()) {
        outcome.broken = "against a fresh run: " + d;
        return outcome;
    }
    if (record.UndoDepth() == depth + 1) {
        record.Undo();
        if (std::string d = Difference(ShownBy(record), before); !d.empty()) {
            outcome.broken = "after undo: " + d;
            return outcome;
        }
        record.Redo();
        if (std::string d = Difference(ShownBy(record), after); !d.empty()) {
            outcome.broken = "after redo: " + d;
        }
    }
    return outcome;
}

}  // namespace tallivo::tape::test
