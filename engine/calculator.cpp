#include "engine/calculator.h"

#include <array>

#include "engine/key_actions.h"
#include "engine/key_fault.h"
#include "engine/keyboard_map.h"

namespace tallivo::engine {
namespace {

constexpr std::array<std::string_view, 4> kFixedPatterns = {"0", "0.0", "0.00", "0.000"};

}  // namespace

void Calculator::PressKey(KeyNumber key) noexcept {
    if (regs_.intDP >= kFixedMin && regs_.intDP <= kFixedMax) {
        regs_.strFormat = kFixedPatterns[static_cast<std::size_t>(regs_.intDP)];
    }
    // Nothing leaves a key press.  A fault inside the action (from the panel, the print hook
    // or an allocation) ends only that action, and the tape still follows its last line;
    // what else happens to it is up to HandleKeyFault.
    try {
        RunAction(key);
    } catch (...) {
        HandleKeyFault();
    }
    try {
        panel_.SelectTapeLine(panel_.CountTapeLines() - 1);
    } catch (...) {
        HandleKeyFault();
    }
}

void Calculator::TranslateKey(CharCode& code) noexcept {
    if (const std::optional<KeyNumber> key = KeyTypedBy(code)) {
        PressKey(*key);
    }
    code = 0;
}

void Calculator::SetDecimals(std::int16_t decimals) noexcept {
    if (decimals >= kFixedMin && decimals <= kFloat) {
        regs_.intDP = decimals;
    }
}

std::optional<PasteRefusal> Calculator::PasteEntry(std::string_view text,
                                                   const NumberMarks& marks) noexcept {
    // The entry model has no "new number" state: a pasted amount is an entry like a typed
    // one, so the next digit extends it and the next operation reads it.  No register
    // changes, the pattern included.
    try {
        std::variant<PastedAmount, PasteRefusal> reading = ReadPastedAmount(text, marks);
        if (auto* refusal = std::get_if<PasteRefusal>(&reading)) {
            return std::move(*refusal);
        }
        panel_.WriteEntry(std::get<PastedAmount>(reading).entry);
    } catch (...) {
        HandleKeyFault();
        return PasteRefusal{};
    }
    try {
        panel_.SelectTapeLine(panel_.CountTapeLines() - 1);
    } catch (...) {
        HandleKeyFault();
    }
    return std::nullopt;
}

void Calculator::RestoreRegisters(const engine::Registers& registers) noexcept {
    try {
        regs_ = registers;
    } catch (...) {
        HandleKeyFault();
    }
}

void Calculator::RunAction(KeyNumber key) {
    using namespace actions;
    if (key >= key::kDigit0 && key <= key::kDigit9) {
        const char digit = static_cast<char>('0' + key);
        AppendDigits(panel_, std::string_view(&digit, 1));
        return;
    }
    switch (key) {
        case key::kDoubleZero:
            AppendDigits(panel_, "00");
            break;
        case key::kPoint:
            DecimalPoint(panel_);
            break;
        case key::kAdd:
            Add(regs_, panel_);
            break;
        case key::kSubtract:
            Subtract(regs_, panel_);
            break;
        case key::kGrandTotal:
            GrandTotal(regs_, panel_);
            break;
        case key::kSubTotal:
            SubTotal(regs_, panel_);
            break;
        case key::kClearEntry:
            ClearEntry(panel_);
            break;
        case key::kClearAll:
            ClearAll(regs_, panel_);
            break;
        case key::kTimes:
            Times(regs_, panel_);
            break;
        case key::kDivide:
            Divide(regs_, panel_);
            break;
        case key::kEquals:
            Equals(regs_, panel_);
            break;
        case key::kPrint:
            if (printHook_) {
                printHook_();
            }
            break;
        case key::kBackspace:
            Backspace(panel_);
            break;
        case key::kPercent:
            Percent(panel_);
            break;
        case key::kMemoryAdd:
            MemoryAdd(regs_, panel_);
            break;
        case key::kMemorySubtract:
            MemorySubtract(regs_, panel_);
            break;
        case key::kMemoryRecall:
            MemoryRecall(regs_, panel_);
            break;
        case key::kMemoryClear:
            MemoryClear(regs_, panel_);
            break;
        default:
            break;
    }
}

}  // namespace tallivo::engine
