/*
 * Stores whatever the calculator writes in strings and a list of tape lines, and gives it back
 * through the engine's Panel calls and through plain getters for the tests. Tape lines are kept as
 * finished text, so their kind cannot be asked for later. The selection is a row of that list or
 * kNoTapeLine; appending leaves it alone and clearing drops it.
 */
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/panel.h"

namespace tallivo {

// A panel held in plain data: runs the calculator without a window or a tape record, so the
// tests of each layer can check what it shows against a run of the calculator alone.
class MemoryPanel final : public engine::Panel {
  public:
    [[nodiscard]] std::string ReadEntry() const override { return entry_; }
    void WriteEntry(std::string_view text) override { entry_ = text; }
    void WriteOperator(std::string_view text) override { operator_ = text; }
    void WriteMemoryIndicator(std::string_view text) override { memory_ = text; }
    void WriteMemoryTooltip(std::string_view text) override { memoryTooltip_ = text; }

    void AppendTapeLine(engine::tape_line::LineKind kind, std::string_view amount) override {
        tape_.push_back(engine::tape_line::Text(kind, amount));
    }
    void ClearTape() override {
        tape_.clear();
        // A selection kept past the clear would make ReadSelectedTapeLine index into an empty
        // vector.
        selected_ = engine::kNoTapeLine;
    }
    [[nodiscard]] engine::TapeIndex CountTapeLines() const override {
        return static_cast<engine::TapeIndex>(tape_.size());
    }
    void SelectTapeLine(engine::TapeIndex index) override {
        // Any index outside the tape removes the selection: with 3 lines, 0 to 2 select and -1 or
        // 3 deselect. ReadSelectedTapeLine relies on this, as it indexes without a check.
        selected_ = (index >= 0 && index < CountTapeLines()) ? index : engine::kNoTapeLine;
    }
    [[nodiscard]] std::string ReadSelectedTapeLine() const override {
        return selected_ == engine::kNoTapeLine ? std::string{}
                                                : tape_[static_cast<std::size_t>(selected_)];
    }

    // These getters return references to the live members, so a test that compares states must
    // copy the value before the next key.
    [[nodiscard]] const std::string& Entry() const { return entry_; }
    [[nodiscard]] const std::string& OperatorText() const { return operator_; }
    [[nodiscard]] const std::string& MemoryText() const { return memory_; }
    [[nodiscard]] const std::string& MemoryTooltip() const { return memoryTooltip_; }
    [[nodiscard]] const std::vector<std::string>& Tape() const { return tape_; }
    [[nodiscard]] engine::TapeIndex Selected() const { return selected_; }

  private:
    std::string entry_;
    std::string operator_;
    std::string memory_;
    std::string memoryTooltip_;
    std::vector<std::string> tape_;
    engine::TapeIndex selected_ = engine::kNoTapeLine;
};

}  // namespace tallivo
