/*
 * Packs runs of tape lines into payloads and streams them back into a TapeSink; LinesInRecord
 * finds a run length that PutLines can take as its count.
 */
#include "session/lines_codec.h"

namespace tallivo::session {

void PutLines(std::string& out, const std::vector<std::string>& lines, std::size_t first,
              std::size_t count) {
    PutU32(out, static_cast<std::uint32_t>(count));
    for (std::size_t n = first; n < first + count; ++n) {
        PutText(out, lines[n]);
    }
}

bool ReadLines(PayloadReader& reader, std::uint32_t count, std::size_t payloadSize,
               TapeSink& tape) {
    // A count beyond what the payload can hold is found out by the reads below.
    if (count <= payloadSize / 4) {
        // A text takes at least its 4 length bytes, so a 40-byte payload holds at most 10 lines.
        tape.ReserveLines(count);
    }
    for (std::uint32_t n = 0; n < count; ++n) {
        const auto line = reader.Text();
        if (!line) {
            return false;
        }
        // Lines go straight to the tape, so those before a cut stay there when this returns false.
        tape.AppendLine(*line);
    }
    return true;
}

std::size_t LinesInRecord(const std::vector<std::string>& lines, std::size_t first) {
    std::size_t count = 0;
    std::size_t bytes = 0;
    while (first + count < lines.size() && count < kLinesPerRecord && bytes < kRecordSplitBytes) {
        // The 4 is the text's length field. The limit is tested before adding, so a single
        // oversized line still gets a record.
        bytes += 4 + lines[first + count].size();
        ++count;
    }
    return count;
}

}  // namespace tallivo::session
