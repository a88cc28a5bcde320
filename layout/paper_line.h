#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/tape_line.h"

// Where a tape line's operation and amount go across the paper, in the font sizes the tape
// has: the amount against the right edge in figures of one width, drawn smaller when too wide,
// and only below the smallest size shortened in its middle.
namespace tallivo::layout {

inline constexpr int kPaperLeftMargin = 4;   // from the paper's edge to the operation
inline constexpr int kPaperRightMargin = 3;  // from the amount to the paper's edge
// The font sizes an amount is drawn at: the tape's own, down to the smallest share evenly.
inline constexpr int kAmountFontSteps = 5;
inline constexpr double kSmallestAmountShare = 0.8;

// The size of font step `step` as a share of the tape's font size.
[[nodiscard]] double AmountFontShare(int step);

// The tape's font as drawn at one of its steps, measured by whoever draws it.
class PaperFont {
  public:
    virtual ~PaperFont() = default;
    // The width of `text` in the font's own layout, kerning included.
    [[nodiscard]] virtual double TextWidth(int step, std::u16string_view text) const = 0;
    // The width of one character drawn alone.
    [[nodiscard]] virtual double CharWidth(int step, char16_t c) const = 0;
    // The widest digit, every digit's cell.
    [[nodiscard]] virtual double DigitCell(int step) const = 0;
    // Whether every digit is already as wide as the cell, so a text is drawn in one piece.
    [[nodiscard]] virtual bool EvenDigits(int step) const = 0;
};

// A tape line's two parts drawn apart, both views into the line: its operation, from the
// line's start to the end of the operation sign, and its amount (empty where the operation
// stands alone).  The tape model keeps where they are; nothing here reads them off the text.
struct TapeLineParts {
    std::u16string_view operation;
    std::u16string_view amount;
};

// A piece of text drawn from `left`.
struct PlacedText {
    std::u16string text;
    double left = 0;
};

// How a line is drawn across the paper, in the coordinates of the paper's left edge.
struct PaperLine {
    std::u16string_view operation;  // from kPaperLeftMargin; the whole line without an amount
    std::u16string amount;          // with "…" where digits are left out; empty for none
    int amountStep = 0;             // the font step the amount is drawn at
    double amountLeft = 0;          // the amount's extent, its right end against the edge
    double amountWidth = 0;
    // The amount in pieces: one where the digits are of one width, else one per character,
    // each digit centred in its cell.
    std::vector<PlacedText> amountPieces;
};

// Lays out lines in `font`, the tape's font as measured where it is drawn.
class PaperLayouter {
  public:
    explicit PaperLayouter(const PaperFont& font) : font_(font) {}

    // Line `line` on paper `paperWidth` wide, made of `parts` (none for a line drawn as it
    // stands: the separator, the empty line); the operation points into `line`.
    [[nodiscard]] PaperLine LayOut(std::u16string_view line,
                                   const std::optional<TapeLineParts>& parts, int paperWidth) const;
    // The width of `amount` at `step`: the font's own where its digits are of one width,
    // else each digit in a cell as wide as the widest.
    [[nodiscard]] double AmountWidth(int step, std::u16string_view amount) const;

  private:
    [[nodiscard]] std::vector<PlacedText> Pieces(int step, std::u16string_view amount,
                                                 double left) const;

    const PaperFont& font_;
};

}  // namespace tallivo::layout
