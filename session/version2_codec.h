#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "session/byte_codec.h"
#include "session/session_format.h"

namespace tallivo::session {

// Reads the records of a version 2, 3 or 4 file: the base state comes first (base lines then the
// base panel, or in version 3 a document), then the operations, and in version 3 links
// among them.
class Version2Reader {
  public:
    Version2Reader(TapeSink& tape, tape::BaseState& session, std::uint32_t version)
        : tape_(tape), session_(session), version_(version) {}

    // Applies one payload; false when it is malformed or out of place.
    [[nodiscard]] bool Replay(std::string_view payload);
    // Whether the base state has ended with its panel.
    [[nodiscard]] bool PanelRead() const { return baseEnded_; }
    [[nodiscard]] std::size_t Operations() const { return operations_; }
    [[nodiscard]] bool DocumentBase() const { return documentBase_; }
    [[nodiscard]] std::size_t DocumentInputs() const { return documentInputs_; }
    [[nodiscard]] const std::optional<DocumentLink>& Link() const { return link_; }

  private:
    [[nodiscard]] bool ReplayBaseLines(PayloadReader& reader, std::size_t payloadSize);
    [[nodiscard]] bool ReplayBasePanel(PayloadReader& reader);
    [[nodiscard]] bool ReplayOperation(PayloadReader& reader);
    // A version 3 record of the document base or a link.
    [[nodiscard]] bool ReplayDocument(std::uint8_t kind, PayloadReader& reader,
                                      std::size_t payloadSize);
    [[nodiscard]] bool ReplayDocumentEnd(PayloadReader& reader);
    [[nodiscard]] bool ReplayHistory(PayloadReader& reader);
    [[nodiscard]] bool ReplayDocumentStart(PayloadReader& reader);

    TapeSink& tape_;
    // Takes the panel and the registers read.
    tape::BaseState& session_;
    std::uint32_t version_;
    bool baseEnded_ = false;
    bool plainBase_ = false;  // base lines of kind 1 were read
    // The document base while it is read; freed once it is opened.
    std::optional<tape::TapeDocument> document_;
    bool documentBase_ = false;
    std::size_t documentInputs_ = 0;
    // A version 4 file's history may come next: right after the document's end.
    bool historyDue_ = false;
    // A version 4 document base began with its panel: its inputs are opened as they are read,
    // and the base's lines are no longer held here.
    bool streaming_ = false;
    std::size_t documentLines_ = 0;
    tape::PanelTexts startPanel_;
    engine::Registers startRegisters_;
    std::optional<DocumentLink> link_;
    std::size_t operations_ = 0;
};

}  // namespace tallivo::session
