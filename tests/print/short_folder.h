#pragma once

#include <functional>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tallivo::test {

// A folder in which writing a file fails part-way.
//   kFullDisk: a tmpfs of 8 KiB with 4 KiB taken, mounted on a temporary folder.  Mounting
//     needs root (as in CI); where it is refused, the file size limit below stands in for
//     the full disk, and the test says so on its output.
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

    [[nodiscard]] QString path() const { return folder_.path(); }
    // True when the folder is a real full disk, not the stand-in.
    [[nodiscard]] bool fullDisk() const { return mounted_; }
    // Every entry of the folder, hidden ones included, by name.
    [[nodiscard]] QStringList Entries() const;
    // Runs `write` while writing in the folder fails part-way.
    void Limited(const std::function<void()>& write) const;

  private:
    QTemporaryDir folder_;
    bool mounted_ = false;
};

}  // namespace tallivo::test
