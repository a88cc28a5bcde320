#include "session/panel_codec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace tallivo::session {
namespace {

constexpr std::array<std::string_view, 3> kOperations = {"", "M", "D"};
constexpr std::array<std::string_view, 5> kPatterns = {"", "0", "0.0", "0.00", "0.000"};

template <std::size_t N>
bool OneOf(std::string_view text, const std::array<std::string_view, N>& allowed) {
    return std::find(allowed.begin(), allowed.end(), text) != allowed.end();
}

}  // namespace

void PutPanel(std::string& out, const PanelState& panel) {
    PutU32(out, static_cast<std::uint32_t>(panel.selected));
    PutText(out, panel.entry);
    PutText(out, panel.operatorText);
    PutText(out, panel.memoryText);
    PutText(out, panel.memoryTooltip);
    const Registers& regs = panel.registers;
    for (const double value :
         {regs.dblTotal, regs.dblFirst, regs.dblSecond, regs.dblResult, regs.dblMemory}) {
        PutU64(out, std::bit_cast<std::uint64_t>(value));
    }
    PutText(out, regs.strOp);
    PutU16(out, static_cast<std::uint16_t>(regs.intDP));
    PutText(out, regs.strFormat);
}

std::optional<PanelState> ReadPanel(PayloadReader& reader) {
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
        return std::nullopt;
    }
    const auto decimals = static_cast<std::int16_t>(*decimalBits);
    if (!OneOf(*op, kOperations) || !OneOf(*format, kPatterns) || decimals < kFixedMin ||
        decimals > kFloat) {
        return std::nullopt;
    }
    PanelState panel;
    panel.selected = static_cast<TapeIndex>(*selected);
    panel.entry = *entry;
    panel.operatorText = *operatorText;
    panel.memoryText = *memoryText;
    panel.memoryTooltip = *memoryTooltip;
    Registers& regs = panel.registers;
    regs.dblTotal = std::bit_cast<double>(*bits[0]);
    regs.dblFirst = std::bit_cast<double>(*bits[1]);
    regs.dblSecond = std::bit_cast<double>(*bits[2]);
    regs.dblResult = std::bit_cast<double>(*bits[3]);
    regs.dblMemory = std::bit_cast<double>(*bits[4]);
    regs.strOp = *op;
    regs.intDP = decimals;
    regs.strFormat = *format;
    return panel;
}

}  // namespace tallivo::session

namespace tallivo::session {

PanelState PanelStateOf(const tape::BaseState& base) {
    const tape::PanelTexts& texts = base.panel;
    return PanelState{texts.selected,   texts.entry,         texts.operatorText,
                      texts.memoryText, texts.memoryTooltip, base.registers};
}

tape::PanelTexts PanelTextsOf(const PanelState& panel) {
    return tape::PanelTexts{panel.entry, panel.operatorText, panel.memoryText, panel.memoryTooltip,
                            panel.selected};
}

}  // namespace tallivo::session
