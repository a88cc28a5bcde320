/*
 * Keeps the operations since the last reset as one run of encoded bytes. OperationDone encodes
 * into a reused buffer and appends it; TakeNew copies only what lies past taken_ and then moves
 * taken_ to the end, while Records copies everything and leaves taken_ alone.
 */
#include "session/operation_log.h"

#include "session/session_format.h"

namespace tallivo::session {
namespace {

void CopyFrom(const tape::ChunkedVector<char>& records, std::size_t from, std::string& out) {
    records.ForEachSpan(
        from, [&out](std::span<const char> span) { out.append(span.data(), span.size()); });
}

}  // namespace

void OperationLog::OperationDone(const tape::Operation& operation) {
    record_.clear();
    AppendOperationRecord(record_, operation);
    records_.Append(record_);
    ++count_;
}

void OperationLog::RecordReset() {
    records_.Clear();
    // An offset into records_, so it must go back to zero together with them.
    taken_ = 0;
    count_ = 0;
}

std::string OperationLog::Records() const {
    std::string all;
    all.reserve(records_.Size());
    CopyFrom(records_, 0, all);
    return all;
}

std::string_view OperationLog::TakeNew() {
    piece_.clear();
    CopyFrom(records_, taken_, piece_);
    taken_ = records_.Size();
    return piece_;
}

}  // namespace tallivo::session
