#include "document/document_file.h"
#include "session/file_writing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <random>
#include <utility>

namespace tallivo::document {
namespace {

FileError ErrorOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return {FileFault::kNotFound, error};
        case EACCES:
        case EPERM:
            return {FileFault::kNoPermission, error};
        case EROFS:
            return {FileFault::kReadOnly, error};
        case ENOSPC:
        case EDQUOT:
            return {FileFault::kDiskFull, error};
        default:
            return {FileFault::kOther, error};
    }
}

// Closes a descriptor when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    [[nodiscard]] int Get() const { return fd_; }
    // Closes it now, as a write's last error may only show there.
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

  private:
    int fd_;
};

// A name beside `path` that no one else picks: random, and created with O_EXCL.
std::string FreshName(const std::string& path) {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::string name = path + ".tmp-";
    for (int i = 0; i < 10; ++i) {
        name += kLetters[device() % kLetters.size()];
    }
    return name;
}

}  // namespace

std::string_view FileFaultText(FileFault fault) {
    static constexpr std::array<std::pair<FileFault, std::string_view>, 7> kTexts = {{
        {FileFault::kNotFound, "The file or its folder does not exist."},
        {FileFault::kNoPermission, "Permission denied."},
        {FileFault::kReadOnly, "The disk is read-only."},
        {FileFault::kDiskFull, "The disk is full."},
        {FileFault::kNotARegularFile, "It is not a file."},
        {FileFault::kTooLarge, "The file is too large to be a saved tape."},
        {FileFault::kOther, "The file could not be read or written."},
    }};
    for (const auto& [known, text] : kTexts) {
        if (known == fault) {
            return text;
        }
    }
    return {};
}

std::variant<std::string, FileError> ReadDocumentFile(const std::string& path) {
    // Non-blocking, so that a FIFO with no writer opens at once and is then refused.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) {
        return ErrorOf(errno);
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        return ErrorOf(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return FileError{FileFault::kNotARegularFile, 0};
    }
    if (static_cast<std::uintmax_t>(status.st_size) > kMaxDocumentBytes) {
        return FileError{FileFault::kTooLarge, 0};
    }
    // The file may grow while it is read: no more than the limit and one byte is asked for.
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() > kMaxDocumentBytes) {
                return FileError{FileFault::kTooLarge, 0};
            }
            bytes.resize(std::min(bytes.size() * 2, kMaxDocumentBytes + 1));
        }
        const ssize_t read = ::read(file.Get(), bytes.data() + got, bytes.size() - got);
        if (read < 0) {
            if (errno == EINTR) {
                continue;
            }
            return ErrorOf(errno);
        }
        if (read == 0) {
            break;
        }
        got += static_cast<std::size_t>(read);
    }
    bytes.resize(got);
    return bytes;
}

std::optional<FileError> WriteDocumentFile(const std::string& path, std::string_view bytes) {
    std::string fresh;
    int fd = -1;
    // Another file of the same random name is all but impossible; a few tries make it so.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        fresh = FreshName(path);
        fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) {
            return ErrorOf(errno);
        }
    }
    if (fd < 0) {
        return ErrorOf(EEXIST);
    }
    Descriptor file(fd);
    if (!session::WriteAll(file.Get(), bytes) || ::fsync(file.Get()) != 0 || !file.Close() ||
        ::rename(fresh.c_str(), path.c_str()) != 0) {
        const FileError error = ErrorOf(errno);
        ::unlink(fresh.c_str());
        return error;
    }
    // The rename is on the disk once the folder is.  The new file stands whole either way, so
    // a folder that cannot be flushed is no failure to report.
    session::SyncFolder(path);
    return std::nullopt;
}

}  // namespace tallivo::document
