#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "session/session_format.h"

namespace tallivo::session {

// A version 1 record's flags.
inline constexpr std::uint8_t kClearsTape = 1U;
inline constexpr std::uint8_t kHasPanel = 2U;

// Reads the records of a version 1 file: each is a key press's change to the tape and, most
// often, the panel after it.
class Version1Reader {
  public:
    Version1Reader(TapeSink& tape, tape::BaseState& session) : tape_(tape), session_(session) {}

    // Applies one payload to the tape, the panel and the registers; false when it is malformed.
    [[nodiscard]] bool Replay(std::string_view payload);
    [[nodiscard]] bool PanelRead() const { return panelRead_; }
    // Version 1 kept no operations.
    [[nodiscard]] static std::size_t Operations() { return 0; }

  private:
    TapeSink& tape_;
    // Takes the panel and the registers read.
    tape::BaseState& session_;
    bool panelRead_ = false;
};

}  // namespace tallivo::session
