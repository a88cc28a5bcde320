#pragma once

#include <functional>
#include <optional>

#include "engine/keyboard_map.h"
#include "engine/keys.h"
#include "engine/panel.h"
#include "engine/paste_text.h"
#include "engine/registers.h"

namespace tallivo::engine {

// The tape calculator: its registers, and the keys that work on them and on a panel.
// A key press never throws and never reports: a step that fails is skipped.  An exception
// from the panel or the print hook goes to HandleKeyFault (engine/key_fault.h).
class Calculator {
  public:
    explicit Calculator(Panel& panel) : panel_(panel) {}

    // Refreshes the Fixed pattern, runs the key's action, then selects the tape's last line.
    void PressKey(KeyNumber key) noexcept;
    // Runs the key that `code` types, if any, then sets `code` to 0 so the character is
    // discarded.
    void TranslateKey(CharCode& code) noexcept;
    // The key that `code` types, with the locale's decimal mark, or nullopt for none.
    [[nodiscard]] std::optional<KeyNumber> KeyTypedBy(CharCode code) const noexcept {
        return KeyForCharacter(code, localePoint_);
    }
    // Lets the character `mark` run the decimal point key as "." does: the decimal mark of
    // the user's locale, set once at start.  0 (the default), "." or a character that already
    // runs a key leaves the keyboard map as it is.
    void SetLocaleDecimalMark(CharCode mark) noexcept { localePoint_ = mark; }
    // Sets the decimal setting (0 to 4); other values are ignored.  Shows at the next key.
    void SetDecimals(std::int16_t decimals) noexcept;
    // What the Print key runs.  With none set, Print does nothing.
    void SetPrintHook(std::function<void()> hook) { printHook_ = std::move(hook); }
    // Replaces the entry with the amount in pasted `text` (paste_text.h), as if it had been
    // typed, then selects the tape's last line.  A refused text changes nothing at all.
    [[nodiscard]] std::optional<PasteRefusal> PasteEntry(std::string_view text,
                                                         const NumberMarks& marks) noexcept;

    [[nodiscard]] const engine::Registers& Registers() const { return regs_; }
    // Puts back registers taken from Registers(), as a stored session brings them back.
    void RestoreRegisters(const engine::Registers& registers) noexcept;

  private:
    void RunAction(KeyNumber key);

    Panel& panel_;
    engine::Registers regs_;
    std::function<void()> printHook_;
    CharCode localePoint_ = 0;
};

}  // namespace tallivo::engine
