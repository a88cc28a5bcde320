#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tape/chunked_vector.h"
#include "tape/operation.h"

namespace tallivo::session {

// Every operation of the record since its last Reset, as the records of a stored session:
// what a fresh file holds after the base state.  Grows by a record of about 16 bytes a key,
// in chunks, so that a key press never waits for the whole log to be copied to a larger
// buffer.
class OperationLog final : public tape::OperationListener {
  public:
    void OperationDone(const tape::Operation& operation) override;
    void RecordReset() override;

    // Every record, in one piece.
    [[nodiscard]] std::string Records() const;
    // The records since the last TakeNew or SkipNew, which starts a new piece; valid until
    // the next call.
    [[nodiscard]] std::string_view TakeNew();
    // How many operations it holds.
    [[nodiscard]] std::size_t Count() const { return count_; }
    // Counts every record until now as taken, as when a fresh file holds them all.
    void SkipNew() { taken_ = records_.Size(); }

  private:
    tape::ChunkedVector<char> records_;
    std::size_t taken_ = 0;
    std::size_t count_ = 0;
    std::string record_;  // the operation being added
    std::string piece_;   // what TakeNew gave last
};

}  // namespace tallivo::session
