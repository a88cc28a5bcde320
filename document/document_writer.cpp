/*
 * Writes a TapeDocument as text in the order ReadDocument asks for: header, base fields, base
 * lines, base selection, inputs, end. The document keeps marks, notes and the selection apart from
 * the lines they are about, so these are first gathered and sorted by the line or input they
 * follow, then written right after it. WriteAttachments goes through that sorted list once by
 * means of next_, which works because base lines and inputs are visited in the same rising order.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "document/document_format.h"
#include "document/key_names.h"
#include "document/number_fields.h"
#include "document/quoted_text.h"
#include "document/record_names.h"

namespace tallivo::document {
namespace {

using tape::DocumentLine;

// A mark, note or selection, written after the line or input that wrote its line: the base's
// lines first, then the inputs, by their place.
struct Attachment {
    // Index of the base line, or the number of base lines plus the index of the input: with 3 base
    // lines, input 2 is writer 5.
    std::size_t writer = 0;
    std::uint32_t ordinal = 0;
    int rank = 0;  // mark, note, selection
    // Points into the document; null for a selection and for a mark with newLine.
    const std::string* text = nullptr;
    bool newLine = false;  // a mark without a text before
};

class Writer {
  public:
    explicit Writer(const tape::TapeDocument& document) : document_(document) {}

    // Good for one call, as it moves out_ away and leaves next_ where the list ended.
    std::string Write() {
        out_ += kFormatName;
        out_ += ' ';
        out_ += std::to_string(kFormatVersion);
        out_ += '\n';
        WriteBase();
        // Has to come before the first WriteAttachments, which relies on the sorted list.
        CollectAttachments();
        const std::size_t baseLines = document_.base.tape.size();
        for (std::size_t i = 0; i < baseLines; ++i) {
            Start(record::kLine);
            AppendQuoted(out_, document_.base.tape[i]);
            out_ += '\n';
            WriteAttachments(i);
        }
        const engine::TapeIndex selected = document_.base.panel.selected;
        Start(record::kBaseSelection);
        // A selection of no base line is none: a reader refuses it.
        out_ += selected >= 0 && static_cast<std::size_t>(selected) < baseLines
                    ? std::to_string(selected)
                    : std::string(record::kNone);
        out_ += '\n';
        for (std::size_t i = 0; i < document_.inputs.size(); ++i) {
            WriteInput(document_.inputs[i]);
            WriteAttachments(baseLines + i);
        }
        // Not by Start, whose space after the name would be text left over to the reader.
        out_ += record::kEnd;
        out_ += '\n';
        return std::move(out_);
    }

  private:
    void Start(std::string_view name) {
        out_ += name;
        out_ += ' ';
    }

    // The order of the records here has to match kOrder in the reader, which refuses a base field
    // out of its place.
    void WriteBase() {
        const engine::Registers& registers = document_.base.registers;
        Start(record::kDecimals);
        out_ += std::to_string(registers.intDP);
        out_ += '\n';
        Start(record::kPattern);
        AppendQuoted(out_, registers.strFormat);
        out_ += '\n';
        Start(record::kPending);
        const auto pending =
            std::find_if(record::kPendingNames.begin(), record::kPendingNames.end(),
                         [&](const auto& name) { return name.first == registers.strOp; });
        // An operation the calculator never makes is written as the register holds it, and
        // no reader takes it.
        if (pending != record::kPendingNames.end()) {
            out_ += pending->second;
        } else {
            AppendQuoted(out_, registers.strOp);
        }
        out_ += '\n';
        for (const auto& [name, value] : {std::pair{record::kTotal, registers.dblTotal},
                                          {record::kFirst, registers.dblFirst},
                                          {record::kSecond, registers.dblSecond},
                                          {record::kResult, registers.dblResult},
                                          {record::kMemory, registers.dblMemory}}) {
            Start(name);
            AppendRegister(out_, value);
            out_ += '\n';
        }
        const tape::PanelTexts& panel = document_.base.panel;
        // Pointers, so that the texts are not copied into the list.
        for (const auto& [name, text] : {std::pair{record::kEntry, &panel.entry},
                                         {record::kOperator, &panel.operatorText},
                                         {record::kMemoryIndicator, &panel.memoryText},
                                         {record::kMemoryTooltip, &panel.memoryTooltip}}) {
            Start(name);
            AppendQuoted(out_, *text);
            out_ += '\n';
        }
    }

    void WriteInput(const tape::DocumentInput& input) {
        switch (input.kind) {
            case tape::InputKind::kKey:
                Start(record::kKey);
                if (const std::optional<std::string_view> name = KeyName(input.value)) {
                    out_ += *name;
                } else {
                    // Key number -1 becomes "[-1]", which equals no key name, so reading it back
                    // gives kUnknownKey.
                    out_ += '[' + std::to_string(input.value) + ']';
                }
                break;
            case tape::InputKind::kSetEntry:
                Start(record::kAmount);
                AppendQuoted(out_, document_.AmountOf(input));
                break;
            case tape::InputKind::kDecimals:
                Start(record::kSetDecimals);
                out_ += std::to_string(input.value);
                break;
        }
        out_ += '\n';
    }

    // Where each attachment goes; one about no line of the document has nowhere to go and is
    // left out, as opening would refuse it.
    void CollectAttachments() {
        const std::size_t baseLines = document_.base.tape.size();
        const auto add = [&](const DocumentLine& line, Attachment attachment) {
            if (line.input == DocumentLine::kBaseLines) {
                if (line.ordinal >= baseLines) {
                    return;
                }
                attachment.writer = line.ordinal;
                attachment.ordinal = 0;
            } else {
                if (line.input >= document_.inputs.size()) {
                    return;
                }
                attachment.writer = baseLines + line.input;
                attachment.ordinal = line.ordinal;
            }
            attachments_.push_back(attachment);
        };
        for (const tape::DocumentMark& mark : document_.marks) {
            // A mark whose was is empty gets newLine and no text. An empty string held in was is
            // still a text and is written as a pair of quotes.
            add(mark.line,
                Attachment{0, 0, 0, mark.mark.was ? &*mark.mark.was : nullptr, !mark.mark.was});
        }
        for (const tape::DocumentNote& note : document_.notes) {
            add(note.line, Attachment{0, 0, 1, &note.text, false});
        }
        if (document_.selected) {
            add(*document_.selected, Attachment{0, 0, 2, nullptr, false});
        }
        // By writer for WriteAttachments, then by ordinal and rank, the rising order the reader
        // demands. The sort is stable so that entries with the same place keep the document's
        // order and the bytes do not vary.
        std::stable_sort(
            attachments_.begin(), attachments_.end(), [](const Attachment& a, const Attachment& b) {
                if (a.writer != b.writer) {
                    return a.writer < b.writer;
                }
                return a.ordinal != b.ordinal ? a.ordinal < b.ordinal : a.rank < b.rank;
            });
    }

    // Writes the attachments of one writer and leaves next_ at the first of a later one. It has to
    // be called for each writer number in turn, from 0: an entry passed over would stay at next_
    // and hold back those after it.
    void WriteAttachments(std::size_t writer) {
        for (; next_ < attachments_.size() && attachments_[next_].writer == writer; ++next_) {
            const Attachment& a = attachments_[next_];
            Start(a.rank == 0 ? record::kMark : a.rank == 1 ? record::kNote : record::kSelected);
            out_ += std::to_string(a.ordinal);
            if (a.rank == 0 && a.newLine) {
                out_ += ' ';
                out_ += record::kNewLine;
            } else if (a.rank != 2) {
                out_ += ' ';
                AppendQuoted(out_, *a.text);
            }
            out_ += '\n';
        }
    }

    // Held by reference, and attachments_ points into its texts, so the document has to outlive
    // the Writer and stay unchanged meanwhile.
    const tape::TapeDocument& document_;
    std::string out_;
    std::vector<Attachment> attachments_;
    std::size_t next_ = 0;
};

}  // namespace

std::string WriteDocument(const tape::TapeDocument& document) {
    return Writer(document).Write();
}

}  // namespace tallivo::document
