#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tallivo::document {

// The largest saved tape read: 128 MiB.  A tape of a million typed lines takes about a
// quarter of that even with every digit keyed; anything larger is refused before a byte of it
// is read.
inline constexpr std::size_t kMaxDocumentBytes = std::size_t{128} << 20U;

enum class FileFault {
    kNotFound,         // no such file, or a folder on the way is gone
    kNoPermission,     // not allowed to read, or to write in the folder
    kReadOnly,         // on a read-only file system
    kDiskFull,         // no space left, or the quota is used up
    kNotARegularFile,  // a folder, a FIFO, a device
    kTooLarge,         // over kMaxDocumentBytes
    kOther,            // any other failure; the errno says which
};

struct FileError {
    FileFault fault = FileFault::kOther;
    int error = 0;  // the errno, 0 where there is none

    friend bool operator==(const FileError&, const FileError&) = default;
};

// A short English text for `fault`, for the window to translate.
[[nodiscard]] std::string_view FileFaultText(FileFault fault);

// The bytes of the file at `path`.  Never blocks and never reads more than it may keep: only
// a regular file is read, and one larger than kMaxDocumentBytes not at all.
[[nodiscard]] std::variant<std::string, FileError> ReadDocumentFile(const std::string& path);

// Replaces the file at `path` with `bytes`, so that it is the old file or the new one whole,
// also after a power cut: a fresh file beside it is written, flushed to the disk and renamed
// over it, and the folder flushed.  On failure the fresh file is removed and the old one
// stands untouched.
[[nodiscard]] std::optional<FileError> WriteDocumentFile(const std::string& path,
                                                         std::string_view bytes);

}  // namespace tallivo::document
