#include "session/session_file.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2 and RENAME_NOREPLACE
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tallivo::session {
namespace {

constexpr mode_t kUserOnly = 0600;

std::string Reason(int error) {
    return std::strerror(error);
}

// Opens `path` without blocking and keeps it only when it is a regular file.
int OpenRegular(const std::string& path, int flags, std::string* reason) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, kUserOnly);
    if (fd < 0) {
        if (reason != nullptr) {
            *reason = Reason(errno);
        }
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (reason != nullptr) {
            *reason = S_ISDIR(info.st_mode) ? "a folder" : "not a regular file";
        }
        ::close(fd);
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool SyncFolder(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Renames without replacing anything at `to`.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system without the flag: look first, then rename.
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0 || errno != ENOENT) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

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
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".bad";
        if (n > 1) {
            aside += "." + std::to_string(n);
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
    if (S_ISDIR(info.st_mode) || ::unlink(path.c_str()) != 0) {
        return false;
    }
    SyncFolder(path);
    return true;
}

SessionJournal::~SessionJournal() {
    Close();
}

bool SessionJournal::Replace(const std::string& path, std::string_view contents) {
    Close();
    const std::string fresh = path + ".new";
    ::unlink(fresh.c_str());
    const int fd = OpenRegular(fresh, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, nullptr);
    if (fd < 0) {
        needsReplace_ = true;
        return false;
    }
    const bool written = ::fchmod(fd, kUserOnly) == 0 && WriteAll(fd, contents) && ::fsync(fd) == 0;
    if (!written || ::rename(fresh.c_str(), path.c_str()) != 0) {
        ::close(fd);
        ::unlink(fresh.c_str());
        needsReplace_ = true;
        return false;
    }
    SyncFolder(path);
    // The descriptor now names the file at `path`; appends go on from its end.
    if (::fcntl(fd, F_SETFL, O_APPEND) != 0) {
        ::close(fd);
        needsReplace_ = true;
        return false;
    }
    fd_ = fd;
    size_ = contents.size();
    unsynced_ = false;
    needsReplace_ = false;
    return true;
}

bool SessionJournal::Resume(const std::string& path, std::size_t validLength) {
    Close();
    const int fd = OpenRegular(path, O_WRONLY | O_APPEND | O_NOFOLLOW, nullptr);
    if (fd < 0) {
        needsReplace_ = true;
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 ||
        (static_cast<std::size_t>(info.st_size) != validLength &&
         (::ftruncate(fd, static_cast<off_t>(validLength)) != 0 || ::fdatasync(fd) != 0))) {
        ::close(fd);
        needsReplace_ = true;
        return false;
    }
    ::fchmod(fd, kUserOnly);
    fd_ = fd;
    size_ = validLength;
    unsynced_ = false;
    needsReplace_ = false;
    return true;
}

bool SessionJournal::Append(std::string_view record) {
    // After a failed append the records that follow would miss its change.
    if (fd_ < 0 || needsReplace_) {
        return false;
    }
    ssize_t written = 0;
    do {
        written = ::write(fd_, record.data(), record.size());
    } while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(record.size())) {
        size_ += record.size();
        unsynced_ = true;
        return true;
    }
    // A part written would sit in front of the next record: cut it off, and have the file
    // written afresh.
    if (written > 0 && ::ftruncate(fd_, static_cast<off_t>(size_)) != 0) {
        Close();
    }
    needsReplace_ = true;
    return false;
}

bool SessionJournal::Sync() {
    if (fd_ < 0 || !unsynced_) {
        return fd_ >= 0;
    }
    if (::fdatasync(fd_) != 0) {
        return false;
    }
    unsynced_ = false;
    return true;
}

void SessionJournal::Close() {
    if (fd_ >= 0) {
        Sync();
        ::close(fd_);
        fd_ = -1;
    }
    size_ = 0;
    unsynced_ = false;
}

}  // namespace tallivo::session
