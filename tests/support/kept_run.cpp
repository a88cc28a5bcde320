/*
 * Drives a tape record and its keeper from a test, in the window's place. Keys go into the record,
 * which calls back here as its listener, and each operation is passed on to the keeper; Press also
 * asks for a flush every so many keys. The end of a write is only counted, under the mutex, when
 * the keeper reports it, and HearEnds later turns that count into WriteEnded calls on the pressing
 * thread. Start comes first, as it takes the lock and then turns the keeper on or resumes it.
 */
#include "tests/support/kept_run.h"

#include <chrono>
#include <thread>

#include "session/operation_log.h"
#include "session/record_restorer.h"
#include "session/session_file.h"
#include "session/session_format.h"

namespace tallivo::test {

KeptRun::KeptRun(std::string path)
    : path_(std::move(path)), keeper_([this] {
          // Called from the writer's thread, so it only counts and wakes; HearEnds tells the
          // keeper.
          const std::lock_guard lock(mutex_);
          ++ended_;
          endedChanged_.notify_all();
      }) {
    keeper_.SetPath(path_);
    record_.SetOperationListener(this);
}

KeptRun::~KeptRun() {
    End();
}

bool KeptRun::Start() {
    if (keeper_.TakeLock().reason != session::KeeperReason::kNone) {
        return false;
    }
    session::StoredSession stored;
    {
        session::RecordRestorer restorer(record_);
        stored = session::LoadSessionFile(path_, restorer);
        if (stored.kind == session::StoredSession::Kind::kMissing) {
            keeper_.TurnOn(record_.Base());
            return true;
        }
        if (stored.kind != session::StoredSession::Kind::kLoaded ||
            stored.loaded.fault != session::SessionFault::kNone) {
            return false;
        }
        restorer.Finish(stored.loaded.session);
    }
    version_ = stored.loaded.version;
    keeper_.Resume(stored.loaded);
    return true;
}

void KeptRun::Press(const std::vector<engine::KeyNumber>& keys, std::size_t flushEvery,
                    std::atomic<std::size_t>* pressed) {
    for (std::size_t n = 0; n < keys.size(); ++n) {
        record_.PressKey(keys[n]);
        if (pressed != nullptr) {
            pressed->store(n + 1);
        }
        HearEnds();
        if ((n + 1) % flushEvery == 0) {
            keeper_.FlushDue(record_);
        }
    }
}

void KeptRun::Settle() {
    for (int n = 0; n < 4; ++n) {
        keeper_.FlushDue(record_);
        WaitForWrites();
    }
}

void KeptRun::End() {
    keeper_.TurnOff();
    keeper_.ReleaseLock();
}

void KeptRun::OperationDone(const tape::Operation& operation) {
    keeper_.OperationDone(operation);
}

void KeptRun::RecordReset() {
    keeper_.RecordReset([this] { return record_.Base(); });
}

void KeptRun::HearEnds() {
    const std::lock_guard lock(mutex_);
    // One call for each end not yet passed on: with ended_ at 3 and heard_ at 1, WriteEnded is
    // called twice.
    while (heard_ < ended_) {
        ++heard_;
        keeper_.WriteEnded();
    }
}

void KeptRun::WaitForWrites() {
    // At most 3000 waits of 10 ms, about 30 seconds, so a stuck write cannot hang the run.
    for (int wait = 0; wait < 3000 && keeper_.Writing(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The writer tells its end just after it is done.
    std::unique_lock lock(mutex_);
    endedChanged_.wait_for(lock, std::chrono::milliseconds(50), [this] { return ended_ > heard_; });
    // HearEnds locks the same mutex, which is not recursive, so it must be free by then.
    lock.unlock();
    HearEnds();
}

std::vector<engine::KeyNumber> FivesAdded(std::size_t items) {
    std::vector<engine::KeyNumber> keys;
    keys.reserve(2 * items);
    for (std::size_t n = 0; n < items; ++n) {
        keys.push_back(5);
        keys.push_back(engine::key::kAdd);
    }
    return keys;
}

std::string EveryOperationFile(tape::TapeRecord& record, std::span<const engine::KeyNumber> keys) {
    session::OperationLog log;
    record.SetOperationListener(&log);
    for (const engine::KeyNumber key : keys) {
        record.PressKey(key);
    }
    // The log is local and the record outlives it, so the listener comes off before the return.
    record.SetOperationListener(nullptr);
    std::string file;
    session::AppendBaseFile(file, record.Base());
    return file + log.Records();
}

}  // namespace tallivo::test
