/*
 * Declares the Panel implementation through which the calculator reads and writes the face, with
 * the widgets themselves holding the state.
 */
#pragma once

#include "engine/panel.h"

namespace tallivo::ui {

struct FaceControls;
class PanelLabel;
class TapeView;

// The calculator's panel realised with the face's widgets: the display and indicator
// labels, and the tape.
class WidgetPanel final : public Panel {
  public:
    // `controls` is needed only during the call, but the widgets it points to must outlive this
    // object.
    explicit WidgetPanel(const FaceControls& controls);

    [[nodiscard]] std::string ReadEntry() const override;
    void WriteEntry(std::string_view text) override;
    void WriteOperator(std::string_view text) override;
    void WriteMemoryIndicator(std::string_view text) override;
    void WriteMemoryTooltip(std::string_view text) override;

    void AppendTapeLine(std::string_view text) override;
    void ClearTape() override;
    [[nodiscard]] TapeIndex CountTapeLines() const override;
    void SelectTapeLine(TapeIndex index) override;
    // Empty when no line is selected, which looks the same as a selected empty line.
    [[nodiscard]] std::string ReadSelectedTapeLine() const override;

  private:
    // References into the face; the panel does not delete them.
    PanelLabel& display_;
    PanelLabel& operatorIndicator_;
    PanelLabel& memoryIndicator_;
    TapeView& tape_;
};

}  // namespace tallivo::ui
