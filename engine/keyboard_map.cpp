/*
 * Maps typed characters to key numbers in two steps: a fixed table first, then the locale's
 * decimal mark for characters the table leaves free. It keeps no state, so the same two arguments
 * give the same key.
 */
#include "engine/keyboard_map.h"

namespace tallivo::engine {

namespace {

std::optional<KeyNumber> FixedKeyForCharacter(CharCode code) noexcept {
    if (code >= '0' && code <= '9') {
        // Digit keys are numbered by their value, so '7' - '0' gives key 7 directly.
        return static_cast<KeyNumber>(code - '0');
    }
    switch (code) {
        case 8:  // Backspace
            return key::kBackspace;
        case 13:  // Enter
        case '=':
            return key::kEquals;
        case '*':
            return key::kTimes;
        case '+':
            return key::kAdd;
        case '-':
            return key::kSubtract;
        case '/':
            return key::kDivide;
        case '%':
            return key::kPercent;
        case '.':
            return key::kPoint;
        // The letter clears the entry, so an exponent can't be typed: 1e5 leaves 5.
        case 'E':
        case 'e':
            return key::kClearEntry;
        case 'C':
        case 'c':
            return key::kClearAll;
        case 'P':
        case 'p':
            return key::kPrint;
        case 'S':
        case 's':
            return key::kSubTotal;
        case 'G':
        case 'g':
            return key::kGrandTotal;
        case '<':
            return key::kMemorySubtract;
        case '>':
            return key::kMemoryAdd;
        case 'R':
        case 'r':
            return key::kMemoryRecall;
        case 'L':
        case 'l':
            return key::kMemoryClear;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<KeyNumber> KeyForCharacter(CharCode code, CharCode localePoint) noexcept {
    // The table goes first so that a locale mark can't take over a key: with '+' as localePoint,
    // '+' still adds.
    if (const std::optional<KeyNumber> key = FixedKeyForCharacter(code)) {
        return key;
    }
    // Where the locale writes decimals with a comma, a comma typed between digits means the
    // decimal point; elsewhere a comma groups digits and runs nothing, so "1,000" stays 1000.
    if (code != 0 && code == localePoint) {
        return key::kPoint;
    }
    return std::nullopt;
}

}  // namespace tallivo::engine
