#pragma once

#include "engine/calculator.h"
#include "tape/tape_record.h"
#include "tests/support/memory_panel.h"

namespace tallivo::session::test {

// What a calculator without a window shows, as the stored session holds it.
inline tape::BaseState StateOf(const MemoryPanel& panel, const engine::Calculator& calc) {
    tape::BaseState state;
    state.tape = panel.tape();
    state.panel.selected = panel.selected();
    state.panel.entry = panel.entry();
    state.panel.operatorText = panel.operatorText();
    state.panel.memoryText = panel.memoryText();
    state.panel.memoryTooltip = panel.memoryTooltip();
    state.registers = calc.registers();
    return state;
}

}  // namespace tallivo::session::test
