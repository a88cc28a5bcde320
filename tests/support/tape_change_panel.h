#pragma once

#include "engine/panel.h"
#include "tests/support/version1_writer.h"

namespace tallivo::session {

// A panel that passes every call on to another one and, while noting, keeps what was done to
// the tape since the change was last taken: the record a key press added to a version 1 file.
class TapeChangePanel final : public engine::Panel {
  public:
    explicit TapeChangePanel(engine::Panel& panel) : panel_(panel) {}

    [[nodiscard]] std::string ReadEntry() const override { return panel_.ReadEntry(); }
    void WriteEntry(std::string_view text) override { panel_.WriteEntry(text); }
    void WriteOperator(std::string_view text) override { panel_.WriteOperator(text); }
    void WriteMemoryIndicator(std::string_view text) override { panel_.WriteMemoryIndicator(text); }
    void WriteMemoryTooltip(std::string_view text) override { panel_.WriteMemoryTooltip(text); }

    void AppendTapeLine(engine::tape_line::LineKind kind, std::string_view amount) override;
    void ClearTape() override;
    [[nodiscard]] engine::TapeIndex CountTapeLines() const override {
        return panel_.CountTapeLines();
    }
    void SelectTapeLine(engine::TapeIndex index) override { panel_.SelectTapeLine(index); }
    [[nodiscard]] std::string ReadSelectedTapeLine() const override {
        return panel_.ReadSelectedTapeLine();
    }

    // Starts or stops noting; either way the change noted so far is dropped.
    void SetNoting(bool noting);
    [[nodiscard]] bool Noting() const { return noting_; }
    // The change since the last call, which starts a new one.
    [[nodiscard]] TapeChange TakeChange();

  private:
    engine::Panel& panel_;
    bool noting_ = false;
    TapeChange change_;
};

}  // namespace tallivo::session
