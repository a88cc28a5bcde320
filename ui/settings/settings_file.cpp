#include "ui/settings/settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

namespace tallivo::ui {
namespace {

// Where the contents go: the file itself, or the file a symbolic link points to.
QString WriteTarget(const QFileInfo& file) {
    return file.isSymLink() ? file.symLinkTarget() : file.absoluteFilePath();
}

// Writes the new contents to a fresh file beside `target` through QSettings, then moves it
// over `target` in one rename.  QSettings cannot write `target` itself here: its own sync
// would wait, without a bound, for the lock the caller already holds.
bool ReplaceUnderLock(const QString& targetPath, const QString& key, const QVariant& value) {
    // Looked at again: another writer may have made the file while the lock was awaited.
    const QFileInfo target(targetPath);
    if (target.exists() && !target.isFile()) {
        return false;
    }
    QTemporaryFile staged(target.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!staged.open()) {
        return false;
    }
    staged.close();
    {
        QSettings contents(staged.fileName(), QSettings::IniFormat);
        if (target.isFile()) {
            const QSettings current(target.absoluteFilePath(), QSettings::IniFormat);
            for (const QString& other : current.allKeys()) {
                contents.setValue(other, current.value(other));
            }
        }
        contents.setValue(key, value);
        contents.sync();
        if (contents.status() != QSettings::NoError) {
            return false;
        }
    }
    if (target.exists()) {
        staged.setPermissions(target.permissions());
    }
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(staged.fileName()).toStdString(),
                            QFile::encodeName(target.absoluteFilePath()).toStdString(), error);
    if (error) {
        return false;
    }
    staged.setAutoRemove(false);
    return true;
}

}  // namespace

QVariant ReadSetting(const QString& path, const QString& key, const QVariant& fallback) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return fallback;
    }
    return QSettings(path, QSettings::IniFormat).value(key, fallback);
}

bool WriteSetting(const QString& path, const QString& key, const QVariant& value,
                  std::chrono::milliseconds lockWait) {
    if (path.isEmpty()) {
        return false;
    }
    const QFileInfo file(path);
    const QFileInfo target(WriteTarget(file));
    if (target.exists() && (!target.isFile() || !target.isWritable())) {
        return false;
    }
    if (!QDir().mkpath(file.absolutePath()) || !QDir().mkpath(target.absolutePath())) {
        return false;
    }
    QLockFile lock(file.absoluteFilePath() + QStringLiteral(".lock"));
    if (!lock.tryLock(lockWait)) {
        return false;
    }
    return ReplaceUnderLock(target.absoluteFilePath(), key, value);
}

}  // namespace tallivo::ui
