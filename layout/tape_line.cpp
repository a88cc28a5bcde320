#include "layout/tape_line.h"

#include <algorithm>
#include <array>

namespace tallivo::layout {
namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

std::u16string Joined(std::u16string_view head, std::u16string_view tail) {
    std::u16string text;
    text.reserve(head.size() + 1 + tail.size());
    text.append(head);
    text.push_back(kEllipsis);
    text.append(tail);
    return text;
}

// Where the part of an amount starts that may stand after the ellipsis, best first: the
// exponent, which says how large the number is; else the decimals, so that the decimal point
// stays in its column; else nothing.
std::array<std::size_t, 2> TailStarts(std::u16string_view amount) {
    for (std::size_t e = 1; e + 1 < amount.size(); ++e) {
        const bool mark = amount[e] == u'E' || amount[e] == u'e';
        const bool afterNumber = IsDigit(amount[e - 1]) || amount[e - 1] == u'.';
        const char16_t next = amount[e + 1];
        if (mark && afterNumber && (IsDigit(next) || next == u'+' || next == u'-')) {
            return {e, e};
        }
    }
    const std::size_t point = amount.find(u'.');
    return {point == std::u16string_view::npos ? amount.size() : point, amount.size()};
}

}  // namespace

bool FittedAmount::Elided() const {
    return text.find(kEllipsis) != std::u16string::npos;
}

FittedAmount FitAmount(std::u16string_view amount, double width, int steps,
                       const MeasureText& measure) {
    const int last = std::max(steps, 1) - 1;
    for (int step = 0; step <= last; ++step) {
        if (measure(step, amount) <= width) {
            return {step, std::u16string(amount)};
        }
    }
    const std::size_t signLength = amount.starts_with(u'-') ? 1 : 0;
    const std::size_t shortestHead = std::min(signLength + 1, amount.size());
    const auto fits = [&](std::size_t headEnd, std::size_t tailStart) {
        return measure(last, Joined(amount.substr(0, headEnd), amount.substr(tailStart))) <= width;
    };
    const std::array<std::size_t, 2> tails = TailStarts(amount);
    const std::size_t tail = std::max(
        shortestHead, fits(shortestHead, tails[0]) || tails[0] == tails[1] ? tails[0] : tails[1]);
    if (tail <= shortestHead) {
        return {last, std::u16string(amount)};
    }
    // The longest head that fits, between the shortest and the whole middle.
    std::size_t low = shortestHead;
    std::size_t high = tail - 1;
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (fits(middle, tail)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return {last, Joined(amount.substr(0, low), amount.substr(tail))};
}

}  // namespace tallivo::layout
