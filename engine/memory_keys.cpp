// The memory: M+, M-, MR and MC.  The memory never touches the tape or the running total.
#include "engine/key_actions.h"
#include "engine/number_text.h"

namespace tallivo::engine::actions {
namespace {

// The amount M+ and M- apply: in Fixed the entry as it would be printed, read back.
std::optional<double> MemoryAmount(const Registers& regs, const std::string& entry) {
    const std::optional<double> parsed = ParseEntry(entry);
    if (!parsed || regs.intDP == kFloat) {
        return parsed;
    }
    const std::optional<std::string> rounded = FormatFixed(*parsed, regs.strFormat);
    return rounded ? ParseEntry(*rounded) : std::nullopt;
}

void PostToMemory(Registers& regs, Panel& panel, int direction) {
    if (auto amount = MemoryAmount(regs, panel.ReadEntry())) {
        regs.dblMemory = direction > 0 ? regs.dblMemory + *amount : regs.dblMemory - *amount;
    }
    panel.WriteMemoryIndicator("M");
    if (auto text = FormatGeneral(regs.dblMemory)) {
        panel.WriteMemoryTooltip(" " + *text + " ");
    }
    panel.WriteEntry("");
}

}  // namespace

void MemoryAdd(Registers& regs, Panel& panel) {
    PostToMemory(regs, panel, +1);
}

void MemorySubtract(Registers& regs, Panel& panel) {
    PostToMemory(regs, panel, -1);
}

void MemoryRecall(const Registers& regs, Panel& panel) {
    if (regs.dblMemory == 0.0) {
        return;
    }
    if (auto text = AmountText(regs, regs.dblMemory)) {
        panel.WriteEntry(*text);
    }
}

void MemoryClear(Registers& regs, Panel& panel) {
    regs.dblMemory = 0.0;
    panel.WriteMemoryIndicator("");
    panel.WriteMemoryTooltip("");
}

}  // namespace tallivo::engine::actions
