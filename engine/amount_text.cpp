/*
 * Formats amounts for the key actions, relying on PressKey to match strFormat to intDP first.
 */
#include "engine/key_actions.h"
#include "engine/number_text.h"

namespace tallivo::engine::actions {

std::optional<std::string> AmountText(const Registers& regs, double value) {
    return regs.intDP == kFloat ? FormatGeneral(value) : FormatFixed(value, regs.strFormat);
}

}  // namespace tallivo::engine::actions
