#pragma once

#include <cstddef>
#include <string_view>

#include "session/byte_codec.h"
#include "session/session_format.h"

namespace tallivo::session {

// Reads the records of a version 2 file: base lines come first, then the base panel, then
// the operations.
class Version2Reader {
  public:
    Version2Reader(TapeSink& tape, tape::BaseState& session) : tape_(tape), session_(session) {}

    // Applies one payload; false when it is malformed or out of place.
    [[nodiscard]] bool Replay(std::string_view payload);
    // Whether the base state has ended with its panel.
    [[nodiscard]] bool PanelRead() const { return baseEnded_; }
    [[nodiscard]] std::size_t Operations() const { return operations_; }

  private:
    [[nodiscard]] bool ReplayBaseLines(PayloadReader& reader, std::size_t payloadSize);
    [[nodiscard]] bool ReplayBasePanel(PayloadReader& reader);
    [[nodiscard]] bool ReplayOperation(PayloadReader& reader);

    TapeSink& tape_;
    // Takes the panel and the registers read.
    tape::BaseState& session_;
    bool baseEnded_ = false;
    std::size_t operations_ = 0;
};

}  // namespace tallivo::session
