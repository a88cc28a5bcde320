#include "session/operation_log.h"

#include "session/session_format.h"

namespace tallivo::session {

void OperationLog::OperationDone(const tape::Operation& operation) {
    AppendOperationRecord(records_, operation);
}

void OperationLog::RecordReset() {
    records_.clear();
    taken_ = 0;
}

std::string_view OperationLog::TakeNew() {
    const std::string_view piece = std::string_view(records_).substr(taken_);
    taken_ = records_.size();
    return piece;
}

}  // namespace tallivo::session
