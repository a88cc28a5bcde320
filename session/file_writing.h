#pragma once

#include <string>
#include <string_view>

// The POSIX steps of writing a file so that it survives a crash, shared by the kept session
// and the saved tape.
namespace tallivo::session {

// Writes all of `bytes`, again after an interrupted write; false on any error or a write that
// makes no progress.
[[nodiscard]] bool WriteAll(int fd, std::string_view bytes);
// The folder that holds `path`: "." for a bare name, "/" for a file at the root.
[[nodiscard]] std::string FolderOf(const std::string& path);
// Flushes the folder that holds `path`, so that a rename or a removal in it is on the disk.
bool SyncFolder(const std::string& path);

}  // namespace tallivo::session
