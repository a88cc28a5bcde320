/*
 * Appends version 1 records to a string, each opened by StartRecord, filled with a flags byte and
 * its lines, and closed by FinishRecord, with the panel's texts and registers added where the
 * flags announce them.
 */
#include "tests/support/version1_writer.h"

#include "session/lines_codec.h"
#include "session/panel_codec.h"
#include "session/record_framing.h"
#include "session/session_format.h"
#include "session/version1_reader.h"

namespace tallivo::session {

void AppendRecord(std::string& out, const TapeChange& change, const tape::PanelTexts& panel,
                  const engine::Registers& registers) {
    // Kept because FinishRecord needs to know where this record began once its body is written.
    const std::size_t start = StartRecord(out);
    out.push_back(static_cast<char>(kHasPanel | (change.cleared ? kClearsTape : 0U)));
    PutLines(out, change.appended, 0, change.appended.size());
    PutPanel(out, panel, registers);
    FinishRecord(out, start);
}

void AppendPanelRecord(std::string& out, const tape::PanelTexts& panel,
                       const engine::Registers& registers) {
    AppendRecord(out, TapeChange{}, panel, registers);
}

void AppendSessionFile(std::string& out, const tape::BaseState& session) {
    out += SessionHeader(kSessionVersion1);
    const std::vector<std::string>& tape = session.tape;
    std::size_t first = 0;
    // LinesInRecord decides how many lines go into each record, and the next record starts right
    // after them. An empty tape writes no lines-only record.
    while (first < tape.size()) {
        const std::size_t count = LinesInRecord(tape, first);
        const std::size_t start = StartRecord(out);
        out.push_back('\0');  // no flags: lines only
        PutLines(out, tape, first, count);
        FinishRecord(out, start);
        first += count;
    }
    // Comes last, so the panel follows the complete tape.
    AppendPanelRecord(out, session.panel, session.registers);
}

}  // namespace tallivo::session
