#include "tape/tape_document.h"

#include <bit>
#include <unordered_map>

namespace tallivo::tape {
namespace {

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameRegisters(const engine::Registers& a, const engine::Registers& b) {
    return SameBits(a.dblTotal, b.dblTotal) && SameBits(a.dblFirst, b.dblFirst) &&
           SameBits(a.dblSecond, b.dblSecond) && SameBits(a.dblResult, b.dblResult) &&
           SameBits(a.dblMemory, b.dblMemory) && a.strOp == b.strOp && a.intDP == b.intDP &&
           a.strFormat == b.strFormat;
}

// Where each input stands in the record's list: a correction gives an inserted input a new
// id, so ids do not follow positions.
class Positions {
  public:
    explicit Positions(const InputList& inputs) : inputs_(inputs) {}

    DocumentLine LineOf(LineKey key) {
        if (key.input == kNoInput) {
            return DocumentLine{DocumentLine::kBaseLines, key.ordinal};
        }
        if (positions_.empty()) {
            positions_.reserve(inputs_.Size());
            for (std::size_t at = 0; at < inputs_.Size(); ++at) {
                positions_.emplace(inputs_[at].id, at);
            }
        }
        return DocumentLine{positions_.at(key.input), key.ordinal};
    }

  private:
    const InputList& inputs_;
    std::unordered_map<InputId, std::size_t> positions_;
};

}  // namespace

bool operator==(const TapeDocument& a, const TapeDocument& b) {
    return a.base.tape == b.base.tape && a.base.panel == b.base.panel &&
           SameRegisters(a.base.registers, b.base.registers) && a.inputs == b.inputs &&
           a.marks == b.marks && a.notes == b.notes && a.selected == b.selected;
}

TapeDocument DocumentOf(const TapeRecord& record) {
    TapeDocument document;
    document.base = record.Base();
    const InputList& inputs = record.Inputs();
    document.inputs.reserve(inputs.Size());
    for (std::size_t at = 0; at < inputs.Size(); ++at) {
        const Input& input = inputs[at];
        document.inputs.push_back(DocumentInput{
            input.kind, input.value,
            input.kind == InputKind::kSetEntry ? record.AmountText(input) : std::string()});
    }
    Positions positions(inputs);
    const TapeModel& tape = record.Tape();
    for (engine::TapeIndex line = 0; line < tape.Size(); ++line) {
        if (const LineMark* mark = tape.Mark(line)) {
            document.marks.push_back(DocumentMark{positions.LineOf(tape.Key(line)), *mark});
        }
        if (const std::string* note = tape.Note(line)) {
            document.notes.push_back(DocumentNote{positions.LineOf(tape.Key(line)), *note});
        }
    }
    const engine::TapeIndex selected = record.Panel().selected;
    if (selected >= 0 && selected < tape.Size()) {
        document.selected = positions.LineOf(tape.Key(selected));
    }
    return document;
}

}  // namespace tallivo::tape
