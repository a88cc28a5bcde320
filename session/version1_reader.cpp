/*
 * Decodes a version 1 payload in stored order: flag byte, line count, lines, then the panel if
 * flagged.
 */
#include "session/version1_reader.h"

#include "session/byte_codec.h"
#include "session/lines_codec.h"
#include "session/panel_codec.h"

namespace tallivo::session {

bool Version1Reader::Replay(std::string_view payload) {
    PayloadReader reader(payload);
    const auto flags = reader.U8();
    const auto count = reader.U32();
    // A flag byte of 4 or more is refused here, before the tape is touched.
    if (!flags || !count || (*flags & ~(kClearsTape | kHasPanel)) != 0) {
        return false;
    }
    // Clearing comes first, or it would remove this record's own lines.
    if ((*flags & kClearsTape) != 0) {
        tape_.ClearTape();
    }
    if (!ReadLines(reader, *count, payload.size(), tape_)) {
        return false;
    }
    if ((*flags & kHasPanel) != 0) {
        if (!ReadPanel(reader, session_.panel, session_.registers)) {
            return false;
        }
        panelRead_ = true;
    }
    // Left-over bytes fail the record, but what was applied above stays applied.
    return reader.AtEnd();
}

}  // namespace tallivo::session
