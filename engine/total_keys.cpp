// The running total: +, -, Sub Total, Grand Total and Clear All.
#include "engine/key_actions.h"
#include "engine/number_text.h"
#include "engine/tape_line.h"

namespace tallivo::engine::actions {
namespace {

// The entry is read once and used twice, for the tape line and for the total. If it does not
// parse, the total stays as it was, but the entry is still emptied and the indicator set.
void Post(Registers& regs, Panel& panel, tape_line::LineKind kind, int direction,
          std::string_view indicator) {
    const std::string entry = panel.ReadEntry();
    const std::optional<double> amount = ParseEntry(entry);
    // Float keeps the entry as typed (007 stays 007); Fixed shows the rounded amount.
    if (regs.intDP == kFloat) {
        panel.AppendTapeLine(kind, entry);
    } else if (amount) {
        if (auto text = FormatFixed(*amount, regs.strFormat)) {
            panel.AppendTapeLine(kind, *text);
        }
    }
    if (amount) {
        // The total takes the amount unrounded, whatever the tape shows: with pattern "0.00",
        // 1.005 prints as 1.01 but adds 1.005.
        regs.dblTotal = direction > 0 ? *amount + regs.dblTotal : regs.dblTotal - *amount;
    }
    panel.WriteEntry("");
    panel.WriteOperator(indicator);
}

// Leaves the register alone, so postings can go on after a sub total. The text shown also becomes
// the entry.
void ShowTotal(const Registers& regs, Panel& panel, tape_line::LineKind kind,
               std::string_view indicator) {
    panel.AppendTapeLine(tape_line::LineKind::kSeparator, {});
    const std::optional<std::string> text = AmountText(regs, regs.dblTotal);
    if (text) {
        panel.AppendTapeLine(kind, *text);
        panel.WriteEntry(*text);
    }
    panel.AppendTapeLine(tape_line::LineKind::kEmpty, {});
    panel.WriteOperator(indicator);
}

}  // namespace

void Add(Registers& regs, Panel& panel) {
    Post(regs, panel, tape_line::LineKind::kAdd, +1, "");
}

void Subtract(Registers& regs, Panel& panel) {
    Post(regs, panel, tape_line::LineKind::kSubtract, -1, "-");
}

void SubTotal(Registers& regs, Panel& panel) {
    ShowTotal(regs, panel, tape_line::LineKind::kSubTotal, "ST");
}

void GrandTotal(Registers& regs, Panel& panel) {
    ShowTotal(regs, panel, tape_line::LineKind::kGrandTotal, "GT");
    // Must follow ShowTotal, which formats dblTotal from the register; the other order would print
    // zero.
    regs.dblTotal = 0.0;
}

// Memory, the factors and the pending operation keep their values.
void ClearAll(Registers& regs, Panel& panel) {
    regs.dblTotal = 0.0;
    panel.WriteEntry("");
    panel.WriteOperator("");
    panel.ClearTape();
}

}  // namespace tallivo::engine::actions
