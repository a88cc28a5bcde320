#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "session/operation_log.h"
#include "session/session_file.h"
#include "tape/operation.h"
#include "tape/tape_record.h"

namespace tallivo::session {

// Where the keeping of the tape stands.
enum class KeeperState {
    kOff,
    // Every operation is in the file, or flushed to it soon.
    kKeeping,
    // Keeping, but the file cannot be written now: the records are held until a rewrite stores
    // them.
    kFailing,
    // Keeping without the lock, whose file could not be made; it is taken before each flush.
    kUnlocked,
    // Another window holds the lock and keeps the tape; the choice waits for it to let go.
    kKeptElsewhere,
    // A bad stored file could not be moved aside: it stays untouched, nothing is kept this run.
    kBlocked,
};

// What the window is to say or do after an event.
enum class KeeperReason {
    kNone,
    // The file is written again after the reason last given.
    kKeptAgain,
    // The tape is not being kept, for the reason given.
    kDiskFull,
    kReadOnly,
    kTooLarge,
    kOtherError,  // the error is in KeeperNews::error
    // Another window holds the lock: this one keeps nothing and offers no choice.
    kOtherWindowKeeps,
    // The lock's file could not be made: the keeping goes on without it, unsaid.
    kCannotLock,
    // The window that kept the tape has let go: the choice is offered again.
    kLockFree,
};

struct KeeperNews {
    KeeperReason reason = KeeperReason::kNone;
    int error = 0;  // errno, for kOtherError
    // A flush is due: within the flush delay, unless one is due already.
    bool flushSoon = false;

    friend bool operator==(const KeeperNews&, const KeeperNews&) = default;
};

// What a fresh file starts from: the record's base state, followed by every operation since;
// or, for a record opened from a document, the document it shows, which holds them.
using FreshBase = std::variant<tape::BaseState, tape::TapeDocument>;

// Why writing fails, from its errno; kNone for 0.  Errors with the same reason read alike to
// the user, except kOtherError, which names the error.
[[nodiscard]] KeeperReason FailureReason(int error);

// Keeps the record's base state and every operation since in the stored session at one path,
// with the document the tape belongs to, while the choice is on: owns the open file
// (SessionJournal), the lock that makes one window at a time the keeper, and the operations not yet
// stored.  Each event answers what the user is to hear of it; the flushes and rewrites run on the
// journal's writer thread, whose end comes back as WriteEnded().  Every call is made from the
// owner's thread.
class TapeKeeper {
  public:
    static constexpr std::size_t kCompactAfter = 16384;

    // `writeEnded` is called on the writer thread when a flush or rewrite has ended; the owner
    // then calls WriteEnded() on its own thread.
    explicit TapeKeeper(std::function<void()> writeEnded);
    TapeKeeper(const TapeKeeper&) = delete;
    TapeKeeper& operator=(const TapeKeeper&) = delete;
    ~TapeKeeper() = default;

    // The stored session's path, set once before the other events.
    void SetPath(std::string path) { path_ = std::move(path); }
    [[nodiscard]] const std::string& Path() const { return path_; }
    [[nodiscard]] KeeperState State() const;
    [[nodiscard]] bool Keeping() const { return mode_ == Mode::kKeeping; }
    [[nodiscard]] bool Blocked() const { return mode_ == Mode::kBlocked; }
    // Whether a flush, a rewrite or a making smaller runs on the writer thread.
    [[nodiscard]] bool Writing() const { return journal_.Rewriting(); }

    // Takes the session's lock, making its folder first: kOtherWindowKeeps when another window
    // holds it, kCannotLock when its file cannot be made (the keeping may go on without it).
    KeeperNews TakeLock();
    // Keeping from now on, in a fresh file of `base` (and every operation since, unless it is
    // a document) and the link.
    KeeperNews TurnOn(const FreshBase& base);
    // Keeping from now on in the stored file `loaded` was read from, read back whole, whose
    // records are the operations done so far; its link is the tape's.  A file that cannot be
    // appended to is written afresh on the next flush, and said only when that fails too.
    KeeperNews Resume(const LoadedSession& loaded);
    // Stops keeping and closes the file, ending a running rewrite; the lock stays until
    // ReleaseLock.
    void TurnOff();
    void ReleaseLock() { lock_.Release(); }
    // Deletes the stored session; true when nothing is stored afterwards.
    bool Forget();
    // Moves a bad stored file aside, its new path; nullopt when it stays, which blocks the
    // keeping for the rest of the run.
    std::optional<std::string> SetAside();

    KeeperNews OperationDone(const tape::Operation& operation);
    // The record started again; `base` gives the state it started from, asked for only when
    // it is to be written: a long restored tape is not copied on every start.
    KeeperNews RecordReset(const std::function<FreshBase()>& base);
    // The tape was saved to, opened from or made new as `path` (empty: untitled); `modified`
    // when it changed after what was saved.  A version 2 file is written afresh as version 3 from
    // `base`; an untitled tape that never had a document adds nothing.
    KeeperNews DocumentLinked(const std::string& path, bool modified,
                              const std::function<FreshBase()>& base);
    // The link as it stands, modified once an operation but a move of the selection came
    // after it; none while the tape never had a document.
    [[nodiscard]] std::optional<DocumentLink> Link() const;
    // Starts the flush, the rewrite or the making smaller that is due on the writer thread.
    // The file is made smaller, to the kept tape of `record` (tape::KeptTapeOf), once the
    // operations it holds after its base pass kCompactAfter and an eighth of the tape's own
    // inputs: so it stays about the size of the tape shown, and a start does little more than
    // open that tape.
    KeeperNews FlushDue(const tape::TapeRecord& record);
    KeeperNews WriteEnded();
    // While another window keeps the tape: kLockFree once it has let go.
    KeeperNews WatchLock();

  private:
    enum class Mode { kOff, kKeeping, kKeptElsewhere, kBlocked };

    KeeperNews WriteFresh(const FreshBase& base);
    // Appends one record, as an operation's.
    KeeperNews AppendRecord(std::string_view record);
    // The change in the journal's health since it was last told: a failure once per reason,
    // and kKeptAgain once it stores everything again.
    KeeperNews Health();
    KeeperNews YieldToOtherWindow();
    [[nodiscard]] bool CompactionDue() const;
    void StartCompaction(const tape::TapeRecord& record);
    // A fresh file of the base state or document was written: it holds `operations` after its
    // base, which has `baseInputs` inputs.
    void Fresh(std::size_t operations, std::size_t baseInputs);

    Mode mode_ = Mode::kOff;
    std::string path_;
    // The error last told, 0 when the tape is kept.
    int toldError_ = 0;
    // The document the tape belongs to ("" while untitled); none while it never had one.
    std::optional<std::string> linkPath_;
    bool changedSinceLink_ = false;
    // The version of the file kept in now.
    std::uint32_t fileVersion_ = kSessionVersion;
    // A link's record while it is appended.
    std::string linkRecord_;
    // The operations the file holds after its base, and the inputs of its base.
    std::size_t operationsInFile_ = 0;
    std::size_t baseInputs_ = 0;
    // A making smaller that runs: the file's replacements and operations when it started,
    // and the kept tape's inputs.
    bool compacting_ = false;
    std::uint64_t replacementsBefore_ = 0;
    std::size_t operationsBefore_ = 0;
    std::size_t compactedInputs_ = 0;
    SessionLock lock_;
    OperationLog log_;
    // Last, so that its writer thread ends first.
    SessionJournal journal_;
};

}  // namespace tallivo::session
