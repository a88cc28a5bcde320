#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/registers.h"
#include "tape/kept_tape.h"
#include "tape/operation.h"
#include "tape/tape_document.h"
#include "tape/tape_record.h"

namespace tallivo::session {

// The stored session: a header, then records, all integers little-endian.
//
//   header   16 bytes "TALLIVO SESSION\n", u32 version
//   record   u32 length, u32 length ^ 0xFFFFFFFF, u32 CRC-32 of the payload, payload
//   text     u32 length, UTF-8 bytes
//   panel    i32 selected line (-1 for none), texts entry, operator, memory indicator,
//            memory tooltip, the IEEE-754 bits of total, first, second, result and memory as
//            u64, text pending operation ("", "M" or "D"), i16 decimal setting (0 to 4),
//            text Fixed pattern ("", "0", "0.0", "0.00" or "0.000")
//
// Version 2 keeps what the user did, so that the tape comes back correctable, with its marks,
// notes and undo history.  Each payload starts with its kind:
//   1  base lines   u32 line count, each line as a text
//   2  base panel   panel: the end of the base state, which the run started from
//   3  operation    u8 operation (tape::OperationKind), then as the operation needs them
//                   i32 line, i16 value, text (operation_codec.cpp says which)
// Running the operations in order on a record started from the base state gives the session.
// A fresh file holds the base state, in records of at most kLinesPerRecord lines, and every
// operation since; each operation appends one record.
//
// Version 3 adds the document the tape belongs to, and a base that is a document, so that an
// opened tape stays correctable.  A tape that never had either is still written as version 2.
//   4  document lines   as 1, the document base's lines
//   5  document inputs  u32 count, each u8 kind (tape::InputKind), i16 value, text amount
//   6  document marks   u32 count, each line, u8 1 when a text was, text was ("" without)
//   7  document notes   u32 count, each line, text
//   8  document end     panel, u8 1 when a line is selected, line: the end of the base state,
//                       which is then tape::TapeRecord::Open of the document read
//   9  link             text path ("" for none), u8 1 when the tape was changed since saved
// where a line is u32 position among the inputs (0xFFFFFFFF: the base lines), u32 ordinal.
// A fresh file holds 4 to 8 for a document base, or 1 and 2, then the operations since, then
// the link; a link is appended whenever the tape is saved, opened or made new.
//
// Version 4 keeps the tape shown, not how it came about: a fresh file holds a document base
// from the first input that a correction of a line shown or the kept history can reach, its
// lines followed by
//   11 document start  panel: the base's, as the end has it again, so that the inputs can be
//                      run as their records are read
// before its inputs, then
//   10 kept history  u32 the next input id, u32 count and the amounts set aside as texts, then
//                    the undo side and the redo side, each u32 edit count, each u32 position,
//                    u32 inputs put in, u32 inputs set aside; u32 count, each input set aside
//                    as u32 id, u8 kind, i16 value, u32 its amount's index; then u32 count,
//                    each mark as u32 id, u32 ordinal, u8 1 when a text was, text was; u32
//                    count, each note as u32 id, u32 ordinal, text (tape::KeptHistory)
// right after the document end, and the operations since and the links as in version 3.
//
// Version 1 kept the window only: each payload is u8 flags (bit 0: clear the tape first;
// bit 1: a panel follows the lines; other bits 0), u32 line count, each line as a text, then
// with bit 1 the panel.  It is still read, as a base state, but no longer written.
//
// byte_codec, lines_codec, panel_codec and operation_codec code the pieces, record_framing the
// records, version1_reader and version2_codec each version's records; session_loader reads.
inline constexpr std::string_view kSessionMagic = "TALLIVO SESSION\n";
inline constexpr std::uint32_t kSessionVersion = 2;
inline constexpr std::uint32_t kSessionVersion1 = 1;
inline constexpr std::uint32_t kDocumentSessionVersion = 3;
inline constexpr std::uint32_t kKeptSessionVersion = 4;
inline constexpr std::size_t kSessionHeaderSize = kSessionMagic.size() + 4;
inline constexpr std::size_t kRecordHeadSize = 12;
inline constexpr std::size_t kLinesPerRecord = 65536;
// A fresh file also ends a record of lines once its payload has passed this many bytes.
inline constexpr std::size_t kRecordSplitBytes = std::size_t{1} << 20U;
// No record Tallivo writes comes near this: a fresh file's records hold at most
// kLinesPerRecord lines and little more than kRecordSplitBytes, an operation's record (or a
// version 1 key press's) a few texts as long as what a person types, or the amounts of items
// appended at once, a few MiB when a column of the most amounts it takes is appended.  A longer
// record cannot be right.
inline constexpr std::size_t kMaxRecordLength = std::size_t{64} << 20U;

// The header of a file of `version`.
[[nodiscard]] std::string SessionHeader(std::uint32_t version = kSessionVersion);

// Which document the kept tape belongs to: the file it was last saved to or opened from (empty
// while untitled), and whether it was changed since.
struct DocumentLink {
    std::string path;
    bool modified = false;

    friend bool operator==(const DocumentLink&, const DocumentLink&) = default;
};

// Appends to `out` the header of `version` and the base state of a fresh file; the operations
// follow.
void AppendBaseFile(std::string& out, const tape::BaseState& base,
                    std::uint32_t version = kSessionVersion);
// The same for a base that is a document: a version 3 file.
void AppendDocumentFile(std::string& out, const tape::TapeDocument& document);
// The same for a kept tape, its document and its history: a version 4 file.
void AppendKeptFile(std::string& out, const tape::KeptTape& kept);
// Appends to `out` the record of a link.
void AppendLinkRecord(std::string& out, const DocumentLink& link);
// Appends to `out` the record of one operation.
void AppendOperationRecord(std::string& out, const tape::Operation& operation);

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

    [[nodiscard]] virtual std::uint64_t Size() const = 0;
    // Fills `into` with the bytes from `offset` on; false when they cannot be read.
    [[nodiscard]] virtual bool ReadAt(std::uint64_t offset, std::span<char> into) = 0;
    // The first offset from `offset` on that may hold a byte other than zero (a sparse file's
    // holes hold none), or Size().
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
    // A version 2 file's base state has been read: its lines were appended, `panel` and
    // `registers` are the rest.
    virtual void BaseRead(const tape::PanelTexts& /*panel*/,
                          const engine::Registers& /*registers*/) {}
    // A version 2 file's operation, after its base state; false when it cannot be done, which
    // makes the file kCorrupt.  Ignored unless a reader does them.
    [[nodiscard]] virtual bool Apply(const tape::Operation& /*operation*/) { return true; }
    // A version 3 file's base is `document`, read whole; false when it cannot be opened, which
    // makes the file kCorrupt.  Unless a reader opens it, its lines and panel are the base's.
    [[nodiscard]] virtual bool DocumentRead(const tape::TapeDocument& document);
    // A version 4 file's document base, a piece at a time: its base (lines, panel and
    // registers), then each record's inputs with their amounts, then its marks, notes and
    // selection in `rest`, whose base lines are gone.  False when it cannot be opened, which
    // makes the file kCorrupt.  Unless a reader opens it, its lines and panel are the base's.
    [[nodiscard]] virtual bool DocumentBegun(const tape::BaseState& base);
    [[nodiscard]] virtual bool DocumentInputsRead(const tape::TapeDocument& /*piece*/) {
        return true;
    }
    [[nodiscard]] virtual bool DocumentEnded(const tape::TapeDocument& /*rest*/) { return true; }
    // A version 4 file's history of the document just read; false when it cannot be put
    // back, which makes the file kCorrupt.  Ignored unless a reader puts it back.
    [[nodiscard]] virtual bool HistoryRead(const tape::KeptHistory& /*history*/) { return true; }
};

// Makes room for `more` lines after those in `lines`, at least doubling the room when it
// grows: a base state comes in many records, and room made for each exactly would copy the
// lines read so far every time.
void ReserveMoreLines(std::vector<std::string>& lines, std::size_t more);

// A TapeSink that appends the lines to a vector of strings.
class LinesSink final : public TapeSink {
  public:
    explicit LinesSink(std::vector<std::string>& lines) : lines_(lines) {}
    void ClearTape() override { lines_.clear(); }
    void ReserveLines(std::size_t more) override { ReserveMoreLines(lines_, more); }
    void AppendLine(std::string_view line) override { lines_.emplace_back(line); }
    [[nodiscard]] std::size_t LineCount() const override { return lines_.size(); }

  private:
    std::vector<std::string>& lines_;
};

struct LoadedSession {
    SessionFault fault = SessionFault::kNone;
    // The tape's lines (none when a TapeSink took them), the panel and the registers.
    tape::BaseState session;
    // The bytes that hold the session; anything after them is a torn last record.
    std::size_t validLength = 0;
    bool tornTail = false;
    std::uint32_t version = kSessionVersion;
    // A version 2 file's operations read.
    std::size_t operations = 0;
    // Whether the file held a panel: a version 2 file's base panel, or a version 1 record
    // with one.  An empty file, or one cut before it, did not.
    bool panelRead = false;
    // A version 3 or 4 file's base was a document, of this many inputs.
    bool documentBase = false;
    std::size_t documentInputs = 0;
    // The last link read, modified also when an operation but a move of the selection came
    // after it; none when the file holds none.
    std::optional<DocumentLink> link;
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
// The same with the tape's lines (a version 2 file's base lines) and the operations given to
// `tape` as they are read; the session's own tape stays empty, its panel is the base panel.
// On a fault `tape` may hold some lines and have done some operations.
[[nodiscard]] LoadedSession LoadSession(SessionSource& source, TapeSink& tape);
[[nodiscard]] LoadedSession LoadSession(std::string_view bytes, TapeSink& tape);

}  // namespace tallivo::session
