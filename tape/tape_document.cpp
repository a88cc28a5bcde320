/*
 * Turns a record into a document that can be saved, in two steps: CopyOf takes the state off the
 * record, then DocumentOf builds the document from that copy alone. Marks, notes and the selection
 * name their line by the position of the input that wrote it, since a document's inputs carry no
 * ids. Both steps keep the inputs in the same order and number, so positions found in the first
 * still hold in the second.
 */
#include "tape/tape_document.h"

#include <bit>
#include <unordered_map>

namespace tallivo::tape {
namespace {

// Unlike ==, this tells 0.0 from -0.0 and finds a NaN equal to itself when the bits match.
bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Where each input stands in the record's list: a correction gives an inserted input a new
// id, so ids do not follow positions.
class Positions {
  public:
    explicit Positions(const InputList& inputs) : inputs_(inputs) {}

    // The first eight lookups scan backwards; the ninth builds the map, which serves all later
    // ones. The key's input must be in the list, or `at` throws std::out_of_range.
    DocumentLine LineOf(LineKey key) {
        if (key.input == kNoInput) {
            return DocumentLine{DocumentLine::kBaseLines, key.ordinal};
        }
        // A tape with only a selection, or a few notes, is searched from its end, where the
        // lines looked for mostly are; a map of millions of inputs costs a quarter second.
        if (positions_.empty() && searches_ < kSearchesBeforeMap) {
            ++searches_;
            for (std::size_t at = inputs_.Size(); at > 0; --at) {
                if (inputs_[at - 1].id == key.input) {
                    return DocumentLine{at - 1, key.ordinal};
                }
            }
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
    static constexpr int kSearchesBeforeMap = 8;

    // Const, so indexing reads the shared chunks; the non-const operator[] would first copy each
    // one.
    const InputList& inputs_;
    int searches_ = 0;
    std::unordered_map<InputId, std::size_t> positions_;
};

}  // namespace

bool SameRegisters(const engine::Registers& a, const engine::Registers& b) {
    return SameBits(a.dblTotal, b.dblTotal) && SameBits(a.dblFirst, b.dblFirst) &&
           SameBits(a.dblSecond, b.dblSecond) && SameBits(a.dblResult, b.dblResult) &&
           SameBits(a.dblMemory, b.dblMemory) && a.strOp == b.strOp && a.intDP == b.intDP &&
           a.strFormat == b.strFormat;
}

bool operator==(const TapeDocument& a, const TapeDocument& b) {
    return a.base.tape == b.base.tape && a.base.panel == b.base.panel &&
           SameRegisters(a.base.registers, b.base.registers) && a.inputs == b.inputs &&
           a.amounts == b.amounts && a.marks == b.marks && a.notes == b.notes &&
           a.selected == b.selected;
}

RecordCopy CopyOf(const TapeRecord& record) {
    RecordCopy copy{record.Base(), record.Inputs(), record.Amounts(), {}, {}, {}};
    Positions positions(copy.inputs);
    const TapeModel& tape = record.Tape();
    // Without marks or notes the loop below has no line to visit, however long the tape.
    const engine::TapeIndex attached = tape.HasMarksOrNotes() ? tape.Size() : 0;
    for (engine::TapeIndex line = 0; line < attached; ++line) {
        if (const LineMark* mark = tape.Mark(line)) {
            copy.marks.push_back(DocumentMark{positions.LineOf(tape.Key(line)), *mark});
        }
        if (const std::string* note = tape.Note(line)) {
            copy.notes.push_back(DocumentNote{positions.LineOf(tape.Key(line)), *note});
        }
    }
    const engine::TapeIndex selected = record.Panel().selected;
    if (selected >= 0 && selected < tape.Size()) {
        copy.selected = positions.LineOf(tape.Key(selected));
    }
    return copy;
}

void TapeDocument::AppendAmount(std::string amount) {
    // The index is taken before the amount is added: with two amounts held, the new input gets 2.
    inputs.push_back(
        DocumentInput{InputKind::kSetEntry, 0, static_cast<std::uint32_t>(amounts.size())});
    amounts.push_back(std::move(amount));
}

TapeDocument DocumentOf(const RecordCopy& copy) {
    TapeDocument document{copy.base, {}, {}, copy.marks, copy.notes, copy.selected};
    document.inputs.reserve(copy.inputs.Size());
    for (const Input& input : copy.inputs) {
        if (input.kind == InputKind::kSetEntry) {
            // Amounts are numbered afresh in input order: inputs with texts 5 and 2 get 0 and 1,
            // and texts that no input names are left out.
            document.AppendAmount(copy.amounts[input.Text()]);
        } else {
            document.inputs.push_back(DocumentInput{input.kind, input.value, 0});
        }
    }
    return document;
}

TapeDocument DocumentOf(const TapeRecord& record) {
    return DocumentOf(CopyOf(record));
}

}  // namespace tallivo::tape
