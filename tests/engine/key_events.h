#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/calculator.h"

namespace tallivo::test {

// Decodes one event of a byte stream and runs it: a typed character, a key number, or a
// change of the decimal setting.  Each event takes three bytes: a tag and a 16-bit value.
// Shared by the fuzzer and the seeded random-sequence test.
inline void RunEvent(engine::Calculator& calc, std::uint8_t tag, std::uint16_t raw) {
    const auto value = static_cast<std::int16_t>(raw);
    switch (tag % 8) {
        case 0:
        case 1:
        case 2: {
            // Mostly characters the keyboard map knows, so the keys really run.
            engine::CharCode code = tag % 8 == 0 ? value : static_cast<engine::CharCode>(raw % 128);
            calc.TranslateKey(code);
            break;
        }
        case 3:
            calc.SetDecimals(tag & 0x80 ? value : static_cast<std::int16_t>(raw % 5));
            break;
        case 4:
            calc.PressKey(value);
            break;
        default:
            calc.PressKey(static_cast<engine::KeyNumber>(raw % engine::key::kCount));
            break;
    }
}

}  // namespace tallivo::test
