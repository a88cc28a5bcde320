// Multiply, divide, equals and percent, with their own registers dblFirst, dblSecond,
// dblResult and the pending operation strOp.
#include "engine/key_actions.h"
#include "engine/number_text.h"
#include "engine/tape_line.h"

namespace tallivo::engine::actions {
namespace {

constexpr std::string_view kMultiply = "M";
constexpr std::string_view kDivide = "D";

void AppendAmountLine(const Registers& regs, Panel& panel, tape_line::LineKind kind, double value) {
    if (auto text = AmountText(regs, value)) {
        panel.AppendTapeLine(kind, *text);
    }
}

// An entry that is no number leaves dblFirst as it was. After 6 and Times the entry is empty, so
// pressing Divide next keeps 6, changes the operation and prints 6 again as a divisor line.
void BeginOperation(Registers& regs, Panel& panel, std::string_view op, std::string_view indicator,
                    tape_line::LineKind kind) {
    if (auto value = ParseEntry(panel.ReadEntry())) {
        regs.dblFirst = *value;
    }
    regs.strOp = op;
    panel.WriteEntry("");
    panel.WriteOperator(indicator);
    AppendAmountLine(regs, panel, kind, regs.dblFirst);
}

}  // namespace

void Times(Registers& regs, Panel& panel) {
    BeginOperation(regs, panel, kMultiply, "*", tape_line::LineKind::kFactor);
}

void Divide(Registers& regs, Panel& panel) {
    BeginOperation(regs, panel, kDivide, "/", tape_line::LineKind::kDivisor);
}

void Equals(Registers& regs, Panel& panel) {
    // Neither strOp nor dblFirst is reset here, so a second press takes the shown result as its
    // second operand: 2 * 3 gives 6, then 2 * 6 gives 12.
    if (auto value = ParseEntry(panel.ReadEntry())) {
        regs.dblSecond = *value;
    }
    const bool multiply = regs.strOp == kMultiply;
    if (multiply || regs.strOp == kDivide) {
        // A zero divisor gives an infinity or NaN, shown as a word that ParseEntry refuses, so a
        // following Times or Equals keeps its old operand.
        regs.dblResult = multiply ? regs.dblFirst * regs.dblSecond : regs.dblFirst / regs.dblSecond;
        AppendAmountLine(regs, panel,
                         multiply ? tape_line::LineKind::kFactor : tape_line::LineKind::kDivisor,
                         regs.dblSecond);
        AppendAmountLine(regs, panel, tape_line::LineKind::kResult, regs.dblResult);
        panel.AppendTapeLine(tape_line::LineKind::kEmpty, {});
        // The entry gets the formatted text while dblResult keeps full precision: 1 / 3 with two
        // decimals enters 0.33, and the next key reads that.
        if (auto text = AmountText(regs, regs.dblResult)) {
            panel.WriteEntry(*text);
        }
    }
    panel.WriteOperator("=");
}

void Percent(Panel& panel) {
    if (auto value = ParseEntry(panel.ReadEntry())) {
        // General form even in Fixed, so no decimals are lost: 12.5 becomes 0.125, where two
        // decimals would give 0.13.
        if (auto text = FormatGeneral(*value / 100.0)) {
            panel.WriteEntry(*text);
        }
    }
    panel.WriteOperator("%");
}

}  // namespace tallivo::engine::actions
