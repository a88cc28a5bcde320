// The keeper's states and what it tells the window, event by event, on a real file: failing
// and recovering, another window's lock, a lock file that cannot be made, turning off while
// a rewrite runs.
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "session/session_file.h"
#include "session/session_format.h"
#include "session/tape_keeper.h"
#include "tape/tape_record.h"
#include "tests/support/without_root.h"

namespace tallivo::session::test {
namespace {

namespace fs = std::filesystem;
using Reason = KeeperReason;
using State = KeeperState;

enum class Event {
    kTurnOn,  // takes the lock first, as the window does
    kTurnOff,
    kType,       // one operation
    kTypeMany,   // enough operations to need a new page of the file
    kTypeLots,   // enough operations for a rewrite that takes a while
    kSmallDisk,  // a small file system at the session's folder (root only)
    kFillDisk,   // that file system filled up
    kLimitSize,  // a file size limit below the file's size
    kHeal,
    kFlush,       // a flush is due; waits for the write it starts, then hears its end
    kStartFlush,  // a flush is due; the write's end is heard later
    kWriteEnded,  // hears the end of a write started before
    kReset,
    kOtherWindowLocks,
    kOtherWindowLetsGo,
    kWatchLock,
    kBlockLockFile,  // a folder where the lock file belongs
    kFreeLockFile,
};

struct Step {
    Event event;
    // The one reason told during the step, kNone for none.
    Reason told;
    State after;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
    // The stored file is the base state and every operation, as written whole.
    bool storesEverything;
};

std::string Name(Reason reason) {
    constexpr const char* kNames[] = {
        "none",        "kept again",         "disk full",   "read-only", "too large",
        "other error", "other window keeps", "cannot lock", "lock free"};
    return kNames[static_cast<int>(reason)];
}

std::string Name(State state) {
    constexpr const char* kNames[] = {"off",      "keeping",        "failing",
                                      "unlocked", "kept elsewhere", "blocked"};
    return kNames[static_cast<int>(state)];
}

void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

// One operation record; the keeper stores whatever it hears.
tape::Operation Key() {
    return tape::Operation{tape::OperationKind::kPressKey, engine::kNoTapeLine, '1', {}};
}

class TapeKeeperTest : public ::testing::TestWithParam<Scenario> {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "keeper-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        folder_ = root_ / "data";
        path_ = (folder_ / "session").string();
        keeper_.SetPath(path_);
        ::getrlimit(RLIMIT_FSIZE, &savedLimit_);
    }
    void TearDown() override {
        Heal();
        if (mounted_) {
            ::umount2(folder_.c_str(), MNT_DETACH);
        }
        fs::remove_all(root_);
    }

    void Run(const Step& step) {
        told_.clear();
        switch (step.event) {
            case Event::kTurnOn:
                if (Tell(keeper_.TakeLock()) != Reason::kOtherWindowKeeps) {
                    Tell(keeper_.TurnOn({}));
                }
                break;
            case Event::kTurnOff:
                keeper_.TurnOff();
                keeper_.ReleaseLock();
                break;
            case Event::kType:
                Type(1);
                break;
            case Event::kTypeMany:
                Type(1000);
                break;
            case Event::kTypeLots:
                Type(200000);
                break;
            case Event::kSmallDisk:
                MountSmallDisk();
                break;
            case Event::kFillDisk:
                FillDisk();
                break;
            case Event::kLimitSize:
                LimitSize();
                break;
            case Event::kHeal:
                Heal();
                break;
            case Event::kFlush:
                if (Tell(keeper_.FlushDue(record_)) == Reason::kNone) {
                    HearWriteEnded();
                }
                break;
            case Event::kStartFlush:
                Tell(keeper_.FlushDue(record_));
                break;
            case Event::kWriteEnded:
                HearWriteEnded();
                break;
            case Event::kReset:
                operations_.clear();
                Tell(keeper_.RecordReset([] { return tape::BaseState{}; }));
                break;
            case Event::kOtherWindowLocks:
                fs::create_directories(folder_);
                ASSERT_EQ(otherWindow_.Take(path_), SessionLock::State::kTaken);
                break;
            case Event::kOtherWindowLetsGo:
                otherWindow_.Release();
                break;
            case Event::kWatchLock:
                Tell(keeper_.WatchLock());
                break;
            case Event::kBlockLockFile:
                fs::create_directories(path_ + ".lock");
                break;
            case Event::kFreeLockFile:
                fs::remove(path_ + ".lock");
                break;
        }
    }

    // The reasons told during the step, in order.
    std::vector<std::string> told_;
    std::string path_;
    // The records of the operations since the record's base state.
    std::string operations_;
    // The keeper hears made-up operations; none of the scenarios makes the file smaller.
    tape::TapeRecord record_;
    bool canMount_ = true;

  private:
    Reason Tell(const KeeperNews& news) {
        if (news.reason != Reason::kNone) {
            told_.push_back(Name(news.reason));
        }
        return news.reason;
    }
    void Type(int count) {
        for (int n = 0; n < count; ++n) {
            AppendOperationRecord(operations_, Key());
            Tell(keeper_.OperationDone(Key()));
        }
    }
    // Waits for the writer thread's call, as the window waits for its queued call.
    void HearWriteEnded() {
        std::unique_lock lock(mutex_);
        const bool ended = writeEnded_.wait_for(lock, std::chrono::seconds(30),
                                                [this] { return ended_ > heard_; });
        ASSERT_TRUE(ended) << "no write ended";
        heard_ = ended_;
        lock.unlock();
        Tell(keeper_.WriteEnded());
    }
    void MountSmallDisk() {
        fs::create_directories(folder_);
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                           "size=64k,mode=0700") == 0;
        canMount_ = mounted_;
    }
    void FillDisk() {
        std::ofstream filler(folder_ / "filler", std::ios::binary);
        const std::string block(512, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) &&
               filler.flush()) {
        }
        filling_ = true;
    }
    void LimitSize() {
        rlimit limit = savedLimit_;
        limit.rlim_cur = 1;
        std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    void Heal() {
        ::setrlimit(RLIMIT_FSIZE, &savedLimit_);
        if (filling_) {
            fs::remove(folder_ / "filler");
            filling_ = false;
        }
    }

    fs::path root_;
    fs::path folder_;
    bool mounted_ = false;
    bool filling_ = false;
    rlimit savedLimit_{};
    SessionLock otherWindow_;
    std::mutex mutex_;
    std::condition_variable writeEnded_;
    int ended_ = 0;
    int heard_ = 0;

  protected:
    // Last, so that its writer thread ends before what its call uses.
    TapeKeeper keeper_{[this] {
        const std::lock_guard lock(mutex_);
        ++ended_;
        writeEnded_.notify_all();
    }};
};

TEST_P(TapeKeeperTest, GoesThroughItsStates) {
    const Scenario& scenario = GetParam();
    for (std::size_t index = 0; index < scenario.steps.size(); ++index) {
        const Step& step = scenario.steps[index];
        Run(step);
        if (!canMount_) {
            if (tallivo::test::RootCasesRequired()) {
                FAIL() << "no small file system could be mounted";
            }
            GTEST_SKIP() << "a full disk needs root, to mount a small file system";
        }
        const std::vector<std::string> expected = step.told == Reason::kNone
                                                      ? std::vector<std::string>{}
                                                      : std::vector<std::string>{Name(step.told)};
        EXPECT_EQ(told_, expected) << "step " << index;
        EXPECT_EQ(Name(keeper_.State()), Name(step.after)) << "step " << index;
    }
    // Whatever stands is a whole file: the old one or the new one.
    const StoredSession stored = LoadSessionFile(path_);
    if (stored.kind != StoredSession::Kind::kMissing) {
        ASSERT_EQ(stored.kind, StoredSession::Kind::kLoaded);
        EXPECT_EQ(stored.loaded.fault, SessionFault::kNone);
        EXPECT_FALSE(stored.loaded.tornTail);
    }
    if (scenario.storesEverything) {
        std::string everything;
        AppendBaseFile(everything, {});
        EXPECT_EQ(ReadSessionFile(path_).bytes, everything + operations_);
    }
    EXPECT_FALSE(fs::exists(path_ + ".new"));
}

INSTANTIATE_TEST_SUITE_P(
    Events, TapeKeeperTest,
    ::testing::Values(
        Scenario{"KeepsEveryOperation",
                 {{Event::kTurnOn, Reason::kNone, State::kKeeping},
                  {Event::kTypeMany, Reason::kNone, State::kKeeping},
                  {Event::kFlush, Reason::kNone, State::kKeeping},
                  {Event::kReset, Reason::kNone, State::kKeeping},
                  {Event::kType, Reason::kNone, State::kKeeping}},
                 true},
        // Said once while it fails, and once when a rewrite has stored everything held.
        Scenario{"DiskFullThenKeptAgain",
                 {{Event::kSmallDisk, Reason::kNone, State::kOff},
                  {Event::kTurnOn, Reason::kNone, State::kKeeping},
                  {Event::kFillDisk, Reason::kNone, State::kKeeping},
                  {Event::kTypeMany, Reason::kDiskFull, State::kFailing},
                  {Event::kFlush, Reason::kNone, State::kFailing},
                  {Event::kHeal, Reason::kNone, State::kFailing},
                  {Event::kFlush, Reason::kKeptAgain, State::kKeeping},
                  {Event::kType, Reason::kNone, State::kKeeping}},
                 true},
        Scenario{"FileTooLargeThenKeptAgain",
                 {{Event::kTurnOn, Reason::kNone, State::kKeeping},
                  {Event::kLimitSize, Reason::kNone, State::kKeeping},
                  {Event::kType, Reason::kTooLarge, State::kFailing},
                  {Event::kType, Reason::kNone, State::kFailing},
                  {Event::kHeal, Reason::kNone, State::kFailing},
                  {Event::kFlush, Reason::kKeptAgain, State::kKeeping}},
                 true},
        // A fresh file that cannot be written is said at once.
        Scenario{"TurnedOnWhileFailing",
                 {{Event::kTurnOn, Reason::kNone, State::kKeeping},
                  {Event::kLimitSize, Reason::kNone, State::kKeeping},
                  {Event::kReset, Reason::kTooLarge, State::kFailing},
                  {Event::kHeal, Reason::kNone, State::kFailing},
                  {Event::kFlush, Reason::kKeptAgain, State::kKeeping}},
                 true},
        Scenario{"OtherWindowHoldsTheLock",
                 {{Event::kOtherWindowLocks, Reason::kNone, State::kOff},
                  {Event::kTurnOn, Reason::kOtherWindowKeeps, State::kKeptElsewhere},
                  {Event::kType, Reason::kNone, State::kKeptElsewhere},
                  {Event::kWatchLock, Reason::kNone, State::kKeptElsewhere},
                  {Event::kOtherWindowLetsGo, Reason::kNone, State::kKeptElsewhere},
                  {Event::kWatchLock, Reason::kLockFree, State::kOff},
                  {Event::kTurnOn, Reason::kNone, State::kKeeping},
                  {Event::kType, Reason::kNone, State::kKeeping}},
                 true},
        // Keeps without the lock, and takes it at the next flush.
        Scenario{"LockFileCannotBeMade",
                 {{Event::kBlockLockFile, Reason::kNone, State::kOff},
                  {Event::kTurnOn, Reason::kCannotLock, State::kUnlocked},
                  {Event::kType, Reason::kNone, State::kUnlocked},
                  {Event::kFreeLockFile, Reason::kNone, State::kUnlocked},
                  {Event::kFlush, Reason::kNone, State::kKeeping}},
                 true},
        // Another window started meanwhile and keeps the tape: this one stops keeping.
        Scenario{"LockTakenElsewhereWhileUnlocked",
                 {{Event::kBlockLockFile, Reason::kNone, State::kOff},
                  {Event::kTurnOn, Reason::kCannotLock, State::kUnlocked},
                  {Event::kType, Reason::kNone, State::kUnlocked},
                  {Event::kFreeLockFile, Reason::kNone, State::kUnlocked},
                  {Event::kOtherWindowLocks, Reason::kNone, State::kUnlocked},
                  {Event::kFlush, Reason::kOtherWindowKeeps, State::kKeptElsewhere},
                  {Event::kType, Reason::kNone, State::kKeptElsewhere}},
                 false},
        // Close ends the rewrite: the file is the old one or the new one, and the rewrite's
        // end, heard afterwards, tells nothing.
        Scenario{"TurnedOffWhileARewriteRuns",
                 {{Event::kTurnOn, Reason::kNone, State::kKeeping},
                  {Event::kTypeLots, Reason::kNone, State::kKeeping},
                  {Event::kLimitSize, Reason::kNone, State::kKeeping},
                  {Event::kType, Reason::kTooLarge, State::kFailing},
                  {Event::kHeal, Reason::kNone, State::kFailing},
                  {Event::kStartFlush, Reason::kNone, State::kFailing},
                  {Event::kTurnOff, Reason::kNone, State::kOff},
                  {Event::kWriteEnded, Reason::kNone, State::kOff},
                  {Event::kType, Reason::kNone, State::kOff}},
                 false}),
    [](const ::testing::TestParamInfo<Scenario>& tested) {
        return std::string(tested.param.name);
    });

TEST(FailureReasonTest, ErrorsThatReadAlikeShareAReason) {
    const std::vector<std::pair<int, Reason>> cases = {
        {0, Reason::kNone},         {ENOSPC, Reason::kDiskFull}, {EDQUOT, Reason::kDiskFull},
        {EROFS, Reason::kReadOnly}, {EACCES, Reason::kReadOnly}, {EPERM, Reason::kReadOnly},
        {EFBIG, Reason::kTooLarge}, {EIO, Reason::kOtherError},  {ENOENT, Reason::kOtherError},
    };
    for (const auto& [error, reason] : cases) {
        EXPECT_EQ(FailureReason(error), reason) << "errno " << error;
    }
}

}  // namespace
}  // namespace tallivo::session::test
