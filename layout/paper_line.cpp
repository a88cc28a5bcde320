/*
 * Sets a tape line across the paper, the operation at the left margin and the amount against the
 * right one. LayOut hands FitAmount the room between them and AmountWidth as the measure, then has
 * Pieces split the text that comes back. AmountWidth and Pieces must add up the same cells, or the
 * pieces would not fill the width LayOut reports.
 */
#include "layout/paper_line.h"

#include <utility>

namespace tallivo::layout {
namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

double AmountFontShare(int step) {
    // With five steps and a smallest share of 0.8, steps 0 to 4 give 1, 0.95, 0.9, 0.85 and 0.8.
    return 1.0 - (1.0 - kSmallestAmountShare) * step / static_cast<double>(kAmountFontSteps - 1);
}

double PaperLayouter::AmountWidth(int step, std::u16string_view amount) const {
    if (font_.EvenDigits(step)) {
        return font_.TextWidth(step, amount);
    }
    double width = 0;
    for (const char16_t c : amount) {
        width += IsDigit(c) ? font_.DigitCell(step) : font_.CharWidth(step, c);
    }
    return width;
}

// Drawn in one piece the font's own layout is kept, kerning included.
std::vector<PlacedText> PaperLayouter::Pieces(int step, std::u16string_view amount,
                                              double left) const {
    if (font_.EvenDigits(step)) {
        return {{std::u16string(amount), left}};
    }
    std::vector<PlacedText> pieces;
    pieces.reserve(amount.size());
    double x = left;
    for (const char16_t c : amount) {
        const double own = font_.CharWidth(step, c);
        const double cell = IsDigit(c) ? font_.DigitCell(step) : own;
        // A digit 5 wide in a cell of 7 moves right by 1; for other characters cell equals own, so
        // they do not shift.
        pieces.push_back({std::u16string(1, c), x + (cell - own) / 2});
        x += cell;
    }
    return pieces;
}

PaperLine PaperLayouter::LayOut(std::u16string_view line, const std::optional<TapeLineParts>& parts,
                                int paperWidth) const {
    PaperLine laid;
    const double right = paperWidth - kPaperRightMargin;
    if (!parts || parts->amount.empty()) {
        laid.operation = line;
        laid.amountLeft = right;
        return laid;
    }
    laid.operation = parts->operation;
    // An operation wider than the paper makes right - left negative; FitAmount then ends at the
    // smallest step.
    const double left =
        kPaperLeftMargin + font_.TextWidth(0, laid.operation) + font_.CharWidth(0, u' ');
    FittedAmount fitted = FitAmount(
        parts->amount, right - left, kAmountFontSteps,
        [this](int step, std::u16string_view amount) { return AmountWidth(step, amount); });
    laid.amountStep = fitted.step;
    laid.amountWidth = AmountWidth(fitted.step, fitted.text);
    laid.amountLeft = right - laid.amountWidth;
    laid.amountPieces = Pieces(fitted.step, fitted.text, laid.amountLeft);
    // Moved last, as AmountWidth and Pieces above still read fitted.text.
    laid.amount = std::move(fitted.text);
    return laid;
}

}  // namespace tallivo::layout
