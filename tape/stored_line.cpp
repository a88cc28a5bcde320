/*
 * Tests for the empty line, then the whole separator, then each amount prefix, and settles for
 * kOther.
 */
#include "tape/stored_line.h"

#include <array>

namespace tallivo::tape {
namespace {

using engine::tape_line::LineKind;

// The first match wins, so were one prefix the start of another, the longer would have to stand
// first.
constexpr std::array kAmountKinds{
    LineKind::kAdd,    LineKind::kSubtract, LineKind::kFactor,     LineKind::kDivisor,
    LineKind::kResult, LineKind::kSubTotal, LineKind::kGrandTotal,
};

}  // namespace

LineKind KindOfStoredLine(std::string_view line) {
    if (line.empty()) {
        return LineKind::kEmpty;
    }
    if (line == engine::tape_line::kSeparatorText) {
        return LineKind::kSeparator;
    }
    for (const LineKind kind : kAmountKinds) {
        if (line.starts_with(engine::tape_line::Prefix(kind))) {
            return kind;
        }
    }
    return LineKind::kOther;
}

}  // namespace tallivo::tape
