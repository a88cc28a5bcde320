/*
 * Keeps the newest-first list of tape paths by reading the whole list from the settings file,
 * changing it in memory and writing it back, with no copy held between calls.
 */
#include "ui/settings/recent_tapes.h"

#include "ui/settings/decimal_setting.h"
#include "ui/settings/settings_file.h"

namespace tallivo::ui {
namespace {

QStringList LoadRecentTapes(const QString& settingsPath) {
    QStringList paths =
        ReadSetting(settingsPath, QString::fromLatin1(kRecentTapesKey), QStringList())
            .toStringList();
    // Blanks and repeats go before the cut, so they use up none of the eight places; of equal
    // paths the first, newest one stays.
    paths.removeAll(QString());
    paths.removeDuplicates();
    return paths.mid(0, kMaxRecentTapes);
}

void StoreRecentTapes(const QString& settingsPath, const QStringList& paths) {
    // An unwritable store keeps its old list: the tape itself was saved or opened.
    WriteSetting(settingsPath, QString::fromLatin1(kRecentTapesKey), paths, kSettingsLockWait);
}

}  // namespace

QStringList LoadRecentTapes() {
    return LoadRecentTapes(DecimalSettingPath());
}

void AddRecentTape(const QString& path) {
    AddRecentTape(DecimalSettingPath(), path);
}

void AddRecentTape(const QString& settingsPath, const QString& path) {
    QStringList paths = LoadRecentTapes(settingsPath);
    // A path already listed moves to the front; a new one before eight others makes nine, and the
    // cut drops the oldest.
    paths.removeAll(path);
    paths.prepend(path);
    StoreRecentTapes(settingsPath, paths.mid(0, kMaxRecentTapes));
}

void RemoveRecentTape(const QString& path) {
    const QString settingsPath = DecimalSettingPath();
    QStringList paths = LoadRecentTapes(settingsPath);
    // An unlisted path causes no write, hence no wait for the file's lock.
    if (paths.removeAll(path) > 0) {
        StoreRecentTapes(settingsPath, paths);
    }
}

}  // namespace tallivo::ui
