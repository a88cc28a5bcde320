#pragma once

// The key actions behind Calculator::PressKey.  Each step that can fail (a text that is no
// number, Backspace on an empty entry) is skipped, and the action goes on with its next step.

#include <optional>
#include <string>

#include "engine/keys.h"
#include "engine/panel.h"
#include "engine/registers.h"

namespace tallivo::engine::actions {

// The text of an amount on the tape and the display: general form in Float, else the
// Fixed pattern.
[[nodiscard]] std::optional<std::string> AmountText(const Registers& regs, double value);

void AppendDigits(Panel& panel, std::string_view digits);
void DecimalPoint(Panel& panel);
void ClearEntry(Panel& panel);
void Backspace(Panel& panel);

void Add(Registers& regs, Panel& panel);
void Subtract(Registers& regs, Panel& panel);
void SubTotal(Registers& regs, Panel& panel);
void GrandTotal(Registers& regs, Panel& panel);
void ClearAll(Registers& regs, Panel& panel);

void Times(Registers& regs, Panel& panel);
void Divide(Registers& regs, Panel& panel);
void Equals(Registers& regs, Panel& panel);
void Percent(Panel& panel);

void MemoryAdd(Registers& regs, Panel& panel);
void MemorySubtract(Registers& regs, Panel& panel);
void MemoryRecall(const Registers& regs, Panel& panel);
void MemoryClear(Registers& regs, Panel& panel);

}  // namespace tallivo::engine::actions
