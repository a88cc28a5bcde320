#pragma once

#include "engine/calculator.h"
#include "tape/tape_record.h"
#include "tests/support/memory_panel.h"

namespace tallivo::session::test {

// What a calculator without a window shows, as the stored session holds it.
inline tape::BaseState StateOf(const MemoryPanel& panel, const engine::Calculator& calc) {
    tape::BaseState state;
    state.tape = panel.Tape();
    state.panel.selected = panel.Selected();
    state.panel.entry = panel.Entry();
    state.panel.operatorText = panel.OperatorText();
    state.panel.memoryText = panel.MemoryText();
    state.panel.memoryTooltip = panel.MemoryTooltip();
    state.registers = calc.Registers();
    return state;
}

}  // namespace tallivo::session::test
