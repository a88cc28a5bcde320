/*
 * Loads, locks, appends to and rewrites the stored session on disk. Loading hands the file to
 * LoadSession through a SessionSource, and the journal reads its own records back the same way
 * before it copies them. Replace or Resume opens the journal; Append then writes records under
 * mutex_, while StartSync, StartRewrite and StartReplace post slow work to the writer thread.
 * rewriting_ and threadBusy_ let one such job run at a time, sinceSnapshot_ carries records
 * appended meanwhile into the new file, and held_ keeps what the open file could not take. Install
 * ends a rewrite or replacement by swapping the descriptor under the lock.
 */
#include "session/session_file.h"
#include "session/file_writing.h"
#include "translations/source_text.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2 and RENAME_NOREPLACE
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tallivo::session {
namespace {

constexpr mode_t kUserOnly = 0600;

// The writer thread gives way to the window's thread and to the threads that help it paint: on
// a machine with two cores, a rewrite at the same priority made key presses wait for a core.
void YieldToTheWindow() {
    constexpr int kLowest = 19;
    // Linux keeps the nice value per thread; the window's own threads are not touched.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kLowest);
}

std::string Reason(int error) {
    return std::strerror(error);
}

// Opens `path` without blocking and keeps it only when it is a regular file.
int OpenRegular(const std::string& path, int flags, std::string* reason) {
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, and O_NOCTTY keeps a
    // terminal from becoming the process's own. Links are followed unless the caller adds
    // O_NOFOLLOW, as the callers that write or lock do. The mode counts only with O_CREAT.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, kUserOnly);
    if (fd < 0) {
        if (reason != nullptr) {
            *reason = Reason(errno);
        }
        return -1;
    }
    struct stat info {};
    // The type is asked of the descriptor, not the path, so the file judged is the very file the
    // caller goes on to use.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (reason != nullptr) {
            *reason = S_ISDIR(info.st_mode) ? TALLIVO_TEXT("SessionKeeper", "a folder")
                                            : TALLIVO_TEXT("SessionKeeper", "not a regular file");
        }
        ::close(fd);
        return -1;
    }
    return fd;
}

// Renames without replacing anything at `to`.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    // The kernel checks and renames in one step here, so nothing can appear at `to` in between.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // EINVAL and ENOSYS mean that the flag or the call is not supported; any other error is the
    // real answer, and errno is left for the caller to read.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system without the flag: look first, then rename.
    struct stat info {};
    // Anything but a clear "no such file" counts as taken, also when lstat itself fails. EEXIST
    // then makes MoveAside try its next name, just as the renameat2 path would.
    if (::lstat(to.c_str(), &info) == 0 || errno != ENOENT) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// A regular file read with pread; holes found with SEEK_DATA.
class FileSource final : public SessionSource {
  public:
    // Borrows `fd`: whoever opened it closes it, after the last read.
    FileSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    [[nodiscard]] std::uint64_t Size() const override { return size_; }
    [[nodiscard]] bool ReadAt(std::uint64_t offset, std::span<char> into) override {
        std::size_t done = 0;
        // pread may give fewer bytes than asked, so the loop goes on until `into` is full; a true
        // result means every byte was read.
        while (done < into.size()) {
            const ssize_t got = ::pread(fd_, into.data() + done, into.size() - done,
                                        static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                // Zero bytes means the file ended before the range did, for instance because it
                // was shortened after its size was taken. That sets no errno, so EIO stands in for
                // it.
                error_ = got < 0 ? errno : EIO;
                return false;
            }
            done += static_cast<std::size_t>(got);
        }
        return true;
    }
    [[nodiscard]] std::uint64_t NextData(std::uint64_t offset) const override {
        // SEEK_DATA moves the descriptor's file position, which does no harm to ReadAt because
        // pread takes its own offset.
        const off_t data = ::lseek(fd_, static_cast<off_t>(offset), SEEK_DATA);
        if (data >= 0) {
            return static_cast<std::uint64_t>(data);
        }
        // ENXIO says that only a hole is left before the end, so the next data is at the end. On
        // any other error, such as a file system without SEEK_DATA, `offset` itself is given and
        // no bytes are skipped.
        return errno == ENXIO ? size_ : offset;
    }
    [[nodiscard]] int Error() const { return error_; }

  private:
    int fd_;
    std::uint64_t size_;
    int error_ = 0;
};

// The journal's records: the first `fileLength` bytes of a file, then records held in memory.
// The file is read ahead a piece at a time, as its records are mostly an operation's few
// bytes.
class JournalSource final : public SessionSource {
  public:
    // `held` is only viewed, so its string must outlive the source. With a `fileLength` of 0 the
    // descriptor is never read and may be -1, as when the journal is all in memory.
    JournalSource(int fd, std::uint64_t fileLength, std::string_view held)
        : file_(fd, fileLength), held_(held) {}
    [[nodiscard]] std::uint64_t Size() const override { return file_.Size() + held_.size(); }
    [[nodiscard]] bool ReadAt(std::uint64_t offset, std::span<char> into) override {
        // The offset is compared first so that the subtraction cannot wrap below zero. Such a
        // refusal leaves Error() as it was.
        if (offset > Size() || Size() - offset < into.size()) {
            return false;
        }
        const std::uint64_t fileLength = file_.Size();
        std::size_t done = 0;
        // A range may span the seam. With 100 bytes of file and 50 held, a read of 30 at offset 90
        // takes 10 from the file, then heldAt is 90 + 10 - 100 = 0 and the other 20 come from the
        // start of held_.
        if (offset < fileLength) {
            done =
                static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), fileLength - offset));
            if (!ReadFile(offset, into.first(done))) {
                return false;
            }
            if (done == into.size()) {
                return true;
            }
        }
        const auto heldAt = static_cast<std::ptrdiff_t>(offset + done - fileLength);
        std::copy_n(held_.begin() + heldAt, into.size() - done,
                    into.begin() + static_cast<std::ptrdiff_t>(done));
        return true;
    }
    [[nodiscard]] std::uint64_t NextData(std::uint64_t offset) const override {
        // Records in memory have no holes, so past the file's part the offset is already data.
        return offset < file_.Size() ? file_.NextData(offset) : offset;
    }
    [[nodiscard]] int Error() const { return file_.Error(); }

  private:
    static constexpr std::size_t kAhead = std::size_t{256} << 10U;

    bool ReadFile(std::uint64_t offset, std::span<char> into) {
        // A range larger than the buffer goes straight to its destination, without an extra copy.
        if (into.size() > kAhead) {
            return file_.ReadAt(offset, into);
        }
        // Refills from `offset` unless the whole range is already buffered. ReadAt has cut the
        // range to the file's part, so the refill, at most 256 KiB and never past that part, still
        // covers all of it.
        if (offset < aheadAt_ || offset + into.size() > aheadAt_ + ahead_.size()) {
            ahead_.resize(
                static_cast<std::size_t>(std::min<std::uint64_t>(kAhead, file_.Size() - offset)));
            aheadAt_ = offset;
            if (!file_.ReadAt(offset, ahead_)) {
                // After a failed read the buffer's bytes mean nothing; emptying it makes the next
                // call read again instead of copying from it.
                ahead_.clear();
                return false;
            }
        }
        std::copy_n(ahead_.begin() + static_cast<std::ptrdiff_t>(offset - aheadAt_), into.size(),
                    into.begin());
        return true;
    }

    FileSource file_;
    std::string_view held_;
    // The file's bytes from offset aheadAt_ on; empty when nothing has been read ahead.
    std::string ahead_;
    std::uint64_t aheadAt_ = 0;
};

// Counts the lines, for a reading that only checks the records.
class LineCounter final : public TapeSink {
  public:
    void ClearTape() override { count_ = 0; }
    void AppendLine(std::string_view /*line*/) override { ++count_; }
    [[nodiscard]] std::size_t LineCount() const override { return count_; }

  private:
    std::size_t count_ = 0;
};

// Reads the session at `path`, its lines into `tape` when given.
StoredSession LoadStored(const std::string& path, TapeSink* tape) {
    StoredSession stored;
    struct stat info {};
    // lstat does not follow a link, so a link that points nowhere is not taken for a missing
    // session: it goes on to the open and is reported as unreadable.
    if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT) {
        return stored;
    }
    stored.kind = StoredSession::Kind::kUnreadable;
    const int fd = OpenRegular(path, O_RDONLY, &stored.reason);
    if (fd < 0) {
        return stored;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        stored.reason = Reason(errno);
        ::close(fd);
        return stored;
    }
    // The size is fixed here, so bytes added to the file later are not read. No records are held
    // in memory, but the source's reading ahead serves here as well.
    JournalSource source(fd, static_cast<std::uint64_t>(opened.st_size), {});
    stored.loaded = tape != nullptr ? LoadSession(source, *tape) : LoadSession(source);
    ::close(fd);
    if (stored.loaded.fault == SessionFault::kUnreadable) {
        stored.reason = Reason(source.Error());
        return stored;
    }
    // kLoaded says only that the bytes could be read. Other faults found in them stay in
    // loaded.fault for the caller to judge.
    stored.kind = StoredSession::Kind::kLoaded;
    return stored;
}

}  // namespace

StoredSession LoadSessionFile(const std::string& path) {
    return LoadStored(path, nullptr);
}

StoredSession LoadSessionFile(const std::string& path, TapeSink& tape) {
    return LoadStored(path, &tape);
}

FileContents ReadSessionFile(const std::string& path) {
    FileContents contents;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT) {
        return contents;
    }
    contents.kind = FileContents::Kind::kUnreadable;
    const int fd = OpenRegular(path, O_RDONLY, &contents.reason);
    if (fd < 0) {
        return contents;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && opened.st_size > 0) {
        // The size is only a hint that saves regrowing the string; the loop below reads until the
        // file ends, whatever its length is by then.
        contents.bytes.reserve(static_cast<std::size_t>(opened.st_size));
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            contents.reason = Reason(errno);
            ::close(fd);
            // Half a file is not handed out along with the kUnreadable result.
            contents.bytes.clear();
            return contents;
        }
        if (got == 0) {
            break;
        }
        contents.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    contents.kind = FileContents::Kind::kRead;
    return contents;
}

std::optional<std::string> MoveAside(const std::string& path) {
    // Tries "<path>.bad", then "<path>.bad.2" up to "<path>.bad.999". Only a name already in use
    // leads to the next one; any other error would meet each name alike, so the search stops.
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".bad";
        if (n > 1) {
            aside += '.';
            aside += std::to_string(n);
        }
        if (RenameNoReplace(path, aside)) {
            SyncFolder(path);
            return aside;
        }
        if (errno != EEXIST && errno != ENOTEMPTY) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool ForgetSession(const std::string& path) {
    ::unlink((path + ".new").c_str());
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return errno == ENOENT;
    }
    // A folder is refused. unlink removes a link itself, not the file it points to.
    if (S_ISDIR(info.st_mode) || ::unlink(path.c_str()) != 0) {
        return false;
    }
    SyncFolder(path);
    return true;
}

SessionLock::~SessionLock() {
    Release();
}

SessionLock::State SessionLock::Take(const std::string& path) {
    // A lock already held answers at once and `path` is not looked at; to lock another session,
    // call Release first.
    if (fd_ >= 0) {
        return State::kTaken;
    }
    const std::string lockPath = path + ".lock";
    int fd = OpenRegular(lockPath, O_RDWR | O_CREAT | O_NOFOLLOW, nullptr);
    if (fd < 0) {
        // A lock file left in a folder that has become read-only still locks.
        error_ = errno;
        fd = OpenRegular(lockPath, O_RDONLY | O_NOFOLLOW, nullptr);
    }
    if (fd < 0) {
        return State::kFailed;
    }
    int locked = 0;
    do {
        // LOCK_NB makes a held lock answer EWOULDBLOCK at once instead of waiting for its holder.
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        error_ = errno;
        ::close(fd);
        // error_ took errno before the close, which may change it.
        return error_ == EWOULDBLOCK ? State::kHeldElsewhere : State::kFailed;
    }
    fd_ = fd;
    error_ = 0;
    return State::kTaken;
}

void SessionLock::Release() {
    // Closing the descriptor drops the flock. The lock file stays in the folder: were it deleted,
    // one process could lock the old file while another locks a new one of the same name.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool SessionLock::HeldElsewhere(const std::string& path) {
    // The probe does take the lock when it is free, and its destructor gives it back on return. An
    // flock belongs to the open file, so a SessionLock held in this same process counts as held
    // elsewhere too.
    SessionLock probe;
    return probe.Take(path) == State::kHeldElsewhere;
}

SessionJournal::SessionJournal(std::function<void()> threadStart)
    : writer_([start = std::move(threadStart)] {
          YieldToTheWindow();
          if (start) {
              start();
          }
      }) {}

SessionJournal::~SessionJournal() {
    Close();
}

// The caller holds mutex_. What was appended is flushed before the descriptor goes, since nothing
// could flush it through fd_ afterwards.
void SessionJournal::CloseFile() {
    if (fd_ >= 0) {
        if (unsynced_) {
            ::fdatasync(fd_);
        }
        ::close(fd_);
        fd_ = -1;
    }
    unsynced_ = false;
}

// Jobs call this without mutex_ and after threadBusy_ is cleared, so the callback may ask
// Rewriting() and gets false.
void SessionJournal::Ended() {
    if (writeEnded_) {
        writeEnded_();
    }
}

void SessionJournal::Close() {
    // Install looks at cancel_ between its pieces and gives up early. The wait comes before the
    // lock is taken, because a job needs mutex_ to finish. Afterwards no job is running, and held
    // records are dropped with the rest of the state; path_ and the count of replacements stay.
    cancel_ = true;
    writer_.WaitUntilIdle();
    cancel_ = false;
    const std::lock_guard lock(mutex_);
    CloseFile();
    size_ = 0;
    needsRewrite_ = false;
    error_ = 0;
    held_.clear();
    sinceSnapshot_.clear();
}

void SessionJournal::Fail(int error) {
    needsRewrite_ = true;
    // An unknown cause becomes EIO, so that Error() is not 0 while something is unstored. The
    // caller holds mutex_.
    error_ = error != 0 ? error : EIO;
}

bool SessionJournal::Replace(const std::string& path, std::string_view contents) {
    Close();
    const std::lock_guard lock(mutex_);
    path_ = path;
    const std::string fresh = path + ".new";
    ::unlink(fresh.c_str());
    const int fd = OpenRegular(fresh, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, nullptr);
    // The order keeps the promise of old or new whole: the bytes are flushed before the rename
    // makes them visible under `path`. O_APPEND is set last, so that later writes go to the file's
    // end; setting the flags this way also drops O_NONBLOCK.
    const bool written = fd >= 0 && ::fchmod(fd, kUserOnly) == 0 && WriteAll(fd, contents) &&
                         ::fsync(fd) == 0 && ::rename(fresh.c_str(), path.c_str()) == 0 &&
                         ::fcntl(fd, F_SETFL, O_APPEND) == 0;
    if (!written) {
        const int error = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(fresh.c_str());
        // Close has set size_ to 0, so held_ now stands for the whole file and a later rewrite can
        // build it from memory alone.
        held_.assign(contents);
        Fail(error);
        return false;
    }
    SyncFolder(path);
    // The descriptor now names the file at `path`; appends go on from its end.
    fd_ = fd;
    size_ = contents.size();
    ++replacements_;
    return true;
}

bool SessionJournal::Resume(const std::string& path, std::size_t validLength) {
    Close();
    const std::lock_guard lock(mutex_);
    path_ = path;
    // Set before the open, so that after a failure the journal still stands for these bytes and
    // StartRewrite knows how much of the file to copy.
    size_ = validLength;
    const int fd = OpenRegular(path, O_WRONLY | O_APPEND | O_NOFOLLOW, nullptr);
    if (fd < 0) {
        Fail(errno);
        return false;
    }
    struct stat info {};
    // A file of 1000 bytes with a valid length of 960 is cut to 960 here, or the next record would
    // follow the torn one. The cut is flushed at once; a file of the right length is left alone.
    if (::fstat(fd, &info) != 0 ||
        (static_cast<std::size_t>(info.st_size) != validLength &&
         (::ftruncate(fd, static_cast<off_t>(validLength)) != 0 || ::fdatasync(fd) != 0))) {
        Fail(errno);
        ::close(fd);
        return false;
    }
    ::fchmod(fd, kUserOnly);
    fd_ = fd;
    return true;
}

bool SessionJournal::Append(std::string_view record) {
    const std::lock_guard lock(mutex_);
    if (path_.empty()) {
        return false;
    }
    if (rewriting_) {
        // Done before the old file is tried, so the new file gets the record whether or not that
        // write works. A flush sets rewriting_ too; what gathers here during one is cleared when
        // the next rewrite starts.
        sinceSnapshot_.append(record);
    }
    // After a failed append the records that follow would miss its change: they are held.
    if (fd_ < 0 || needsRewrite_) {
        held_.append(record);
        return false;
    }
    ssize_t written = 0;
    do {
        written = ::write(fd_, record.data(), record.size());
    } while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(record.size())) {
        // size_ grows only by whole records, so it is also the length to cut back to. With size_
        // at 500, a record of 40 bytes of which 15 were written is cut back to 500 and held.
        size_ += record.size();
        unsynced_ = true;
        return true;
    }
    // A short write sets no errno; a full disk is its usual cause.
    Fail(written < 0 ? errno : ENOSPC);
    // A part written would sit in front of the next record: cut it off.
    if (written > 0 && ::ftruncate(fd_, static_cast<off_t>(size_)) != 0) {
        // The torn bytes could not be removed, so nothing more may be appended behind them. size_
        // still ends before them, and a rewrite copies only that far.
        CloseFile();
    }
    held_.append(record);
    return false;
}

bool SessionJournal::Sync() {
    const std::lock_guard lock(mutex_);
    if (fd_ < 0 || !unsynced_) {
        // With nothing to flush, the answer is whether the journal is open and stores all it was
        // given.
        return fd_ >= 0 && !needsRewrite_;
    }
    if (::fdatasync(fd_) != 0) {
        Fail(errno);
        return false;
    }
    unsynced_ = false;
    return true;
}

bool SessionJournal::StartSync() {
    int copy = -1;
    {
        const std::lock_guard lock(mutex_);
        if (rewriting_ || threadBusy_ || fd_ < 0 || !unsynced_ || needsRewrite_) {
            return false;
        }
        // The job flushes through its own descriptor, which stays valid should a failed Append
        // close fd_ meanwhile.
        copy = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
        if (copy < 0) {
            return false;
        }
        // Cleared before the flush runs, so a record appended during it sets the flag again and
        // gets a flush of its own.
        unsynced_ = false;
        rewriting_ = true;
        threadBusy_ = true;
    }
    writer_.Post([this, copy] {
        SyncCopy(copy);
        Ended();
    });
    return true;
}

void SessionJournal::SyncCopy(int fd) {
    const bool synced = ::fdatasync(fd) == 0;
    const int error = errno;
    ::close(fd);
    const std::lock_guard lock(mutex_);
    rewriting_ = false;
    threadBusy_ = false;
    if (!synced) {
        Fail(error);
    }
}

bool SessionJournal::StartRewrite() {
    Snapshot from;
    {
        const std::lock_guard lock(mutex_);
        if (rewriting_ || threadBusy_ || path_.empty()) {
            return false;
        }
        // Path, length and held records are copied under one lock, so they describe a single
        // moment. With 500 bytes in the file and 40 held, the snapshot is 540 bytes; a record of
        // 30 appended later lies beyond it and comes from sinceSnapshot_, for a new file of 570.
        from.path = path_;
        from.fileLength = size_;
        from.held = held_;
        sinceSnapshot_.clear();
        rewriting_ = true;
        threadBusy_ = true;
    }
    writer_.Post([this, from = std::move(from)]() mutable {
        Rewrite(std::move(from));
        Ended();
    });
    return true;
}

void SessionJournal::Rewrite(Snapshot from) {
    WriteAfresh(std::move(from));
    // Last, once the fresh file's image is freed too.
    threadBusy_ = false;
}

// Taken by value: the snapshot, as big as the tape, is freed as soon as the file is written.
void SessionJournal::WriteAfresh(Snapshot from) {  // NOLINT(performance-unnecessary-value-param)
    // What the journal holds, checked a record at a time and then copied as it is: the
    // records are the operations since the base state, and none of them can be left out.
    const int stored = from.fileLength > 0 ? OpenRegular(from.path, O_RDONLY, nullptr) : -1;
    bool read = from.fileLength == 0 || stored >= 0;
    std::string fresh;
    if (read) {
        JournalSource source(stored, from.fileLength, from.held);
        LineCounter lines;
        const LoadedSession loaded = LoadSession(source, lines);
        // A snapshot ends at a whole record, so a torn tail here means that the file is not what
        // the journal wrote, and it is not copied.
        read = loaded.fault == SessionFault::kNone && !loaded.tornTail;
        if (read) {
            fresh.resize(loaded.validLength);
            read = source.ReadAt(0, std::span(fresh.data(), fresh.size()));
        }
    }
    if (stored >= 0) {
        ::close(stored);
    }
    // Called after a failed read too, as Install is what clears rewriting_ and settles the
    // journal's state.
    Install(from.path, fresh, read ? 0 : EIO);
}

bool SessionJournal::StartReplace(std::function<std::string()> contents) {
    std::string path;
    {
        const std::lock_guard lock(mutex_);
        // Stricter than StartRewrite: the new contents do not include held records, and Install
        // clears held_, so a journal that still holds some is refused.
        if (rewriting_ || threadBusy_ || path_.empty() || fd_ < 0 || needsRewrite_) {
            return false;
        }
        path = path_;
        sinceSnapshot_.clear();
        rewriting_ = true;
        threadBusy_ = true;
    }
    writer_.Post([this, path = std::move(path), contents = std::move(contents)] {
        // contents() runs without mutex_, so appends go on meanwhile. It must give the state as of
        // the StartReplace call, because records appended after that call are written behind it
        // and would otherwise count twice.
        Install(path, contents(), 0);
        threadBusy_ = false;
        Ended();
    });
    return true;
}

void SessionJournal::Install(const std::string& path, std::string_view fresh, int error) {
    const std::string freshPath = path + ".new";
    int fd = -1;
    if (error == 0) {
        ::unlink(freshPath.c_str());
        fd = OpenRegular(freshPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, nullptr);
        // Written in pieces, so that a close of the window need not wait for all of it.
        std::string_view rest = fresh;
        bool written = fd >= 0 && ::fchmod(fd, kUserOnly) == 0;
        // Pieces are 1 MiB each, so contents of 2.5 MiB take three rounds with a look at cancel_
        // before each one.
        while (written && !rest.empty() && !cancel_) {
            const std::size_t piece = std::min<std::size_t>(rest.size(), 1 << 20);
            written = WriteAll(fd, rest.substr(0, piece));
            rest.remove_prefix(piece);
        }
        if (!written || ::fsync(fd) != 0) {
            error = errno != 0 ? errno : EIO;
        }
    }
    std::unique_lock lock(mutex_);
    rewriting_ = false;
    // The lock is held from here until fd_ is swapped, so no record can be appended between
    // writing sinceSnapshot_ and the rename and be left in the old file only. The large part is
    // already on the disk, which keeps this wait short.
    const bool ready = error == 0 && !cancel_ && WriteAll(fd, sinceSnapshot_) &&
                       ::rename(freshPath.c_str(), path.c_str()) == 0 &&
                       ::fcntl(fd, F_SETFL, O_APPEND) == 0;
    if (!ready) {
        error = error != 0 ? error : (errno != 0 ? errno : EIO);
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(freshPath.c_str());
        // A journal that was storing everything goes on with its old file, so a failed rewrite is
        // no error for it. One that needed the rewrite keeps needsRewrite_ and held_, and can try
        // again.
        if (needsRewrite_ && !cancel_) {
            error_ = error;
        }
        sinceSnapshot_.clear();
        return;
    }
    // The replaced file is closed once the lock is let go: the system frees its blocks on that
    // close, which takes long for a large file, and key presses wait for the lock.
    const int replaced = fd_;
    fd_ = fd;
    size_ = fresh.size() + sinceSnapshot_.size();
    // The records since the snapshot are in the new file but not yet on the disk.
    unsynced_ = !sinceSnapshot_.empty();
    needsRewrite_ = false;
    error_ = 0;
    // The held records of the snapshot are in `fresh`, and those held since came in through
    // sinceSnapshot_, so the new file has them all.
    held_.clear();
    sinceSnapshot_.clear();
    ++replacements_;
    lock.unlock();
    if (replaced >= 0) {
        ::close(replaced);
    }
    SyncFolder(path);
}

std::uint64_t SessionJournal::Replacements() const {
    const std::lock_guard lock(mutex_);
    return replacements_;
}

bool SessionJournal::Rewriting() const {
    const std::lock_guard lock(mutex_);
    // threadBusy_ stays true after Install has cleared rewriting_, while the old file is closed
    // and the folder flushed.
    return rewriting_ || threadBusy_;
}

bool SessionJournal::IsOpen() const {
    const std::lock_guard lock(mutex_);
    return fd_ >= 0;
}

bool SessionJournal::NeedsRewrite() const {
    const std::lock_guard lock(mutex_);
    return needsRewrite_;
}

int SessionJournal::Error() const {
    const std::lock_guard lock(mutex_);
    return error_;
}

bool SessionJournal::Unsynced() const {
    const std::lock_guard lock(mutex_);
    return unsynced_;
}

std::size_t SessionJournal::Size() const {
    const std::lock_guard lock(mutex_);
    // Counts only whole records in the file; those in held_ are not included.
    return size_;
}

}  // namespace tallivo::session
