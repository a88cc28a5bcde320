#pragma once

#include <cstddef>
#include <cstdint>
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
[[nodiscard]] LoadedSession LoadSession(std::string_view bytes);

}  // namespace tallivo::session
