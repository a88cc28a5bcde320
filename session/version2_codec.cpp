#include "session/version2_codec.h"

#include <cstdint>
#include <optional>

#include "session/lines_codec.h"
#include "session/operation_codec.h"
#include "session/panel_codec.h"
#include "session/record_framing.h"

namespace tallivo::session {
namespace {

// A version 2 record's kind, its payload's first byte.
constexpr std::uint8_t kBaseLines = 1U;
constexpr std::uint8_t kBasePanel = 2U;
constexpr std::uint8_t kOperation = 3U;

}  // namespace

void AppendBaseFile(std::string& out, const tape::BaseState& base) {
    out += SessionHeader();
    const std::vector<std::string>& lines = base.tape;
    std::size_t first = 0;
    while (first < lines.size()) {
        const std::size_t count = LinesInRecord(lines, first);
        const std::size_t start = StartRecord(out);
        out.push_back(static_cast<char>(kBaseLines));
        PutLines(out, lines, first, count);
        FinishRecord(out, start);
        first += count;
    }
    const std::size_t start = StartRecord(out);
    out.push_back(static_cast<char>(kBasePanel));
    PutPanel(out, base.panel, base.registers);
    FinishRecord(out, start);
}

void AppendOperationRecord(std::string& out, const tape::Operation& operation) {
    const std::size_t start = StartRecord(out);
    out.push_back(static_cast<char>(kOperation));
    PutOperation(out, operation);
    FinishRecord(out, start);
}

bool Version2Reader::Replay(std::string_view payload) {
    PayloadReader reader(payload);
    const auto kind = reader.U8();
    if (!kind) {
        return false;
    }
    switch (*kind) {
        case kBaseLines:
            return ReplayBaseLines(reader, payload.size());
        case kBasePanel:
            return ReplayBasePanel(reader);
        case kOperation:
            return ReplayOperation(reader);
        default:
            return false;
    }
}

bool Version2Reader::ReplayBaseLines(PayloadReader& reader, std::size_t payloadSize) {
    const auto count = reader.U32();
    return !baseEnded_ && count && ReadLines(reader, *count, payloadSize, tape_) && reader.AtEnd();
}

bool Version2Reader::ReplayBasePanel(PayloadReader& reader) {
    tape::PanelTexts panel;
    engine::Registers registers;
    if (baseEnded_ || !ReadPanel(reader, panel, registers) || !reader.AtEnd() ||
        panel.selected < engine::kNoTapeLine ||
        panel.selected >= static_cast<std::int64_t>(tape_.LineCount())) {
        return false;
    }
    session_.panel = std::move(panel);
    session_.registers = std::move(registers);
    baseEnded_ = true;
    tape_.BaseRead(session_.panel, session_.registers);
    return true;
}

bool Version2Reader::ReplayOperation(PayloadReader& reader) {
    const std::optional<tape::Operation> operation = ReadOperation(reader);
    if (!baseEnded_ || !operation || !tape_.Apply(*operation)) {
        return false;
    }
    ++operations_;
    return true;
}

}  // namespace tallivo::session
