/*
 * Stores the panel texts and calculator registers as a fixed run of fields and reads them back
 * with checks. PutPanel and ReadPanel must keep the same field order, as nothing in the bytes
 * tells one field from another.
 */
#include "session/panel_codec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>

namespace tallivo::session {
namespace {

// The values ReadPanel accepts for strOp and strFormat; a session holding one that is not listed
// here is refused.
constexpr std::array<std::string_view, 3> kOperations = {"", "M", "D"};
constexpr std::array<std::string_view, 5> kPatterns = {"", "0", "0.0", "0.00", "0.000"};

template <std::size_t N>
bool OneOf(std::string_view text, const std::array<std::string_view, N>& allowed) {
    return std::find(allowed.begin(), allowed.end(), text) != allowed.end();
}

}  // namespace

void PutPanel(std::string& out, const tape::PanelTexts& panel, const engine::Registers& registers) {
    PutU32(out, static_cast<std::uint32_t>(panel.selected));
    PutText(out, panel.entry);
    PutText(out, panel.operatorText);
    PutText(out, panel.memoryText);
    PutText(out, panel.memoryTooltip);
    for (const double value : {registers.dblTotal, registers.dblFirst, registers.dblSecond,
                               registers.dblResult, registers.dblMemory}) {
        // The raw bits bring a double back exactly, with no rounding through text: 1.0 is stored
        // as 0x3FF0000000000000.
        PutU64(out, std::bit_cast<std::uint64_t>(value));
    }
    PutText(out, registers.strOp);
    PutU16(out, static_cast<std::uint16_t>(registers.intDP));
    PutText(out, registers.strFormat);
}

// Does not ask whether the payload ends here, because more may follow the panel: ReadDocumentEnd
// reads the selection after it.
bool ReadPanel(PayloadReader& reader, tape::PanelTexts& panel, engine::Registers& registers) {
    const auto selected = reader.U32();
    const auto entry = reader.Text();
    const auto operatorText = reader.Text();
    const auto memoryText = reader.Text();
    const auto memoryTooltip = reader.Text();
    std::array<std::optional<std::uint64_t>, 5> bits;
    for (auto& value : bits) {
        value = reader.U64();
    }
    const auto op = reader.Text();
    const auto decimalBits = reader.U16();
    const auto format = reader.Text();
    if (!selected || !entry || !operatorText || !memoryText || !memoryTooltip || !op ||
        !decimalBits || !format ||
        std::any_of(bits.begin(), bits.end(), [](auto& b) { return !b; })) {
        return false;
    }
    // Made signed before the range check, so that stored bits of 65535 are judged as -1 and not as
    // a large number. Both ends of the range are allowed.
    const auto decimals = static_cast<std::int16_t>(*decimalBits);
    if (!OneOf(*op, kOperations) || !OneOf(*format, kPatterns) || decimals < engine::kFixedMin ||
        decimals > engine::kFloat) {
        return false;
    }
    // The outputs are first touched here. A check added below this point would break the promise
    // that a false result leaves them as they were.
    panel.selected = static_cast<engine::TapeIndex>(*selected);
    panel.entry = *entry;
    panel.operatorText = *operatorText;
    panel.memoryText = *memoryText;
    panel.memoryTooltip = *memoryTooltip;
    registers.dblTotal = std::bit_cast<double>(*bits[0]);
    registers.dblFirst = std::bit_cast<double>(*bits[1]);
    registers.dblSecond = std::bit_cast<double>(*bits[2]);
    registers.dblResult = std::bit_cast<double>(*bits[3]);
    registers.dblMemory = std::bit_cast<double>(*bits[4]);
    registers.strOp = *op;
    registers.intDP = decimals;
    registers.strFormat = *format;
    return true;
}

}  // namespace tallivo::session
