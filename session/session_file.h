#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "session/session_format.h"
#include "session/writer_thread.h"

namespace tallivo::session {

// The stored session's file on a POSIX file system.  Nothing here blocks on a FIFO or a
// device: every file is opened non-blocking and used only when it is a regular file.

struct FileContents {
    enum class Kind { kRead, kMissing, kUnreadable };
    Kind kind = Kind::kMissing;
    std::string bytes;
    std::string reason;  // why it could not be read, for a kUnreadable file
};

[[nodiscard]] FileContents ReadSessionFile(const std::string& path);

struct StoredSession {
    enum class Kind { kLoaded, kMissing, kUnreadable };
    Kind kind = Kind::kMissing;
    std::string reason;  // why it could not be read, for a kUnreadable file
    LoadedSession loaded;
};

// Reads the stored session at `path` record by record (LoadSession), so that whatever stands
// there is judged by its first bytes and never read whole before it is judged.
[[nodiscard]] StoredSession LoadSessionFile(const std::string& path);
// The same with the tape's lines given to `tape` (see LoadSession).
[[nodiscard]] StoredSession LoadSessionFile(const std::string& path, TapeSink& tape);

// Moves the file (or whatever else stands at `path`) to "<path>.bad", or "<path>.bad.N" with
// the smallest N from 2 that names nothing yet, so an earlier bad file is never replaced.
// The new path, or nullopt when it could not be moved.
[[nodiscard]] std::optional<std::string> MoveAside(const std::string& path);

// Deletes the stored session (a regular file or a link only) and any fresh file left
// unfinished beside it.  True when nothing is stored afterwards.
bool ForgetSession(const std::string& path);

// The lock that makes one window at a time the keeper of the stored session: an flock on
// "<path>.lock", held while the object lives.  The system drops it when the process ends,
// however it ends, so a killed keeper never blocks the next start.
class SessionLock {
  public:
    enum class State { kTaken, kHeldElsewhere, kFailed };

    SessionLock() = default;
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;
    ~SessionLock();

    // Takes the lock of the session at `path`; kTaken, kHeldElsewhere, or kFailed (Error()
    // says why) when the lock file can be neither made nor opened.
    State Take(const std::string& path);
    void Release();
    [[nodiscard]] bool Taken() const { return fd_ >= 0; }
    [[nodiscard]] int Error() const { return error_; }

    // Whether another process holds the lock of the session at `path` now, without taking it.
    [[nodiscard]] static bool HeldElsewhere(const std::string& path);

  private:
    int fd_ = -1;
    int error_ = 0;
};

// The open session file that key presses append their records to, and that is flushed and
// written afresh from time to time on the journal's writer thread, one job at a time.
//
// What it keeps is always the file's first Size() bytes followed by the records held in memory:
// a record that could not be written (a full disk, a read-only folder, a failed flush) is held,
// with every record after it, until a rewrite has stored them all.  Every call but the
// rewrite's own work is made from one thread.
class SessionJournal {
  public:
    // `threadStart` runs on the writer thread before its first job: a test holds the thread
    // there to keep a flush or rewrite waiting while it looks.
    explicit SessionJournal(std::function<void()> threadStart = {});
    SessionJournal(const SessionJournal&) = delete;
    SessionJournal& operator=(const SessionJournal&) = delete;
    ~SessionJournal();

    // Called on the writer thread once a flush or rewrite has ended, up to its last step; the
    // owner learns there that Rewriting() is false.  Set before the first StartSync or
    // StartRewrite.
    void SetWriteEnded(std::function<void()> ended) { writeEnded_ = std::move(ended); }

    // Replaces the file at `path` with `contents` so that it is either the old file or the new
    // one whole, also after a power cut: written to "<path>.new" (mode 0600), flushed to the
    // disk, renamed over `path`, the folder flushed.  Then keeps it open for appending.  When
    // that fails, `contents` is held.
    bool Replace(const std::string& path, std::string_view contents);
    // Opens the file at `path` for appending after its first `validLength` bytes; a torn
    // record beyond them is cut off first.  When it cannot be opened, the file's first
    // `validLength` bytes stand and a rewrite is needed.
    bool Resume(const std::string& path, std::size_t validLength);
    // Appends `record` with one write, so a kill loses it whole or not at all.  A write that
    // fails or falls short is cut off again, the record held and false returned; so are the
    // records after it, until a rewrite has stored them (NeedsRewrite()).
    bool Append(std::string_view record);
    // Flushes what was appended to the disk (fdatasync); a failed flush needs a rewrite.
    bool Sync();
    // The same on the writer thread, so that a slow disk holds up no key; false when a
    // rewrite or flush is running already, or nothing waits to be flushed.  Rewriting() is
    // true until it has ended.
    bool StartSync();
    // Ends a running rewrite, leaving the file as it stands, and closes the file.
    void Close();

    // Starts writing the file afresh from its own records and the held ones, each checked and
    // copied as it is, on the writer thread.  Appends go on
    // meanwhile; the rewrite adds them to the new file before it renames it over the old one,
    // so the file is always the old one or the new one whole.  False when a rewrite is still
    // running or the journal holds nothing.
    bool StartRewrite();
    // Starts writing the file afresh with what `contents` gives, called on the writer thread,
    // followed by the records appended meanwhile, as a rewrite does; a file that cannot be
    // written so is left as it is, with its records.  False when a rewrite or flush is running,
    // or the journal has no open file or holds records it could not write.
    bool StartReplace(std::function<std::string()> contents);
    // How many times the file was written afresh whole (Replace, a rewrite or StartReplace).
    [[nodiscard]] std::uint64_t Replacements() const;
    // Whether a rewrite or flush is running, up to its last step.
    [[nodiscard]] bool Rewriting() const;

    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] bool NeedsRewrite() const;
    // The error that keeps the journal from storing what it holds (errno), 0 when it stores
    // everything.
    [[nodiscard]] int Error() const;
    [[nodiscard]] bool Unsynced() const;
    [[nodiscard]] std::size_t Size() const;

  private:
    struct Snapshot {
        std::string path;
        std::size_t fileLength = 0;
        std::string held;
    };
    void Rewrite(Snapshot from);
    void WriteAfresh(Snapshot from);
    // Writes `fresh` and the records since the snapshot to a new file and renames it over
    // `path`; `error` is why `fresh` could not be made, 0 when it was.
    void Install(const std::string& path, std::string_view fresh, int error);
    void SyncCopy(int fd);
    void Fail(int error);
    void Ended();
    void CloseFile();

    mutable std::mutex mutex_;
    std::string path_;
    int fd_ = -1;
    std::size_t size_ = 0;
    bool unsynced_ = false;
    bool needsRewrite_ = false;
    int error_ = 0;
    // A file image (when size_ is 0) or records that the file lacks.
    std::string held_;
    // Records appended while a rewrite runs: the new file gets them too.
    std::string sinceSnapshot_;
    bool rewriting_ = false;
    std::uint64_t replacements_ = 0;
    // Until the job's last step: after a rewrite it still closes the replaced file and
    // flushes the folder, which may take a while, and a key must not wait for that.
    std::atomic<bool> threadBusy_{false};
    std::atomic<bool> cancel_{false};
    std::function<void()> writeEnded_;
    // Last, so that it ends before the members its jobs use.
    WriterThread writer_;
};

}  // namespace tallivo::session
