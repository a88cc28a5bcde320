/*
 * Builds session files as strings of framed records, each led by a one-byte kind, and reads their
 * payloads back. The Append functions write a header with its base, or one operation or link
 * record. Version2Reader::Replay takes payloads in file order, switches on the kind and passes
 * what it reads to the TapeSink. Its flags decide which records may still come: the base is either
 * plain lines and a panel or a document, and operations and links are refused until that base has
 * ended.
 */
#include "session/version2_codec.h"

#include <cstdint>
#include <optional>

#include "session/document_codec.h"
#include "session/history_codec.h"
#include "session/lines_codec.h"
#include "session/operation_codec.h"
#include "session/panel_codec.h"
#include "session/record_framing.h"
#include "session/record_kinds.h"

namespace tallivo::session {
namespace {

// Spreads the lines over as many records as LinesInRecord asks for: with five lines and counts of
// 3 and 2, `first` goes 0, 3, 5. An empty list writes no record. The loop ends only if each count
// is at least 1.
void AppendLineRecords(std::string& out, std::uint8_t kind, const std::vector<std::string>& lines) {
    std::size_t first = 0;
    while (first < lines.size()) {
        const std::size_t count = LinesInRecord(lines, first);
        const std::size_t start = StartRecord(out);
        out.push_back(static_cast<char>(kind));
        PutLines(out, lines, first, count);
        FinishRecord(out, start);
        first += count;
    }
}

}  // namespace

bool TapeSink::DocumentRead(const tape::TapeDocument& document) {
    return DocumentBegun(document.base);
}

bool TapeSink::DocumentBegun(const tape::BaseState& base) {
    // Clearing comes first so that the base replaces what the sink held; the panel follows the
    // lines because its selection refers to them.
    ClearTape();
    ReserveLines(base.tape.size());
    for (const std::string& line : base.tape) {
        AppendLine(line);
    }
    BaseRead(base.panel, base.registers);
    return true;
}

void AppendBaseFile(std::string& out, const tape::BaseState& base, std::uint32_t version) {
    out += SessionHeader(version);
    AppendLineRecords(out, kBaseLines, base.tape);
    // Written even for an empty tape: this record ends the base, and ReplayBasePanel checks its
    // selection against the lines already read.
    const std::size_t start = StartRecord(out);
    out.push_back(static_cast<char>(kBasePanel));
    PutPanel(out, base.panel, base.registers);
    FinishRecord(out, start);
}

void AppendDocumentFile(std::string& out, const tape::TapeDocument& document) {
    out += SessionHeader(kDocumentSessionVersion);
    AppendLineRecords(out, kDocumentLines, document.base.tape);
    PutDocumentRecords(out, document);
}

void AppendKeptFile(std::string& out, const tape::KeptTape& kept) {
    out += SessionHeader(kKeptSessionVersion);
    // The lines must precede the start record, which fixes their count; the reader refuses
    // document lines after it.
    AppendLineRecords(out, kDocumentLines, kept.document.base.tape);
    const std::size_t start = StartRecord(out);
    out.push_back(static_cast<char>(kDocumentStart));
    PutPanel(out, kept.document.base.panel, kept.document.base.registers);
    FinishRecord(out, start);
    PutDocumentRecords(out, kept.document);
    // The history goes last because the reader takes it only as the record right after the
    // document's end.
    AppendHistoryRecord(out, kept.history);
}

void AppendOperationRecord(std::string& out, const tape::Operation& operation) {
    const std::size_t start = StartRecord(out);
    out.push_back(static_cast<char>(kOperation));
    PutOperation(out, operation);
    FinishRecord(out, start);
}

void AppendLinkRecord(std::string& out, const DocumentLink& link) {
    const std::size_t start = StartRecord(out);
    out.push_back(static_cast<char>(kDocumentLink));
    PutLink(out, link);
    FinishRecord(out, start);
}

bool Version2Reader::Replay(std::string_view payload) {
    PayloadReader reader(payload);
    const auto kind = reader.U8();
    if (!kind) {
        return false;
    }
    // Taken and cleared before the switch, so any other record in between, such as an operation,
    // uses up the history's one chance.
    const bool historyDue = historyDue_;
    historyDue_ = false;
    switch (*kind) {
        case kKeptHistory:
            return version_ >= kKeptSessionVersion && historyDue && ReplayHistory(reader);
        case kDocumentStart:
            return version_ >= kKeptSessionVersion && ReplayDocumentStart(reader);
        case kBaseLines:
            return ReplayBaseLines(reader, payload.size());
        case kBasePanel:
            return ReplayBasePanel(reader);
        case kOperation:
            return ReplayOperation(reader);
        default:
            // In version 2 a kind not listed above is malformed; from version 3 on, ReplayDocument
            // decides.
            return version_ >= kDocumentSessionVersion &&
                   ReplayDocument(*kind, reader, payload.size());
    }
}

bool Version2Reader::ReplayBaseLines(PayloadReader& reader, std::size_t payloadSize) {
    const auto count = reader.U32();
    // Set before the checks, so even a record of no lines rules out a document base.
    plainBase_ = true;
    return !baseEnded_ && !document_ && count && ReadLines(reader, *count, payloadSize, tape_) &&
           reader.AtEnd();
}

bool Version2Reader::ReplayBasePanel(PayloadReader& reader) {
    tape::PanelTexts panel;
    engine::Registers registers;
    // Read into locals, so a refused record leaves the session as it was. With three lines on the
    // tape, a selection of 2 passes and 3 fails.
    if (baseEnded_ || document_ || !ReadPanel(reader, panel, registers) || !reader.AtEnd() ||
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
    // Apply stands last, so an operation that comes before the base's end never reaches the tape.
    if (!baseEnded_ || !operation || !tape_.Apply(*operation)) {
        return false;
    }
    // The same rule as the window's: a move of the selection changes no document.
    if (link_ && operation->kind != tape::OperationKind::kSelectLine) {
        link_->modified = true;
    }
    ++operations_;
    return true;
}

bool Version2Reader::ReplayDocument(std::uint8_t kind, PayloadReader& reader,
                                    std::size_t payloadSize) {
    if (kind == kDocumentLink) {
        std::optional<DocumentLink> link = ReadLink(reader);
        if (!baseEnded_ || !link) {
            return false;
        }
        // Replaces an earlier link together with the modified mark that operations may have set on
        // it.
        link_ = std::move(link);
        return true;
    }
    if (baseEnded_ || plainBase_) {
        return false;
    }
    // The first document record creates the document, whatever its kind, so ReplayDocumentEnd can
    // rely on there being one.
    if (!document_) {
        document_.emplace();
    }
    switch (kind) {
        case kDocumentLines: {
            const auto count = reader.U32();
            // The document base's lines, gathered until the document is whole.
            LinesSink lines(document_->base.tape);
            return !streaming_ && document_->inputs.empty() && count &&
                   ReadLines(reader, *count, payloadSize, lines) && reader.AtEnd();
        }
        case kDocumentInputs: {
            if (!streaming_) {
                return ReadDocumentInputs(reader, *document_);
            }
            // While streaming, each record's inputs pass through a piece of their own and are not
            // gathered in document_. Marks and notes must wait until the last of them.
            tape::TapeDocument piece;
            if (!ReadDocumentInputs(reader, piece) || !document_->marks.empty() ||
                !document_->notes.empty()) {
                return false;
            }
            // Adds up over the records: pieces of 100 and 50 inputs give 150.
            documentInputs_ += piece.inputs.size();
            return tape_.DocumentInputsRead(piece);
        }
        case kDocumentMarks:
            return ReadDocumentMarks(reader, *document_);
        case kDocumentNotes:
            return ReadDocumentNotes(reader, *document_);
        case kDocumentEnd:
            return ReplayDocumentEnd(reader);
        default:
            return false;
    }
}

bool Version2Reader::ReplayDocumentStart(PayloadReader& reader) {
    if (baseEnded_ || plainBase_ || streaming_ || (document_ && !document_->inputs.empty()) ||
        !ReadPanel(reader, startPanel_, startRegisters_) || !reader.AtEnd()) {
        return false;
    }
    if (!document_) {
        document_.emplace();
    }
    tape::BaseState& base = document_->base;
    // Kept because the base's lines are dropped below, while the end record's selection must still
    // be checked against their count.
    documentLines_ = base.tape.size();
    if (startPanel_.selected < engine::kNoTapeLine ||
        startPanel_.selected >= static_cast<std::int64_t>(documentLines_)) {
        return false;
    }
    base.panel = startPanel_;
    base.registers = startRegisters_;
    streaming_ = true;
    const bool begun = tape_.DocumentBegun(base);
    // The sink has the lines now.
    base.tape = {};
    return begun;
}

bool Version2Reader::ReplayDocumentEnd(PayloadReader& reader) {
    tape::TapeDocument& document = *document_;
    if (!ReadDocumentEnd(reader, document)) {
        return false;
    }
    // When streaming, the gathered tape is already empty: without the saved count, a selection of
    // 12 among 40 lines would be refused.
    const std::size_t lines = streaming_ ? documentLines_ : document.base.tape.size();
    if (document.base.panel.selected < engine::kNoTapeLine ||
        document.base.panel.selected >= static_cast<std::int64_t>(lines)) {
        return false;
    }
    // The end says again what the start said.
    if (streaming_ && (!(document.base.panel == startPanel_) ||
                       !tape::SameRegisters(document.base.registers, startRegisters_))) {
        return false;
    }
    session_.panel = document.base.panel;
    session_.registers = document.base.registers;
    baseEnded_ = true;
    documentBase_ = true;
    // A streamed document's inputs were counted as its pieces arrived.
    if (!streaming_) {
        documentInputs_ = document.inputs.size();
    }
    historyDue_ = true;
    const bool opened = streaming_ ? tape_.DocumentEnded(document) : tape_.DocumentRead(document);
    // Frees the document only after the sink has used it; `document` refers into it and must not
    // be touched from here on.
    document_.reset();
    return opened;
}

bool Version2Reader::ReplayHistory(PayloadReader& reader) {
    const std::optional<tape::KeptHistory> history = ReadHistory(reader);
    return history && tape_.HistoryRead(*history);
}

}  // namespace tallivo::session
