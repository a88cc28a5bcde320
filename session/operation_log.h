#pragma once

#include <string>

#include "tape/operation.h"

namespace tallivo::session {

// Every operation of the record since its last Reset, as the records of a stored session:
// what a fresh file holds after the base state.  Grows by a record of about 16 bytes a key.
class OperationLog final : public tape::OperationListener {
  public:
    void OperationDone(const tape::Operation& operation) override;
    void RecordReset() override;

    [[nodiscard]] const std::string& records() const { return records_; }
    // The records since the last call, which starts a new piece.
    [[nodiscard]] std::string_view TakeNew();

  private:
    std::string records_;
    std::size_t taken_ = 0;
};

}  // namespace tallivo::session
