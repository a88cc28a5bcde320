#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QFontMetricsF>
#include <vector>

#include "layout/paper_line.h"

namespace tallivo::ui {

// The tape's font at each of the sizes an amount is drawn at, measured on the tape's
// viewport for the paper layouter and kept for drawing.
class TapeFont final : public layout::PaperFont {
  public:
    // The font at one size, with what drawing an amount at that size needs to know.
    struct Step {
        QFont font;
        QFontMetricsF metrics;
        qreal digitWidth;  // the widest digit: every digit's cell
        bool evenDigits;   // all digits already that wide, so a text is drawn in one piece
    };

    // The font of `tape`, measured on its viewport.
    explicit TapeFont(const QAbstractScrollArea& tape) : tape_(tape) {}

    // Step 0 is the tape's font, each further step a little smaller.
    [[nodiscard]] const Step& StepOf(int step) const;
    // Forgets the sizes made, after the tape's font changed.
    void Clear() { steps_.clear(); }

    [[nodiscard]] double TextWidth(int step, std::u16string_view text) const override;
    [[nodiscard]] double CharWidth(int step, char16_t c) const override;
    [[nodiscard]] double DigitCell(int step) const override { return StepOf(step).digitWidth; }
    [[nodiscard]] bool EvenDigits(int step) const override { return StepOf(step).evenDigits; }

  private:
    const QAbstractScrollArea& tape_;
    mutable std::vector<Step> steps_;  // made at the first use after a font change
};

}  // namespace tallivo::ui
