#pragma once

#include <string>
#include <vector>

#include "engine/registers.h"
#include "tape/record_panel.h"
#include "tape/tape_record.h"

namespace tallivo::session {

// Writers of the version 1 files that older runs left, which the program only reads now.

// What a key press did to the tape: cleared it first or not, then appended these lines.
struct TapeChange {
    bool cleared = false;
    std::vector<std::string> appended;
};

// Appends to `out` the record of a key press: the tape change and the panel afterwards.
void AppendRecord(std::string& out, const TapeChange& change, const tape::PanelTexts& panel,
                  const engine::Registers& registers);
// The record of a panel with no change to the tape.
void AppendPanelRecord(std::string& out, const tape::PanelTexts& panel,
                       const engine::Registers& registers);
// Appends to `out` a whole version 1 file holding `session`.
void AppendSessionFile(std::string& out, const tape::BaseState& session);

}  // namespace tallivo::session
