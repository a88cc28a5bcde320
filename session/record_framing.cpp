/*
 * Frames payloads with a head of length, inverted length and CRC-32, and walks a file of such
 * records. StartRecord and FinishRecord go around a payload that the caller appends in between.
 * RecordReader::Next checks the head at at_, then leaves the outcome to ReadPayload or BadHead;
 * at_ moves just past a record that passed, so end() marks the end of the good part.
 */
#include "session/record_framing.h"

#include <algorithm>
#include <span>

#include "session/byte_codec.h"
#include "session/crc32.h"

namespace tallivo::session {
namespace {

// Payloads longer than this are checked a piece at a time before they are read whole, so a
// file that only claims a long record costs no memory.
constexpr std::size_t kPiece = std::size_t{256} << 10U;

// Whether every byte from `offset` to the end is zero; holes are skipped unread.
std::optional<bool> ZerosToEnd(SessionSource& source, std::uint64_t offset) {
    std::string piece(kPiece, '\0');
    for (;;) {
        offset = source.NextData(offset);
        if (offset >= source.Size()) {
            return true;
        }
        const std::size_t count =
            static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, source.Size() - offset));
        if (!source.ReadAt(offset, std::span(piece.data(), count))) {
            return std::nullopt;
        }
        // Just the first `count` bytes are looked at, since the rest of the buffer may still hold
        // an earlier piece.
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
    // With pieces of 262144 bytes, a length of 600000 is read as 262144, 262144 and 75712.
    while (length > 0) {
        const std::size_t count = std::min(kPiece, length);
        if (!source.ReadAt(offset, std::span(piece.data(), count))) {
            return std::nullopt;
        }
        crc = Crc32Update(crc, std::string_view(piece.data(), count));
        offset += count;
        length -= count;
    }
    return Crc32Finish(crc);
}

}  // namespace

std::string SessionHeader(std::uint32_t version) {
    std::string header(kSessionMagic);
    PutU32(header, version);
    return header;
}

std::size_t StartRecord(std::string& out) {
    const std::size_t start = out.size();
    out.append(kRecordHeadSize, '\0');
    return start;
}

void FinishRecord(std::string& out, std::size_t recordStart) {
    // Everything after the head counts as payload, so a record must be finished before the next
    // one is started in the same string.
    const std::string_view payload = std::string_view(out).substr(recordStart + kRecordHeadSize);
    const auto length = static_cast<std::uint32_t>(payload.size());
    std::string head;
    PutU32(head, length);
    // The length is stored twice, the second time inverted: 5 gives 0x00000005 and 0xFFFFFFFA.
    PutU32(head, ~length);
    PutU32(head, Crc32(payload));
    out.replace(recordStart, kRecordHeadSize, head);
}

RecordStep RecordReader::Next() {
    const std::uint64_t size = source_.Size();
    if (at_ >= size) {
        return RecordStep::kEnd;
    }
    const std::uint64_t rest = size - at_;
    if (rest < kRecordHeadSize) {
        return RecordStep::kTornTail;
    }
    if (!source_.ReadAt(at_, head_)) {
        return RecordStep::kUnreadable;
    }
    const std::uint32_t length = GetU32(head_, 0);
    // A head of zeros fails here, because the inverse of 0 is 0xFFFFFFFF. The length limit is
    // tested before the length is used for any reading.
    if (GetU32(head_, 4) != ~length || length > kMaxRecordLength) {
        return BadHead();
    }
    // The subtraction cannot wrap, as `rest` was found to be at least a head's size above.
    if (rest - kRecordHeadSize < length) {
        return RecordStep::kTornTail;
    }
    return ReadPayload(length, GetU32(head_, 8));
}

RecordStep RecordReader::BadHead() {
    // The scan starts at the head itself, so one non-zero byte in the head is enough to call the
    // record corrupt.
    const std::optional<bool> zeros = ZerosToEnd(source_, at_);
    if (!zeros) {
        return RecordStep::kUnreadable;
    }
    return *zeros ? RecordStep::kTornTail : RecordStep::kCorrupt;
}

RecordStep RecordReader::ReadPayload(std::uint32_t length, std::uint32_t crc) {
    const std::optional<bool> checks = PayloadChecks(length, crc);
    if (!checks) {
        return RecordStep::kUnreadable;
    }
    // Only the last record can be torn; a damaged one before it is damage.
    const bool last = source_.Size() - at_ == kRecordHeadSize + length;
    // A failed check is a torn tail when the record ends exactly at the end of the file, and
    // damage when more bytes follow it.
    if (!*checks) {
        return last ? RecordStep::kTornTail : RecordStep::kCorrupt;
    }
    at_ += kRecordHeadSize + length;
    return RecordStep::kRecord;
}

std::optional<bool> RecordReader::PayloadChecks(std::uint32_t length, std::uint32_t crc) {
    if (length > kPiece) {
        const std::optional<std::uint32_t> pieces =
            PieceCrc(source_, at_ + kRecordHeadSize, length);
        if (!pieces) {
            return std::nullopt;
        }
        if (*pieces != crc) {
            return false;
        }
    }
    // A long payload gets its memory here, after its pieces have matched the CRC.
    payload_.resize(length);
    if (!source_.ReadAt(at_ + kRecordHeadSize, payload_)) {
        return std::nullopt;
    }
    // The pieces already matched for a long payload, so its CRC is not worked out a second time.
    return length > kPiece || Crc32(payload_) == crc;
}

}  // namespace tallivo::session
