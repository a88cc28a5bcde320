#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "session/session_state.h"

namespace tallivo::session {

// The stored session, version 1: a header, then records, all integers little-endian.
//
//   header   16 bytes "TALLIVO SESSION\n", u32 version
//   record   u32 length, u32 length ^ 0xFFFFFFFF, u32 CRC-32 of the payload, payload
//   payload  u8 flags (bit 0: clear the tape first; bit 1: a panel state follows the lines;
//            other bits 0), u32 line count, each line as a text, then with bit 1:
//            i32 selected line (-1 for none), texts entry, operator, memory indicator,
//            memory tooltip, the IEEE-754 bits of total, first, second, result and memory as
//            u64, text pending operation ("", "M" or "D"), i16 decimal setting (0 to 4),
//            text Fixed pattern ("", "0", "0.0", "0.00" or "0.000")
//   text     u32 length, UTF-8 bytes
//
// Replaying the records in order gives the session.  A key press appends one record; a fresh
// file holds the tape in records of at most kLinesPerRecord lines and the panel state in its
// last record.
inline constexpr std::string_view kSessionMagic = "TALLIVO SESSION\n";
inline constexpr std::uint32_t kSessionVersion = 1;
inline constexpr std::size_t kSessionHeaderSize = kSessionMagic.size() + 4;
inline constexpr std::size_t kRecordHeadSize = 12;
inline constexpr std::size_t kLinesPerRecord = 65536;
// A fresh file also ends a record of lines once its payload has passed this many bytes.
inline constexpr std::size_t kRecordSplitBytes = std::size_t{1} << 20U;
// No record Tallivo writes comes near this: a fresh file's records hold at most
// kLinesPerRecord lines and little more than kRecordSplitBytes, a key press's record the few
// lines one key appends and the panel, whose texts are as long as what a person types.  A
// longer record cannot be right.
inline constexpr std::size_t kMaxRecordLength = std::size_t{64} << 20U;

[[nodiscard]] std::string SessionHeader();

// Appends to `out` the record of a key press: the tape change and the panel afterwards.
void AppendRecord(std::string& out, const TapeChange& change, const PanelState& panel);

// Appends to `out` a whole file holding `session`.
void AppendSessionFile(std::string& out, const SessionState& session);

// The record of `lines` appended, with no panel state; AppendSessionFile's pieces, for a writer
// that holds the lines elsewhere.
void AppendLinesRecord(std::string& out, const std::vector<std::string>& lines);
void AppendPanelRecord(std::string& out, const PanelState& panel);

enum class SessionFault {
    kNone,
    kNotASession,     // no header, or too short to hold one
    kUnknownVersion,  // a header of another version
    kCorrupt,         // a damaged record before the last, or a record that makes no sense
    kUnreadable,      // reading failed part-way
};

// Where a stored session is read from, a piece at a time.
class SessionSource {
  public:
    SessionSource() = default;
    SessionSource(const SessionSource&) = delete;
    SessionSource& operator=(const SessionSource&) = delete;
    virtual ~SessionSource() = default;

    [[nodiscard]] virtual std::uint64_t size() const = 0;
    // Fills `into` with the bytes from `offset` on; false when they cannot be read.
    [[nodiscard]] virtual bool ReadAt(std::uint64_t offset, std::span<char> into) = 0;
    // The first offset from `offset` on that may hold a byte other than zero (a sparse file's
    // holes hold none), or size().
    [[nodiscard]] virtual std::uint64_t NextData(std::uint64_t offset) const { return offset; }
};

// Takes the tape's lines as a stored session is read, for a reader that keeps them elsewhere
// than in a vector of strings.
class TapeSink {
  public:
    TapeSink() = default;
    TapeSink(const TapeSink&) = delete;
    TapeSink& operator=(const TapeSink&) = delete;
    virtual ~TapeSink() = default;

    virtual void ClearTape() = 0;
    // `more` lines follow; a hint only.
    virtual void ReserveLines(std::size_t /*more*/) {}
    virtual void AppendLine(std::string_view line) = 0;
    [[nodiscard]] virtual std::size_t LineCount() const = 0;
};

struct LoadedSession {
    SessionFault fault = SessionFault::kNone;
    SessionState session;
    // The bytes that hold the session; anything after them is a torn last record.
    std::size_t validLength = 0;
    bool tornTail = false;
};

// Reads a stored session.  The last record may be torn (a write cut short by a kill or a
// power cut): when it runs past the end of the file, fails its check right at the end of the
// file, or is followed only by zero bytes (blocks that a power cut left unwritten), it is
// dropped.  Any other damage makes the whole file kCorrupt.  An empty file is an empty session.
//
// The header is judged before anything else is read, and records are read one at a time and
// checked before they are decoded; a record longer than kMaxRecordLength, or whose check
// fails, ends the reading there.  Whatever the source holds, no more than a record's payload
// (and for a payload over a few hundred KiB, only one whose check has passed) is held at once.
[[nodiscard]] LoadedSession LoadSession(SessionSource& source);
[[nodiscard]] LoadedSession LoadSession(std::string_view bytes);
// The same with the tape's lines given to `tape` as they are read; the session's own tape
// stays empty.  On a fault `tape` may hold some lines.
[[nodiscard]] LoadedSession LoadSession(SessionSource& source, TapeSink& tape);

}  // namespace tallivo::session
