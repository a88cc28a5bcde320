#pragma once

#include <string>

#include "engine/registers.h"
#include "session/byte_codec.h"
#include "tape/record_panel.h"

namespace tallivo::session {

// The panel as a stored session holds it (session_format.h lays it out).
void PutPanel(std::string& out, const tape::PanelTexts& panel, const engine::Registers& registers);
// Reads the panel next in `reader` into `panel` and `registers`; false, with both left as they
// were, when it is cut short or holds a value the calculator never has.
[[nodiscard]] bool ReadPanel(PayloadReader& reader, tape::PanelTexts& panel,
                             engine::Registers& registers);

}  // namespace tallivo::session
