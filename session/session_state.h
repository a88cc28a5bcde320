#pragma once

#include <string>
#include <vector>

#include "engine/panel.h"
#include "engine/registers.h"

namespace tallivo::session {

// What the window shows besides the tape's lines, and the calculator's registers.
struct PanelState {
    TapeIndex selected = kNoTapeLine;
    std::string entry;
    std::string operatorText;
    std::string memoryText;
    std::string memoryTooltip;
    Registers registers;
};

// Equal when every text is equal and every register holds the same bits (so -0.0 differs
// from 0.0, and a NaN equals a NaN of the same payload).
[[nodiscard]] bool SameState(const PanelState& a, const PanelState& b) noexcept;

// A whole stored session: the tape's lines in order, and the rest.
struct SessionState {
    std::vector<std::string> tape;
    PanelState panel;
};

// What a key press did to the tape: cleared it first or not, then appended these lines.
struct TapeChange {
    bool cleared = false;
    std::vector<std::string> appended;

    [[nodiscard]] bool empty() const { return !cleared && appended.empty(); }
};

}  // namespace tallivo::session
