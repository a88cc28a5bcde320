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

// How many amounts a record can hold: a set-entry's index has 24 bits.
inline constexpr std::uint32_t kMaxAmounts = std::uint32_t{1} << 24U;

// One thing the user did to the calculator.  Small and trivially copyable, eight bytes: a run
// keeps one per key press (a tape of a million lines, two million), and a correction moves
// them about.
struct Input {
    InputId id = kNoInput;
    InputKind kind = InputKind::kKey;
    // A set-entry's amount, its index among the record's amount texts, is 24 bits: the top 8
    // here, the low 16 in `value`, which a set-entry has no other use for.
    std::uint8_t textHigh = 0;
    std::int16_t value = 0;  // the key number, or the decimal setting

    // A key or a decimal setting.
    [[nodiscard]] static constexpr Input Of(InputId id, InputKind kind, std::int16_t value) {
        return Input{id, kind, 0, value};
    }
    // A set-entry of amount `text` (below kMaxAmounts).
    [[nodiscard]] static constexpr Input Entry(InputId id, std::uint32_t text) {
        Input input{id, InputKind::kSetEntry, 0, 0};
        input.SetText(text);
        return input;
    }
    [[nodiscard]] constexpr std::uint32_t Text() const {
        return (std::uint32_t{textHigh} << 16U) | static_cast<std::uint16_t>(value);
    }
    constexpr void SetText(std::uint32_t text) {
        textHigh = static_cast<std::uint8_t>(text >> 16U);
        value = static_cast<std::int16_t>(static_cast<std::uint16_t>(text & 0xFFFFU));
    }
};
static_assert(sizeof(Input) == 8);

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
