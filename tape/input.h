#pragma once

#include <cstdint>

#include "engine/keys.h"
#include "tape/chunked_vector.h"

namespace tallivo::tape {

// Names an input for as long as the run lasts; never reused, so a line's note and mark can
// follow the input that wrote it when inputs are inserted or removed before it.
using InputId = std::uint32_t;
// The lines a run starts with, restored from a stored session, have no input.
inline constexpr InputId kNoInput = 0;

enum class InputKind : std::uint8_t {
    kKey,       // a key number (never Print: a replay must not print)
    kSetEntry,  // an amount that replaces the entry, as a paste does
    kDecimals,  // a change of the decimal setting
};

// One thing the user did to the calculator.  Small and trivially copyable: a run keeps one
// per key press, and a correction moves them about.
struct Input {
    InputId id = kNoInput;
    InputKind kind = InputKind::kKey;
    std::int16_t value = 0;  // the key number, or the decimal setting
    std::uint32_t text = 0;  // a set-entry's amount: its index among the record's amount texts
};

// A run's inputs in the order they run.
// Shared with the copies a save takes (tape_document.h).
using InputList = ChunkedVector<Input, true>;

// Digits, 00, the point, Backspace, Clear Entry and set-entry: the inputs that build the entry
// which the next operation key reads.
[[nodiscard]] constexpr bool BuildsEntry(const Input& input) {
    if (input.kind == InputKind::kSetEntry) {
        return true;
    }
    if (input.kind != InputKind::kKey) {
        return false;
    }
    const engine::KeyNumber k = input.value;
    return (k >= engine::key::kDigit0 && k <= engine::key::kPoint) ||
           k == engine::key::kClearEntry || k == engine::key::kBackspace;
}

}  // namespace tallivo::tape
