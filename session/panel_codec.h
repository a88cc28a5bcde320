#pragma once

#include <optional>
#include <string>

#include "session/byte_codec.h"
#include "session/session_format.h"
#include "session/session_state.h"

namespace tallivo::session {

// The panel as a stored session holds it (session_format.h lays it out).
void PutPanel(std::string& out, const PanelState& panel);
// The panel next in `reader`; nothing when it is cut short or holds a value the calculator
// never has.
[[nodiscard]] std::optional<PanelState> ReadPanel(PayloadReader& reader);

}  // namespace tallivo::session
