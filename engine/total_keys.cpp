// The running total: +, -, Sub Total, Grand Total and Clear All.
#include "engine/key_actions.h"
#include "engine/number_text.h"
#include "engine/tape_line.h"

namespace tallivo::actions {
namespace {

void Post(Registers& regs, Panel& panel, std::string_view prefix, int direction,
          std::string_view indicator) {
    const std::string entry = panel.ReadEntry();
    const std::optional<double> amount = ParseEntry(entry);
    // Float keeps the entry as typed (007 stays 007); Fixed shows the rounded amount.
    if (regs.intDP == kFloat) {
        panel.AppendTapeLine(std::string(prefix) + entry);
    } else if (amount) {
        if (auto text = FormatFixed(*amount, regs.strFormat)) {
            panel.AppendTapeLine(std::string(prefix) + *text);
        }
    }
    if (amount) {
        regs.dblTotal = direction > 0 ? *amount + regs.dblTotal : regs.dblTotal - *amount;
    }
    panel.WriteEntry("");
    panel.WriteOperator(indicator);
}

void ShowTotal(const Registers& regs, Panel& panel, std::string_view prefix,
               std::string_view indicator) {
    panel.AppendTapeLine(tape_line::kSeparator);
    const std::optional<std::string> text = AmountText(regs, regs.dblTotal);
    if (text) {
        panel.AppendTapeLine(std::string(prefix) + *text);
        panel.WriteEntry(*text);
    }
    panel.AppendTapeLine("");
    panel.WriteOperator(indicator);
}

}  // namespace

void Add(Registers& regs, Panel& panel) {
    Post(regs, panel, tape_line::kAdd, +1, "");
}

void Subtract(Registers& regs, Panel& panel) {
    Post(regs, panel, tape_line::kSubtract, -1, "-");
}

void SubTotal(Registers& regs, Panel& panel) {
    ShowTotal(regs, panel, tape_line::kSubTotal, "ST");
}

void GrandTotal(Registers& regs, Panel& panel) {
    ShowTotal(regs, panel, tape_line::kGrandTotal, "GT");
    regs.dblTotal = 0.0;
}

void ClearAll(Registers& regs, Panel& panel) {
    regs.dblTotal = 0.0;
    panel.WriteEntry("");
    panel.WriteOperator("");
    panel.ClearTape();
}

}  // namespace tallivo::actions
