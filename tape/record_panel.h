/*
 * Serves the engine as its panel by splitting what is written: tape lines go to a TapeModel,
 * everything else into one PanelTexts value. Texts and Restore read and replace that value as a
 * whole and leave the tape's lines alone.
 */
#pragma once

#include <string>

#include "engine/panel.h"
#include "tape/tape_model.h"

namespace tallivo::tape {

// What the face shows besides the tape.
struct PanelTexts {
    std::string entry;
    std::string operatorText;
    std::string memoryText;
    std::string memoryTooltip;
    engine::TapeIndex selected = engine::kNoTapeLine;

    friend bool operator==(const PanelTexts&, const PanelTexts&) = default;
};

// The calculator's panel in plain data, with the tape written into a TapeModel.
class RecordPanel final : public engine::Panel {
  public:
    explicit RecordPanel(TapeModel& model) : model_(model) {}

    [[nodiscard]] std::string ReadEntry() const override { return texts_.entry; }
    void WriteEntry(std::string_view text) override { texts_.entry = text; }
    void WriteOperator(std::string_view text) override { texts_.operatorText = text; }
    void WriteMemoryIndicator(std::string_view text) override { texts_.memoryText = text; }
    void WriteMemoryTooltip(std::string_view text) override { texts_.memoryTooltip = text; }

    void AppendTapeLine(engine::tape_line::LineKind kind, std::string_view amount) override {
        model_.Append(kind, amount);
    }
    void ClearTape() override;
    [[nodiscard]] engine::TapeIndex CountTapeLines() const override {
        return model_.WrittenCount();
    }
    void SelectTapeLine(engine::TapeIndex index) override;
    [[nodiscard]] std::string ReadSelectedTapeLine() const override;

    // Refers to the live value, so later writes show through it; a state to keep must be copied.
    [[nodiscard]] const PanelTexts& Texts() const { return texts_; }
    // Takes the selection as given, without the range check of SelectTapeLine, so it must fit the
    // lines in the model.
    void Restore(const PanelTexts& texts) { texts_ = texts; }

  private:
    // Not owned: the model must outlive the panel.
    TapeModel& model_;
    PanelTexts texts_;
};

}  // namespace tallivo::tape
