#include <algorithm>
#include <cstdint>
#include <span>

#include "session/byte_codec.h"
#include "session/record_framing.h"
#include "session/session_format.h"
#include "session/version1_reader.h"
#include "session/version2_codec.h"

namespace tallivo::session {
namespace {

class MemorySource final : public SessionSource {
  public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    [[nodiscard]] std::uint64_t Size() const override { return bytes_.size(); }
    [[nodiscard]] bool ReadAt(std::uint64_t offset, std::span<char> into) override {
        if (offset > bytes_.size() || bytes_.size() - offset < into.size()) {
            return false;
        }
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), into.size(),
                    into.begin());
        return true;
    }

  private:
    std::string_view bytes_;
};

// Reads the header: `loaded.version` is the version it names.  The fault when it is not the
// header of a file this reads.
SessionFault ReadHeader(SessionSource& source, LoadedSession& loaded) {
    std::string header(kSessionHeaderSize, '\0');
    if (source.Size() < kSessionHeaderSize) {
        return SessionFault::kNotASession;
    }
    if (!source.ReadAt(0, header)) {
        return SessionFault::kUnreadable;
    }
    if (std::string_view(header).substr(0, kSessionMagic.size()) != kSessionMagic) {
        return SessionFault::kNotASession;
    }
    loaded.version = GetU32(header, kSessionMagic.size());
    if (loaded.version != kSessionVersion && loaded.version != kSessionVersion1 &&
        loaded.version != kDocumentSessionVersion && loaded.version != kKeptSessionVersion) {
        return SessionFault::kUnknownVersion;
    }
    return SessionFault::kNone;
}

// The fault that reading records ended on, none for the end of the file or a torn tail.
SessionFault FaultOf(RecordStep step) {
    switch (step) {
        case RecordStep::kEnd:
        case RecordStep::kTornTail:
            return SessionFault::kNone;
        case RecordStep::kUnreadable:
            return SessionFault::kUnreadable;
        case RecordStep::kRecord:  // a record that makes no sense
        case RecordStep::kCorrupt:
            break;
    }
    return SessionFault::kCorrupt;
}

// Replays the records after the header with `reader`, into `loaded` and `tape`; the fault
// they show.  On a fault `loaded` keeps no length or count, only what was read of the state.
template <typename Reader>
SessionFault ReplayRecords(SessionSource& source, TapeSink& tape, Reader& reader,
                           LoadedSession& loaded) {
    RecordReader records(source);
    RecordStep step = records.Next();
    while (step == RecordStep::kRecord && reader.Replay(records.Payload())) {
        step = records.Next();
    }
    const SessionFault fault = FaultOf(step);
    if (fault != SessionFault::kNone) {
        return fault;
    }
    loaded.tornTail = step == RecordStep::kTornTail;
    loaded.validLength = static_cast<std::size_t>(records.end());
    loaded.operations = reader.Operations();
    loaded.panelRead = reader.PanelRead();
    // A panel that selects a line the tape does not hold cannot be right.
    const engine::TapeIndex selected = loaded.session.panel.selected;
    const bool selectedOnTape =
        selected >= engine::kNoTapeLine && selected < static_cast<std::int64_t>(tape.LineCount());
    return selectedOnTape ? SessionFault::kNone : SessionFault::kCorrupt;
}

SessionFault ReadRecords(SessionSource& source, TapeSink& tape, LoadedSession& loaded) {
    if (loaded.version == kSessionVersion1) {
        Version1Reader reader(tape, loaded.session);
        return ReplayRecords(source, tape, reader, loaded);
    }
    Version2Reader reader(tape, loaded.session, loaded.version);
    const SessionFault fault = ReplayRecords(source, tape, reader, loaded);
    loaded.documentBase = reader.DocumentBase();
    loaded.documentInputs = reader.DocumentInputs();
    loaded.link = reader.Link();
    return fault;
}

}  // namespace

void ReserveMoreLines(std::vector<std::string>& lines, std::size_t more) {
    const std::size_t needed = lines.size() + more;
    if (needed > lines.capacity()) {
        lines.reserve(std::max(needed, 2 * lines.capacity()));
    }
}

LoadedSession LoadSession(SessionSource& source, TapeSink& tape) {
    LoadedSession loaded;
    // An empty file is an empty session.
    if (source.Size() == 0) {
        return loaded;
    }
    loaded.fault = ReadHeader(source, loaded);
    if (loaded.fault == SessionFault::kNone) {
        loaded.fault = ReadRecords(source, tape, loaded);
    }
    return loaded;
}

LoadedSession LoadSession(SessionSource& source) {
    std::vector<std::string> lines;
    LinesSink tape(lines);
    LoadedSession loaded = LoadSession(source, tape);
    loaded.session.tape = std::move(lines);
    return loaded;
}

LoadedSession LoadSession(std::string_view bytes) {
    MemorySource source(bytes);
    return LoadSession(source);
}

LoadedSession LoadSession(std::string_view bytes, TapeSink& tape) {
    MemorySource source(bytes);
    return LoadSession(source, tape);
}

}  // namespace tallivo::session
