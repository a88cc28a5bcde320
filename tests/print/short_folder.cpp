/*
 * Makes writes fail part-way in one of two ways, by a tiny tmpfs or by a file size limit. The
 * tmpfs is mounted at construction and stays until destruction, while the limit holds just for the
 * length of one call. A refused mount leaves a reason, which that call then asserts on.
 */
#include "tests/print/short_folder.h"

#include <sys/mount.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace tallivo::print::test {
namespace {

constexpr rlim_t kFileSizeLimit = 4096;
constexpr qsizetype kTaken = 4096;

}  // namespace

ShortFolder::ShortFolder(Kind kind) {
    EXPECT_TRUE(folder_.isValid());
    if (kind != Kind::kFullDisk) {
        return;
    }
    const QByteArray where = QFile::encodeName(folder_.path());
    if (mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=8k,mode=0700") !=
        0) {
        unusable_ = std::string("no tmpfs could be mounted for the full disk (") +
                    std::strerror(errno) + "); mounting takes root";
        return;
    }
    mounted_ = true;
    QFile taken(QDir(folder_.path()).filePath(QStringLiteral("taken")));
    EXPECT_TRUE(taken.open(QIODevice::WriteOnly));
    EXPECT_EQ(taken.write(QByteArray(kTaken, 'x')), kTaken);
}

ShortFolder::~ShortFolder() {
    // Unmounted here, before the member folder_ is destroyed and removes the directory that served
    // as the mount point.
    if (mounted_) {
        umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
}

QStringList ShortFolder::Entries() const {
    return QDir(folder_.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
}

void ShortFolder::Limited(const std::function<void()>& write) const {
    ASSERT_TRUE(Usable()) << unusable_;
    if (mounted_) {
        write();
        return;
    }
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // Lowering the soft limit alone leaves the hard one in place, so the process may raise it
    // again without root.
    limited.rlim_cur = kFileSizeLimit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    write();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);
}

}  // namespace tallivo::print::test
