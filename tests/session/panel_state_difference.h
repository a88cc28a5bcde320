#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "tape/tape_record.h"

namespace tallivo::session::test {

// The first field of the panel or the registers in which two states differ, by name, or an empty
// text when every field is the same: texts equal, registers equal bit for bit (-0.0 is not 0.0; a
// NaN equals only a NaN of the same payload).  The tapes are not compared.  Written field by field,
// so a field that the program forgets to store is noticed here.
inline std::string PanelStateDifference(const tape::BaseState& a, const tape::BaseState& b) {
    // The bindings name every field: one added to any of the structs stops this from compiling
    // until it is compared below.
    const auto& [tapeA, panelA, registersA] = a;
    const auto& [tapeB, panelB, registersB] = b;
    const auto& [entryA, operatorA, memoryA, tooltipA, selectedA] = panelA;
    const auto& [entryB, operatorB, memoryB, tooltipB, selectedB] = panelB;
    const auto& [totalA, firstA, secondA, resultA, memoryValueA, opA, decimalsA, formatA] =
        registersA;
    const auto& [totalB, firstB, secondB, resultB, memoryValueB, opB, decimalsB, formatB] =
        registersB;
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    if (selectedA != selectedB) {
        return "selected line";
    }
    if (entryA != entryB) {
        return "entry";
    }
    if (operatorA != operatorB) {
        return "operator indicator";
    }
    if (memoryA != memoryB) {
        return "memory indicator";
    }
    if (tooltipA != tooltipB) {
        return "memory tooltip";
    }
    if (bits(totalA) != bits(totalB)) {
        return "total register";
    }
    if (bits(firstA) != bits(firstB)) {
        return "first register";
    }
    if (bits(secondA) != bits(secondB)) {
        return "second register";
    }
    if (bits(resultA) != bits(resultB)) {
        return "result register";
    }
    if (bits(memoryValueA) != bits(memoryValueB)) {
        return "memory register";
    }
    if (opA != opB) {
        return "pending operation";
    }
    if (decimalsA != decimalsB) {
        return "decimal setting";
    }
    if (formatA != formatB) {
        return "Fixed pattern";
    }
    return {};
}

}  // namespace tallivo::session::test
