/*
 * Compares two panel states field by field, with the registers' doubles taken as raw 64-bit
 * patterns.
 */
#include "session/session_state.h"

#include <bit>
#include <cstdint>

namespace tallivo::session {
namespace {

// Plain == would call a state holding a NaN different from its own copy, and would miss a change
// from 0.0 to -0.0.
bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The fields are listed by hand: one added to Registers goes uncompared until it is listed here.
bool SameRegisters(const Registers& a, const Registers& b) {
    return SameBits(a.dblTotal, b.dblTotal) && SameBits(a.dblFirst, b.dblFirst) &&
           SameBits(a.dblSecond, b.dblSecond) && SameBits(a.dblResult, b.dblResult) &&
           SameBits(a.dblMemory, b.dblMemory) && a.strOp == b.strOp && a.intDP == b.intDP &&
           a.strFormat == b.strFormat;
}

}  // namespace

bool SameState(const PanelState& a, const PanelState& b) noexcept {
    return a.selected == b.selected && a.entry == b.entry && a.operatorText == b.operatorText &&
           a.memoryText == b.memoryText && a.memoryTooltip == b.memoryTooltip &&
           SameRegisters(a.registers, b.registers);
}

}  // namespace tallivo::session
