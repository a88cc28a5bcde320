/*
 * Wraps the raw POSIX calls so that callers get a plain true or false: WriteAll loops until no
 * bytes are left, and SyncFolder opens the folder that FolderOf names and flushes it.
 */
#include "session/file_writing.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tallivo::session {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        // A write may take a part: 4 of 10 bytes leave 6 for the next turn.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // Cutting "/a" at its slash would leave an empty name, so the root is given outright.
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

}  // namespace tallivo::session
