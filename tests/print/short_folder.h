#pragma once

#include <functional>
#include <string>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tallivo::print::test {

// A folder in which writing a file fails part-way.
//   kFullDisk: a tmpfs of 8 KiB with 4 KiB taken, mounted on a temporary folder, so a write
//     fails as on a full disk (ENOSPC).  Mounting needs root (as in CI); where it is refused
//     the folder is not Usable(), and the test skips, or fails when TALLIVO_REQUIRE_ROOT=1.
//   kFileSizeLimit: while `Limited` runs, no file of the process may grow past 4 KiB
//     (RLIMIT_FSIZE); SIGXFSZ is ignored meanwhile, so the write fails with EFBIG instead of
//     ending the process.
class ShortFolder {
  public:
    enum class Kind { kFullDisk, kFileSizeLimit };

    explicit ShortFolder(Kind kind);
    ~ShortFolder();
    ShortFolder(const ShortFolder&) = delete;
    ShortFolder& operator=(const ShortFolder&) = delete;

    [[nodiscard]] QString Path() const { return folder_.path(); }
    // False when the full disk could not be made; Unusable() then says why.
    [[nodiscard]] bool Usable() const { return unusable_.empty(); }
    [[nodiscard]] const std::string& Unusable() const { return unusable_; }
    // Every entry of the folder, hidden ones included, by name.
    [[nodiscard]] QStringList Entries() const;
    // Runs `write` while writing in the folder fails part-way.
    void Limited(const std::function<void()>& write) const;

  private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    std::string unusable_;
};

}  // namespace tallivo::print::test
