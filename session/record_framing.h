#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "session/session_format.h"

namespace tallivo::session {

// Starts a record at the end of `out`: room for its head, which FinishRecord fills in once
// the payload after it is whole.  Returns where the record starts.
[[nodiscard]] std::size_t StartRecord(std::string& out);
void FinishRecord(std::string& out, std::size_t recordStart);

// What reading the next record came to.
enum class RecordStep {
    kRecord,      // a whole record whose check passed: its payload is read
    kEnd,         // the file ends after the last record
    kTornTail,    // the rest of the file is a torn last record
    kCorrupt,     // a damaged record before the last
    kUnreadable,  // reading failed
};

// Reads the records after a file's header one at a time, each checked before it is decoded.
class RecordReader {
  public:
    explicit RecordReader(SessionSource& source) : source_(source) {}

    [[nodiscard]] RecordStep Next();
    // The payload of the record that Next read last.
    [[nodiscard]] std::string_view Payload() const { return payload_; }
    // Where the records read so far end.
    [[nodiscard]] std::uint64_t end() const { return at_; }

  private:
    // The step for a record whose head does not check: a torn tail if only zeros follow.
    [[nodiscard]] RecordStep BadHead();
    // Reads the payload of `length` bytes that `crc` checks.
    [[nodiscard]] RecordStep ReadPayload(std::uint32_t length, std::uint32_t crc);
    // Whether the payload passes its check, read into payload_ when its length allows;
    // nothing when it cannot be read.
    [[nodiscard]] std::optional<bool> PayloadChecks(std::uint32_t length, std::uint32_t crc);

    SessionSource& source_;
    std::uint64_t at_ = kSessionHeaderSize;
    std::string head_ = std::string(kRecordHeadSize, '\0');
    std::string payload_;
};

}  // namespace tallivo::session
