/*
 * Writes an operation as a kind byte followed by just the fields that kind uses, and reads it
 * back. FieldsOf is the one table that both directions consult, so they agree on which fields are
 * present.
 */
#include "session/operation_codec.h"

#include <cstdint>

namespace tallivo::session {
namespace {

using tape::OperationKind;

// Which fields an operation's record holds after its kind.
struct OperationFields {
    bool line = false;
    bool value = false;
    bool text = false;
};

// The braces give line, value and text in that order. A byte that matches no case gives nothing,
// which is how ReadOperation refuses unknown kinds. Changing an entry changes how records already
// stored are read.
std::optional<OperationFields> FieldsOf(std::uint8_t kind) {
    switch (static_cast<OperationKind>(kind)) {
        case OperationKind::kPressKey:
        case OperationKind::kSetDecimals:
            return OperationFields{false, true, false};
        case OperationKind::kPasteEntry:
        case OperationKind::kAppendItems:
            return OperationFields{false, false, true};
        case OperationKind::kEditAmount:
        case OperationKind::kSetNote:
            return OperationFields{true, false, true};
        case OperationKind::kChangeSign:
        case OperationKind::kVoidItem:
        case OperationKind::kSelectLine:
            return OperationFields{true, false, false};
        case OperationKind::kInsertItemBefore:
            return OperationFields{true, true, true};
        case OperationKind::kUndo:
        case OperationKind::kRedo:
            // No fields at all, which is still a known kind, unlike the empty result below.
            return OperationFields{};
    }
    return std::nullopt;
}

}  // namespace

void PutOperation(std::string& out, const tape::Operation& operation) {
    const auto kind = static_cast<std::uint8_t>(operation.kind);
    const OperationFields fields = FieldsOf(kind).value_or(OperationFields{});
    out.push_back(static_cast<char>(kind));
    if (fields.line) {
        // A line of -1 is stored as 0xFFFFFFFF, and the cast to int32 in ReadOperation turns it
        // into -1 again.
        PutU32(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(operation.line)));
    }
    if (fields.value) {
        PutU16(out, static_cast<std::uint16_t>(operation.value));
    }
    if (fields.text) {
        PutText(out, operation.text);
    }
}

std::optional<tape::Operation> ReadOperation(PayloadReader& reader) {
    const auto kind = reader.U8();
    const std::optional<OperationFields> fields = kind ? FieldsOf(*kind) : std::nullopt;
    if (!fields) {
        return std::nullopt;
    }
    tape::Operation operation;
    operation.kind = static_cast<OperationKind>(*kind);
    // A field this kind does not hold gets a present zero or empty value without touching the
    // reader, so the check below fails just for a field that should be there and is cut short.
    const auto line = fields->line ? reader.U32() : std::uint32_t{0};
    const auto value = fields->value ? reader.U16() : std::uint16_t{0};
    const auto text = fields->text ? reader.Text() : std::string_view{};
    if (!line || !value || !text || !reader.AtEnd()) {
        return std::nullopt;
    }
    // Fields the kind does not hold keep the defaults of a new Operation.
    if (fields->line) {
        operation.line = static_cast<engine::TapeIndex>(static_cast<std::int32_t>(*line));
    }
    if (fields->value) {
        operation.value = static_cast<std::int16_t>(*value);
    }
    if (fields->text) {
        operation.text = *text;
    }
    return operation;
}

}  // namespace tallivo::session
