#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/keys.h"
#include "session/tape_keeper.h"
#include "tape/operation.h"
#include "tape/tape_record.h"

namespace tallivo::test {

// One run of the window as the keeper sees it, without the window: a record whose every
// operation the keeper hears, flushed every so often as the window's timer flushes it, and the
// writer's end heard between keys as the window's event loop hears it.  For the tests and the
// benchmarks of a kept tape over many runs.
class KeptRun final : public tape::OperationListener {
  public:
    explicit KeptRun(std::string path);
    KeptRun(const KeptRun&) = delete;
    KeptRun& operator=(const KeptRun&) = delete;
    ~KeptRun() override;

    // Brings back the stored tape, or starts keeping an empty one when there is none; false
    // when the lock is held elsewhere or the stored tape cannot be brought back.
    [[nodiscard]] bool Start();
    // Presses each key; the flush is due every `flushEvery` keys.  `pressed`, when given,
    // counts the keys whose press has returned.
    void Press(const std::vector<engine::KeyNumber>& keys, std::size_t flushEvery,
               std::atomic<std::size_t>* pressed = nullptr);
    // A flush due, and every write it starts waited for to its end, a few times over.
    void Settle();
    // The window closes: the file is flushed and let go.
    void End();

    [[nodiscard]] tape::TapeRecord& Record() { return record_; }
    // The version of the file the start read, 0 when there was none.
    [[nodiscard]] std::uint32_t VersionRead() const { return version_; }

  private:
    void OperationDone(const tape::Operation& operation) override;
    void RecordReset() override;
    void HearEnds();
    void WaitForWrites();

    std::string path_;
    tape::TapeRecord record_;
    std::uint32_t version_ = 0;
    std::mutex mutex_;
    std::condition_variable endedChanged_;
    int ended_ = 0;
    int heard_ = 0;
    // Last, so that its writer thread ends before what its call uses.
    session::TapeKeeper keeper_;
};

// `items` amounts of 5 added: "5 +" that many times.
[[nodiscard]] std::vector<engine::KeyNumber> FivesAdded(std::size_t items);

// Presses `keys` on `record`, which has no listener, and gives back the kept file as Tallivo
// wrote it before kept files were made smaller: the record's base state and every operation
// since.
[[nodiscard]] std::string EveryOperationFile(tape::TapeRecord& record,
                                             std::span<const engine::KeyNumber> keys);

}  // namespace tallivo::test
