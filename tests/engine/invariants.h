#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calculator.h"
#include "engine/number_text.h"
#include "tests/support/memory_panel.h"

namespace tallivo::test {

inline constexpr std::array<std::string_view, 4> kPatterns = {"0", "0.0", "0.00", "0.000"};

// A text the calculator writes for a value: a word for infinity or not-a-number, or a number
// that reads back and formats again to the same text in the general form or a Fixed pattern.
inline bool IsAmountText(std::string_view text) {
    if (text == "Infinity" || text == "-Infinity" || text == "Undefined") {
        return true;
    }
    const std::optional<double> value = engine::ParseEntry(text);
    if (!value) {
        return false;
    }
    if (engine::FormatGeneral(*value) == text) {
        return true;
    }
    return std::any_of(kPatterns.begin(), kPatterns.end(),
                       [&](std::string_view p) { return engine::FormatFixed(*value, p) == text; });
}

inline bool IsTypedTail(std::string_view text) {
    return text.find_first_not_of("0123456789.") == std::string_view::npos;
}

// A text the entry can hold: the start of a text the calculator wrote (Backspace shortens
// it) followed by typed digits, with at most one point in all.
inline bool IsEntryText(std::string_view text) {
    if (std::count(text.begin(), text.end(), '.') > 1) {
        return false;
    }
    for (std::string_view word : {"Infinity", "-Infinity", "Undefined"}) {
        std::size_t n = 0;
        while (n < text.size() && n < word.size() && text[n] == word[n]) {
            ++n;
        }
        if (n > 0 && (n > 1 || word[0] != '-')) {
            return IsTypedTail(text.substr(n));
        }
    }
    std::string_view rest = text;
    if (rest.starts_with('-')) {
        rest.remove_prefix(1);
    }
    const std::size_t exponent = rest.find('E');
    if (exponent == std::string_view::npos) {
        return IsTypedTail(rest);
    }
    std::string_view power = rest.substr(exponent + 1);
    if (power.starts_with('+') || power.starts_with('-')) {
        power.remove_prefix(1);
    }
    const std::string_view mantissa = rest.substr(0, exponent);
    return mantissa.find_first_of("0123456789") != std::string_view::npos &&
           IsTypedTail(mantissa) && IsTypedTail(power);
}

// "" when the line is one the keys write, else what is wrong with it.
inline std::string BrokenTapeLine(std::string_view line) {
    if (line.empty() || line == " ---------------") {
        return "";
    }
    for (std::string_view prefix : {" +   ", " -   "}) {
        if (line.starts_with(prefix)) {
            // Float writes the entry as it stands; Fixed writes an amount, also entry-shaped.
            return IsEntryText(line.substr(prefix.size())) ? "" : "no entry text";
        }
    }
    for (std::string_view prefix : {" ST   ", " GT   ", " *   ", " /   ", " =   "}) {
        if (line.starts_with(prefix)) {
            return IsAmountText(line.substr(prefix.size())) ? "" : "no amount text";
        }
    }
    return "unknown prefix";
}

// What must hold after every key press, whatever came before.  Run it after every event:
// it checks each tape line once, when it is new, so that long tapes stay cheap.
class InvariantChecker {
  public:
    // "" when every rule holds, else the first broken one.
    std::string Broken(const engine::Calculator& calc, const MemoryPanel& panel) {
        const engine::Registers& regs = calc.Registers();
        if (regs.intDP < engine::kFixedMin || regs.intDP > engine::kFloat) {
            return "intDP out of range: " + std::to_string(regs.intDP);
        }
        if (!regs.strFormat.empty() &&
            std::find(kPatterns.begin(), kPatterns.end(), regs.strFormat) == kPatterns.end()) {
            return "strFormat is \"" + regs.strFormat + "\"";
        }
        if (regs.strOp != "" && regs.strOp != "M" && regs.strOp != "D") {
            return "strOp is \"" + regs.strOp + "\"";
        }
        if (panel.Selected() != panel.CountTapeLines() - 1) {
            return "selected line " + std::to_string(panel.Selected()) + " of " +
                   std::to_string(panel.CountTapeLines());
        }
        if (std::string broken = BrokenMemoryIndicator(regs, panel); !broken.empty()) {
            return broken;
        }
        const std::vector<std::string>& tape = panel.Tape();
        if (tape.size() < checkedLines_) {
            checkedLines_ = 0;  // Clear All
        }
        for (; checkedLines_ < tape.size(); ++checkedLines_) {
            const std::string& line = tape[checkedLines_];
            if (const std::string broken = BrokenTapeLine(line); !broken.empty()) {
                return "tape line " + std::to_string(checkedLines_) + " \"" + line +
                       "\": " + broken;
            }
        }
        return "";
    }

  private:
    static std::string BrokenMemoryIndicator(const engine::Registers& regs,
                                             const MemoryPanel& panel) {
        if (panel.MemoryText().empty()) {
            return panel.MemoryTooltip().empty()
                       ? ""
                       : "memory tooltip \"" + panel.MemoryTooltip() + "\" without the indicator";
        }
        if (panel.MemoryText() != "M") {
            return "memory indicator is \"" + panel.MemoryText() + "\"";
        }
        const std::string expected =
            " " + engine::FormatGeneral(regs.dblMemory).value_or("?") + " ";
        return panel.MemoryTooltip() == expected ? ""
                                                 : "memory tooltip \"" + panel.MemoryTooltip() +
                                                       "\", memory reads \"" + expected + "\"";
    }

    std::size_t checkedLines_ = 0;
};

}  // namespace tallivo::test
