#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// How a tape line's amount is laid out on the paper, against the right edge.  The line's text
// itself is never changed; this only decides what is drawn where.
namespace tallivo::layout {

// The width of `text` drawn at font size `step`: 0 is the tape's own size, each further step a
// smaller one.
using MeasureText = std::function<double(int step, std::u16string_view text)>;

// What to draw of an amount in a given width.
struct FittedAmount {
    int step = 0;         // the font size, as for MeasureText
    std::u16string text;  // the amount, or the amount with "…" for the digits left out
    [[nodiscard]] bool Elided() const;
};

inline constexpr char16_t kEllipsis = u'\u2026';

// The largest of `steps` font sizes at which the whole amount fits into `width`.  Where none
// does, the smallest size with the middle of the amount left out: the sign, the leading digits
// and the exponent (or, without an exponent, the decimals where they fit) always stay, and
// as many leading digits as fit are kept.  Even when that least form is wider than `width` it
// is what is drawn, so its right end, the exponent, stays in view.
[[nodiscard]] FittedAmount FitAmount(std::u16string_view amount, double width, int steps,
                                     const MeasureText& measure);

}  // namespace tallivo::layout
