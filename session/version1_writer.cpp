/*
 * Writes version 1 records and whole session files. Each record is opened by StartRecord, filled
 * with a flag byte, lines and perhaps a panel, and closed by FinishRecord, which needs the start
 * position returned at the opening.
 */
#include "session/lines_codec.h"
#include "session/panel_codec.h"
#include "session/record_framing.h"
#include "session/session_format.h"
#include "session/version1_reader.h"

namespace tallivo::session {

void AppendRecord(std::string& out, const TapeChange& change, const PanelState& panel) {
    const std::size_t start = StartRecord(out);
    // Gives 2 for a plain change and 3 when the tape was cleared first.
    out.push_back(static_cast<char>(kHasPanel | (change.cleared ? kClearsTape : 0U)));
    PutLines(out, change.appended, 0, change.appended.size());
    PutPanel(out, panel);
    FinishRecord(out, start);
}

void AppendLinesRecord(std::string& out, const std::vector<std::string>& lines) {
    const std::size_t start = StartRecord(out);
    // No flags: the lines extend the tape and no panel follows them.
    out.push_back('\0');
    PutLines(out, lines, 0, lines.size());
    FinishRecord(out, start);
}

void AppendPanelRecord(std::string& out, const PanelState& panel) {
    AppendRecord(out, TapeChange{}, panel);
}

void AppendSessionFile(std::string& out, const SessionState& session) {
    out += SessionHeader(kSessionVersion1);
    const std::vector<std::string>& tape = session.tape;
    std::size_t first = 0;
    while (first < tape.size()) {
        const std::size_t count = LinesInRecord(tape, first);
        const std::size_t start = StartRecord(out);
        out.push_back('\0');
        PutLines(out, tape, first, count);
        FinishRecord(out, start);
        // The loop relies on a count of at least 1; five lines split as three and two give first =
        // 0, 3, 5.
        first += count;
    }
    AppendPanelRecord(out, session.panel);
}

}  // namespace tallivo::session
