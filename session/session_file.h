#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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

// Moves the file (or whatever else stands at `path`) to "<path>.bad", or "<path>.bad.N" with
// the smallest N from 2 that names nothing yet, so an earlier bad file is never replaced.
// The new path, or nullopt when it could not be moved.
[[nodiscard]] std::optional<std::string> MoveAside(const std::string& path);

// Deletes the stored session (a regular file or a link only) and any fresh file left
// unfinished beside it.  True when nothing is stored afterwards.
bool ForgetSession(const std::string& path);

// The open session file that key presses append their records to.
class SessionJournal {
  public:
    SessionJournal() = default;
    SessionJournal(const SessionJournal&) = delete;
    SessionJournal& operator=(const SessionJournal&) = delete;
    ~SessionJournal();

    // Replaces the file at `path` with `contents` so that it is either the old file or the new
    // one whole, also after a power cut: written to "<path>.new" (mode 0600), flushed to the
    // disk, renamed over `path`, the folder flushed.  Then keeps it open for appending.
    bool Replace(const std::string& path, std::string_view contents);
    // Opens the file at `path` for appending after its first `validLength` bytes; a torn
    // record beyond them is cut off first.
    bool Resume(const std::string& path, std::size_t validLength);
    // Appends `record` with one write, so a kill loses it whole or not at all.  A write that
    // fails or falls short is cut off again and false returned: the journal then needs
    // replacing (needsReplace()).
    bool Append(std::string_view record);
    // Flushes what was appended to the disk (fdatasync).
    bool Sync();
    void Close();

    [[nodiscard]] bool isOpen() const { return fd_ >= 0; }
    [[nodiscard]] bool needsReplace() const { return needsReplace_; }
    [[nodiscard]] bool unsynced() const { return unsynced_; }
    [[nodiscard]] std::size_t size() const { return size_; }

  private:
    int fd_ = -1;
    std::size_t size_ = 0;
    bool unsynced_ = false;
    bool needsReplace_ = false;
};

}  // namespace tallivo::session
