/*
 * Turns a session into bytes and back. A file is a header of magic and version followed by
 * records, each a head (length, its complement, CRC-32) and a payload. The Append functions
 * reserve the head, write the payload and fill the head in last. LoadSession walks the records of
 * a SessionSource, checks each before use and replays it into a TapeSink: version 1 records carry
 * lines and panel states, version 2 records a base state and then operations. Payload fields have
 * no names or marks, so writer and reader must keep the same order.
 */
#include "session/session_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

#include "session/crc32.h"

namespace tallivo::session {
namespace {

// The first byte of a version 2 payload, by which ReplayVersion2 chooses. These numbers stand in
// stored files, so changing one breaks the reading of those.
constexpr std::uint8_t kBaseLines = 1U;
constexpr std::uint8_t kBasePanel = 2U;
constexpr std::uint8_t kOperation = 3U;
// Bits of the flags byte that opens a version 1 payload: a change that clears the tape and carries
// a panel has 1 | 2 = 3.
constexpr std::uint8_t kClearsTape = 1U;
constexpr std::uint8_t kHasPanel = 2U;
// ReadPanel takes only these values for strOp and strFormat; a panel written with another makes
// its record count as corrupt.
constexpr std::array<std::string_view, 3> kOperations = {"", "M", "D"};
constexpr std::array<std::string_view, 5> kPatterns = {"", "0", "0.0", "0.00", "0.000"};

// Lowest byte first, whatever the machine's own order: 258 is stored as 02 01 00 00.
void PutU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> static_cast<unsigned>(shift)) & 0xFFU));
    }
}

void PutU64(std::string& out, std::uint64_t value) {
    PutU32(out, static_cast<std::uint32_t>(value));
    PutU32(out, static_cast<std::uint32_t>(value >> 32U));
}

// The length stands before the bytes, so a text may hold any byte, zero included. "M" takes five
// bytes: 01 00 00 00 4D.
void PutText(std::string& out, std::string_view text) {
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

// Checks no bounds: the caller makes sure that four bytes stand at `at`.
std::uint32_t GetU32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Through unsigned char first, or a byte such as FF could be sign-extended and set all the
        // higher bits.
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

// Reads a payload front to back; any read past its end or malformed value makes it bad.
class PayloadReader {
  public:
    explicit PayloadReader(std::string_view bytes) : bytes_(bytes) {}

    std::optional<std::uint32_t> U32() {
        // at_ does not pass the end, so the difference cannot wrap around. A failed read leaves
        // at_ where it was.
        if (bytes_.size() - at_ < 4) {
            return std::nullopt;
        }
        const std::uint32_t value = GetU32(bytes_, at_);
        at_ += 4;
        return value;
    }
    std::optional<std::uint64_t> U64() {
        const auto low = U32();
        const auto high = U32();
        if (!low || !high) {
            return std::nullopt;
        }
        return static_cast<std::uint64_t>(*high) << 32U | *low;
    }
    std::optional<std::uint8_t> U8() {
        if (at_ == bytes_.size()) {
            return std::nullopt;
        }
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    // The result is a view into the payload, whose buffer LoadSession uses again for the next
    // record: whoever keeps the text must copy it.
    std::optional<std::string_view> Text() {
        const auto size = U32();
        // The length is compared with what is left, not added to at_, so a huge one cannot
        // overflow.
        if (!size || bytes_.size() - at_ < *size) {
            return std::nullopt;
        }
        const std::string_view text = bytes_.substr(at_, *size);
        at_ += *size;
        return text;
    }
    [[nodiscard]] bool AtEnd() const { return at_ == bytes_.size(); }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

template <std::size_t N>
bool OneOf(std::string_view text, const std::array<std::string_view, N>& allowed) {
    return std::find(allowed.begin(), allowed.end(), text) != allowed.end();
}

// Reads the fields in the order PutPanel writes them. All reads run before the one test below; if
// one yields nothing, the panel is refused whatever the later ones found. `selected` is left to
// the callers, who know the tape's lines.
std::optional<PanelState> ReadPanel(PayloadReader& reader) {
    PanelState panel;
    const auto selected = reader.U32();
    const auto entry = reader.Text();
    const auto operatorText = reader.Text();
    const auto memoryText = reader.Text();
    const auto memoryTooltip = reader.Text();
    std::array<std::optional<std::uint64_t>, 5> bits;
    for (auto& value : bits) {
        value = reader.U64();
    }
    const auto op = reader.Text();
    const auto low = reader.U8();
    const auto high = reader.U8();
    const auto format = reader.Text();
    if (!selected || !entry || !operatorText || !memoryText || !memoryTooltip || !op || !low ||
        !high || !format || std::any_of(bits.begin(), bits.end(), [](auto& b) { return !b; })) {
        return std::nullopt;
    }
    // Two bytes make a signed 16-bit number: FE FF gives 0xFFFE, which is -2.
    const auto decimals = static_cast<std::int16_t>(*low | *high << 8U);
    if (!OneOf(*op, kOperations) || !OneOf(*format, kPatterns) || decimals < kFixedMin ||
        decimals > kFloat) {
        return std::nullopt;
    }
    panel.selected = static_cast<TapeIndex>(*selected);
    panel.entry = *entry;
    panel.operatorText = *operatorText;
    panel.memoryText = *memoryText;
    panel.memoryTooltip = *memoryTooltip;
    Registers& regs = panel.registers;
    // The bits themselves are stored, not decimal text, so each number comes back exactly.
    regs.dblTotal = std::bit_cast<double>(*bits[0]);
    regs.dblFirst = std::bit_cast<double>(*bits[1]);
    regs.dblSecond = std::bit_cast<double>(*bits[2]);
    regs.dblResult = std::bit_cast<double>(*bits[3]);
    regs.dblMemory = std::bit_cast<double>(*bits[4]);
    regs.strOp = *op;
    regs.intDP = decimals;
    regs.strFormat = *format;
    return panel;
}

// Applies one version 1 payload to `tape` and `panel`; false when it is malformed.
bool ReplayVersion1(std::string_view payload, TapeSink& tape, PanelState& panel, bool& panelRead) {
    PayloadReader reader(payload);
    const auto flags = reader.U8();
    const auto count = reader.U32();
    // An unknown flag could mean fields that this code cannot place, so the payload is refused.
    if (!flags || !count || (*flags & ~(kClearsTape | kHasPanel)) != 0) {
        return false;
    }
    if ((*flags & kClearsTape) != 0) {
        tape.ClearTape();
    }
    // A count beyond what the payload can hold is found out by the reads below.
    if (*count <= payload.size() / 4) {
        // Each line takes at least the 4 bytes of its length, so in a payload of 40 bytes a count
        // above 10 must be false, and no memory is set aside for it.
        tape.ReserveLines(*count);
    }
    for (std::uint32_t n = 0; n < *count; ++n) {
        const auto line = reader.Text();
        if (!line) {
            return false;
        }
        // Lines reach the sink at once. If the payload proves malformed further on, they stay
        // there and LoadSession reports kCorrupt.
        tape.AppendLine(*line);
    }
    if ((*flags & kHasPanel) != 0) {
        auto read = ReadPanel(reader);
        if (!read) {
            return false;
        }
        panel = std::move(*read);
        panelRead = true;
    }
    return reader.AtEnd();
}

using tape::OperationKind;

// Which fields an operation's record holds after its kind.
struct OperationFields {
    bool line = false;
    bool value = false;
    bool text = false;
};

// Writer and reader both ask here, so they agree on the layout. The three values stand for line,
// value and text, in that order. A kind without a case is written with no fields and refused when
// read, so a new kind needs its case here first.
std::optional<OperationFields> FieldsOf(std::uint8_t kind) {
    switch (static_cast<OperationKind>(kind)) {
        case OperationKind::kPressKey:
        case OperationKind::kSetDecimals:
            return OperationFields{false, true, false};
        case OperationKind::kPasteEntry:
            return OperationFields{false, false, true};
        case OperationKind::kEditAmount:
        case OperationKind::kSetNote:
            return OperationFields{true, false, true};
        case OperationKind::kChangeSign:
        case OperationKind::kVoidItem:
        case OperationKind::kSelectLine:
            return OperationFields{true, false, false};
        case OperationKind::kInsertItemBefore:
            return OperationFields{true, true, true};
        case OperationKind::kUndo:
        case OperationKind::kRedo:
            return OperationFields{};
    }
    // Reached for a byte that names no known kind, as the cast above does not check it.
    return std::nullopt;
}

// Fields come in the fixed order line, value, text. A kSetNote with the text "ab" takes 1 + 4 + 4
// + 2 = 11 bytes here, after the byte that marks the record as an operation.
std::optional<tape::Operation> ReadOperation(PayloadReader& reader) {
    const auto kind = reader.U8();
    const std::optional<OperationFields> fields = kind ? FieldsOf(*kind) : std::nullopt;
    if (!fields) {
        return std::nullopt;
    }
    tape::Operation operation;
    operation.kind = static_cast<OperationKind>(*kind);
    if (fields->line) {
        const auto line = reader.U32();
        if (!line) {
            return std::nullopt;
        }
        // Through a signed 32-bit number, so that -1, stored as FF FF FF FF, keeps its sign.
        operation.line = static_cast<TapeIndex>(static_cast<std::int32_t>(*line));
    }
    if (fields->value) {
        const auto low = reader.U8();
        const auto high = reader.U8();
        if (!low || !high) {
            return std::nullopt;
        }
        operation.value = static_cast<std::int16_t>(*low | *high << 8U);
    }
    if (fields->text) {
        const auto text = reader.Text();
        if (!text) {
            return std::nullopt;
        }
        operation.text = *text;
    }
    if (!reader.AtEnd()) {
        return std::nullopt;
    }
    return operation;
}

// Where a version 2 file's reading stands: base lines come first, then the base panel, then
// the operations.
struct Version2Reading {
    // Set by the base panel: no base record may follow it and no operation may come before it.
    bool baseEnded = false;
    std::size_t operations = 0;
};

// Applies one version 2 payload; false when it is malformed or out of place.
bool ReplayVersion2(std::string_view payload, TapeSink& tape, PanelState& panel,
                    Version2Reading& reading) {
    PayloadReader reader(payload);
    const auto kind = reader.U8();
    if (!kind) {
        return false;
    }
    switch (*kind) {
        case kBaseLines: {
            const auto count = reader.U32();
            if (reading.baseEnded || !count) {
                return false;
            }
            if (*count <= payload.size() / 4) {
                tape.ReserveLines(*count);
            }
            for (std::uint32_t n = 0; n < *count; ++n) {
                const auto line = reader.Text();
                if (!line) {
                    return false;
                }
                tape.AppendLine(*line);
            }
            return reader.AtEnd();
        }
        case kBasePanel: {
            auto read = ReadPanel(reader);
            // All base lines have been read by now, so the selection can be tested: with 3 lines
            // it may run from kNoTapeLine up to 2.
            if (reading.baseEnded || !read || !reader.AtEnd() || read->selected < kNoTapeLine ||
                read->selected >= static_cast<std::int64_t>(tape.LineCount())) {
                return false;
            }
            panel = std::move(*read);
            reading.baseEnded = true;
            // The sink gets the base panel before the first operation reaches it, as later
            // operations build on that state.
            tape.BaseRead(panel);
            return true;
        }
        case kOperation: {
            const std::optional<tape::Operation> operation = ReadOperation(reader);
            // A sink that refuses the operation makes the record count as corrupt, just as a
            // malformed payload does.
            if (!reading.baseEnded || !operation || !tape.Apply(*operation)) {
                return false;
            }
            ++reading.operations;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

// Reserving only what each record needs would move the lines again and again. With 1000 lines
// filling a capacity of 1000, ten more reserve 2000, not 1010.
void ReserveMoreLines(std::vector<std::string>& lines, std::size_t more) {
    const std::size_t needed = lines.size() + more;
    if (needed > lines.capacity()) {
        lines.reserve(std::max(needed, 2 * lines.capacity()));
    }
}

namespace {

// The session's own vector of lines.
class VectorSink final : public TapeSink {
  public:
    // Keeps a reference, so the vector must outlive the sink.
    explicit VectorSink(std::vector<std::string>& lines) : lines_(lines) {}
    void ClearTape() override { lines_.clear(); }
    void ReserveLines(std::size_t more) override { ReserveMoreLines(lines_, more); }
    void AppendLine(std::string_view line) override { lines_.emplace_back(line); }
    [[nodiscard]] std::size_t LineCount() const override { return lines_.size(); }

  private:
    std::vector<std::string>& lines_;
};

// Writes the head of a record whose payload follows at `payloadStart`.
void FinishRecord(std::string& out, std::size_t headStart) {
    const std::size_t payloadStart = headStart + kRecordHeadSize;
    // The payload is everything up to the end of `out`, so nothing else may be appended before
    // this call.
    const std::string_view payload = std::string_view(out).substr(payloadStart);
    const auto length = static_cast<std::uint32_t>(payload.size());
    std::string head;
    PutU32(head, length);
    // The complement tells a real head from a run of zeros, as a length of 0 needs FF FF FF FF
    // here. For 5 bytes the two numbers are 05 00 00 00 and FA FF FF FF.
    PutU32(head, ~length);
    PutU32(head, Crc32(payload));
    // The head takes the place of as many zero bytes, so the payload does not move.
    out.replace(headStart, kRecordHeadSize, head);
}

// Leaves room for the head, whose length and CRC are known only once the payload is complete, and
// returns where it begins for FinishRecord.
std::size_t StartRecord(std::string& out) {
    const std::size_t start = out.size();
    out.append(kRecordHeadSize, '\0');
    return start;
}

// Writes the front of a version 1 payload. The caller keeps `first` + `count` within `lines`.
void PutLines(std::string& out, std::uint8_t flags, const std::vector<std::string>& lines,
              std::size_t first, std::size_t count) {
    out.push_back(static_cast<char>(flags));
    PutU32(out, static_cast<std::uint32_t>(count));
    for (std::size_t n = first; n < first + count; ++n) {
        PutText(out, lines[n]);
    }
}

void PutPanel(std::string& out, const PanelState& panel) {
    PutU32(out, static_cast<std::uint32_t>(panel.selected));
    PutText(out, panel.entry);
    PutText(out, panel.operatorText);
    PutText(out, panel.memoryText);
    PutText(out, panel.memoryTooltip);
    const Registers& regs = panel.registers;
    for (const double value :
         {regs.dblTotal, regs.dblFirst, regs.dblSecond, regs.dblResult, regs.dblMemory}) {
        PutU64(out, std::bit_cast<std::uint64_t>(value));
    }
    PutText(out, regs.strOp);
    // Unsigned, so that the shift brings in zeros: -2 becomes 0xFFFE and is stored as FE FF.
    const auto decimals = static_cast<std::uint16_t>(regs.intDP);
    out.push_back(static_cast<char>(decimals & 0xFFU));
    out.push_back(static_cast<char>(decimals >> 8U));
    PutText(out, regs.strFormat);
}

// Payloads longer than this are checked a piece at a time before they are read whole, so a
// file that only claims a long record costs no memory.
constexpr std::size_t kPiece = std::size_t{256} << 10U;

// Whether every byte from `offset` to the end is zero; holes are skipped unread.
std::optional<bool> ZerosToEnd(SessionSource& source, std::uint64_t offset) {
    std::string piece(kPiece, '\0');
    for (;;) {
        // May jump over a hole, even to the end, which then ends the loop with true.
        offset = source.NextData(offset);
        if (offset >= source.size()) {
            return true;
        }
        const std::size_t count =
            static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, source.size() - offset));
        if (!source.ReadAt(offset, std::span(piece.data(), count))) {
            // A failed read gives no value, so that it passes for neither answer.
            return std::nullopt;
        }
        if (std::any_of(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(count),
                        [](char byte) { return byte != '\0'; })) {
            return false;
        }
        offset += count;
    }
}

// The CRC-32 of `length` bytes from `offset`, read a piece at a time.
std::optional<std::uint32_t> PieceCrc(SessionSource& source, std::uint64_t offset,
                                      std::size_t length) {
    std::string piece(kPiece, '\0');
    std::uint32_t crc = kCrc32Start;
    while (length > 0) {
        const std::size_t count = std::min(kPiece, length);
        if (!source.ReadAt(offset, std::span(piece.data(), count))) {
            return std::nullopt;
        }
        // Pieces fed in turn give the same sum as the whole: 600000 bytes go in as 262144, 262144
        // and 75712.
        crc = Crc32Update(crc, std::string_view(piece.data(), count));
        offset += count;
        length -= count;
    }
    return Crc32Finish(crc);
}

class MemorySource final : public SessionSource {
  public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    [[nodiscard]] std::uint64_t size() const override { return bytes_.size(); }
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

}  // namespace

// The version stands right behind the magic, where LoadSession reads it before it knows how the
// records are laid out.
std::string SessionHeader(std::uint32_t version) {
    std::string header(kSessionMagic);
    PutU32(header, version);
    return header;
}

// Joins the panel's texts with the registers, which a base state keeps apart. The braces fill the
// fields by position, so their order must match PanelState's.
PanelState PanelStateOf(const tape::BaseState& base) {
    const tape::PanelTexts& texts = base.panel;
    return PanelState{texts.selected,   texts.entry,         texts.operatorText,
                      texts.memoryText, texts.memoryTooltip, base.registers};
}

namespace {

// How many lines from `first` go into one record: at most kLinesPerRecord, and no more once
// the record holds kRecordSplitBytes.
std::size_t LinesInRecord(const std::vector<std::string>& lines, std::size_t first) {
    std::size_t count = 0;
    std::size_t bytes = 0;
    // The size is tested before a line is added, so the last line may carry the record past
    // kRecordSplitBytes. The first one is taken whatever its length, which keeps the callers'
    // loops moving.
    while (first + count < lines.size() && count < kLinesPerRecord && bytes < kRecordSplitBytes) {
        bytes += 4 + lines[first + count].size();
        ++count;
    }
    return count;
}

}  // namespace

// The way back from PanelStateOf, leaving out the registers.
tape::PanelTexts PanelTextsOf(const PanelState& panel) {
    return tape::PanelTexts{panel.entry, panel.operatorText, panel.memoryText, panel.memoryTooltip,
                            panel.selected};
}

// Writes the lines first and the panel last, as ReplayVersion2 demands. An empty tape gives no
// lines record, but the panel record is written all the same: without it no operation could
// follow.
void AppendBaseFile(std::string& out, const tape::BaseState& base) {
    out += SessionHeader();
    const std::vector<std::string>& lines = base.tape;
    std::size_t first = 0;
    while (first < lines.size()) {
        const std::size_t count = LinesInRecord(lines, first);
        const std::size_t start = StartRecord(out);
        out.push_back(static_cast<char>(kBaseLines));
        PutU32(out, static_cast<std::uint32_t>(count));
        for (std::size_t n = first; n < first + count; ++n) {
            PutText(out, lines[n]);
        }
        FinishRecord(out, start);
        first += count;
    }
    const std::size_t start = StartRecord(out);
    out.push_back(static_cast<char>(kBasePanel));
    PutPanel(out, PanelStateOf(base));
    FinishRecord(out, start);
}

// Writes the fields in the order ReadOperation reads them. kUndo has none, so its payload is 2
// bytes: the record's kind and the operation's.
void AppendOperationRecord(std::string& out, const tape::Operation& operation) {
    const auto kind = static_cast<std::uint8_t>(operation.kind);
    const OperationFields fields = FieldsOf(kind).value_or(OperationFields{});
    const std::size_t start = StartRecord(out);
    out.push_back(static_cast<char>(kOperation));
    out.push_back(static_cast<char>(kind));
    if (fields.line) {
        PutU32(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(operation.line)));
    }
    if (fields.value) {
        const auto value = static_cast<std::uint16_t>(operation.value);
        out.push_back(static_cast<char>(value & 0xFFU));
        out.push_back(static_cast<char>(value >> 8U));
    }
    if (fields.text) {
        PutText(out, operation.text);
    }
    FinishRecord(out, start);
}

// Stores a change with the whole panel after it. On replay the tape is cleared first, if flagged,
// then the lines are added, and this panel replaces the one read before.
void AppendRecord(std::string& out, const TapeChange& change, const PanelState& panel) {
    const std::size_t start = StartRecord(out);
    const std::uint8_t flags = kHasPanel | (change.cleared ? kClearsTape : 0U);
    PutLines(out, flags, change.appended, 0, change.appended.size());
    PutPanel(out, panel);
    FinishRecord(out, start);
}

// Flags of 0: replay adds the lines and leaves the panel as it was.
void AppendLinesRecord(std::string& out, const std::vector<std::string>& lines) {
    const std::size_t start = StartRecord(out);
    PutLines(out, 0, lines, 0, lines.size());
    FinishRecord(out, start);
}

void AppendPanelRecord(std::string& out, const PanelState& panel) {
    AppendRecord(out, TapeChange{}, panel);
}

// The version 1 counterpart of AppendBaseFile: lines split over records in the same way, then one
// record that holds just the panel.
void AppendSessionFile(std::string& out, const SessionState& session) {
    out += SessionHeader(kSessionVersion1);
    const std::vector<std::string>& tape = session.tape;
    std::size_t first = 0;
    while (first < tape.size()) {
        const std::size_t count = LinesInRecord(tape, first);
        const std::size_t start = StartRecord(out);
        PutLines(out, 0, tape, first, count);
        FinishRecord(out, start);
        first += count;
    }
    AppendPanelRecord(out, session.panel);
}

LoadedSession LoadSession(std::string_view bytes) {
    MemorySource source(bytes);
    return LoadSession(source);
}

LoadedSession LoadSession(std::string_view bytes, TapeSink& tape) {
    MemorySource source(bytes);
    return LoadSession(source, tape);
}

LoadedSession LoadSession(SessionSource& source) {
    LoadedSession loaded;
    VectorSink tape(loaded.session.tape);
    LoadedSession read = LoadSession(source, tape);
    // The sink filled the first object's vector, while `read` came back without lines. They are
    // moved over after a fault too, so the caller gets those read up to it.
    read.session.tape = std::move(loaded.session.tape);
    return read;
}

LoadedSession LoadSession(SessionSource& source, TapeSink& tape) {
    LoadedSession loaded;
    const std::uint64_t size = source.size();
    // An empty file gets the default result; one that has bytes, but fewer than a header, is
    // kNotASession.
    if (size == 0) {
        return loaded;
    }
    std::string header(kSessionHeaderSize, '\0');
    if (size < kSessionHeaderSize) {
        loaded.fault = SessionFault::kNotASession;
        return loaded;
    }
    if (!source.ReadAt(0, header)) {
        loaded.fault = SessionFault::kUnreadable;
        return loaded;
    }
    if (std::string_view(header).substr(0, kSessionMagic.size()) != kSessionMagic) {
        loaded.fault = SessionFault::kNotASession;
        return loaded;
    }
    // Set before the test, so the caller can tell which unknown version was met.
    loaded.version = GetU32(header, kSessionMagic.size());
    if (loaded.version != kSessionVersion && loaded.version != kSessionVersion1) {
        loaded.fault = SessionFault::kUnknownVersion;
        return loaded;
    }
    Version2Reading reading;
    bool version1Panel = false;
    // Returns what was gathered so far. validLength, operations and panelRead are set only after
    // the loop, so they keep their defaults here.
    const auto fail = [&loaded](SessionFault fault) {
        loaded.fault = fault;
        return loaded;
    };
    // Everything before `at` has been checked and applied. It moves on only at the end of a turn,
    // so a break leaves it at the start of the torn record.
    std::uint64_t at = kSessionHeaderSize;
    std::string head(kRecordHeadSize, '\0');
    std::string payload;
    while (at < size) {
        const std::uint64_t rest = size - at;
        if (rest < kRecordHeadSize) {
            loaded.tornTail = true;
            break;
        }
        if (!source.ReadAt(at, head)) {
            return fail(SessionFault::kUnreadable);
        }
        const std::uint32_t length = GetU32(head, 0);
        // Without a length that matches its complement the next record cannot be found. If only
        // zeros follow, the tail counts as torn, as when a file grew but its data did not reach
        // the disk; anything else is corruption.
        if (GetU32(head, 4) != ~length || length > kMaxRecordLength) {
            const std::optional<bool> zeros = ZerosToEnd(source, at);
            if (!zeros) {
                return fail(SessionFault::kUnreadable);
            }
            if (!*zeros) {
                return fail(SessionFault::kCorrupt);
            }
            loaded.tornTail = true;
            break;
        }
        // With `at` 1000, size 1030 and a 12-byte head, 18 payload bytes are there. A length of 25
        // is a torn record, and validLength becomes 1000; a length of 18 makes it a whole one and
        // the last.
        if (rest - kRecordHeadSize < length) {
            loaded.tornTail = true;
            break;
        }
        const std::uint32_t crc = GetU32(head, 8);
        // A wrong CRC is taken for a torn tail only in the last record, which an interrupted
        // append can leave behind. Anywhere else the records after it would miss its change.
        const bool last = rest == kRecordHeadSize + length;
        if (length > kPiece) {
            const std::optional<std::uint32_t> pieces =
                PieceCrc(source, at + kRecordHeadSize, length);
            if (!pieces) {
                return fail(SessionFault::kUnreadable);
            }
            if (*pieces != crc) {
                loaded.tornTail = last;
                if (!last) {
                    return fail(SessionFault::kCorrupt);
                }
                break;
            }
        }
        payload.resize(length);
        if (!source.ReadAt(at + kRecordHeadSize, payload)) {
            return fail(SessionFault::kUnreadable);
        }
        // Longer payloads had their CRC checked above, before `payload` grew to hold them.
        if (length <= kPiece && Crc32(payload) != crc) {
            loaded.tornTail = last;
            if (!last) {
                return fail(SessionFault::kCorrupt);
            }
            break;
        }
        const bool applied =
            loaded.version == kSessionVersion1
                ? ReplayVersion1(payload, tape, loaded.session.panel, version1Panel)
                : ReplayVersion2(payload, tape, loaded.session.panel, reading);
        // The CRC matched, so the bytes are those that were written: a payload that cannot be
        // applied is corrupt even at the end of the file.
        if (!applied) {
            return fail(SessionFault::kCorrupt);
        }
        at += kRecordHeadSize + length;
    }
    // Where the good records end; a torn tail lies beyond it. A journal's rewrite copies just this
    // many bytes.
    loaded.validLength = static_cast<std::size_t>(at);
    loaded.operations = reading.operations;
    loaded.panelRead = loaded.version == kSessionVersion1 ? version1Panel : reading.baseEnded;
    const TapeIndex selected = loaded.session.panel.selected;
    // Version 1 selections are tested only here, since a later record may clear the tape or bring
    // another panel: the last state is the one that must fit.
    if (selected < kNoTapeLine || selected >= static_cast<std::int64_t>(tape.LineCount())) {
        loaded.fault = SessionFault::kCorrupt;
    }
    return loaded;
}

}  // namespace tallivo::session
