#pragma once

#include <string>

#include "engine/calculator.h"
#include "engine/memory_panel.h"

namespace tallivo::testing_support {

// What must hold after every key press, whatever came before: "" when it does, else the
// first broken rule.
inline std::string BrokenInvariant(const Calculator& calc, const MemoryPanel& panel) {
    const Registers& regs = calc.registers();
    if (regs.intDP < kFixedMin || regs.intDP > kFloat) {
        return "intDP out of range: " + std::to_string(regs.intDP);
    }
    if (regs.strOp != "" && regs.strOp != "M" && regs.strOp != "D") {
        return "strOp is \"" + regs.strOp + "\"";
    }
    if (panel.selected() != panel.CountTapeLines() - 1) {
        return "selected line " + std::to_string(panel.selected()) + " of " +
               std::to_string(panel.CountTapeLines());
    }
    if (panel.memoryText() != "" && panel.memoryText() != "M") {
        return "memory indicator is \"" + panel.memoryText() + "\"";
    }
    return "";
}

}  // namespace tallivo::testing_support
