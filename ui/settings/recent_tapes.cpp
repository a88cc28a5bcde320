/*
 * Every call reads the stored list afresh, edits that copy and, if needed, writes it back whole,
 * so nothing is cached between calls.
 */
#include "ui/settings/recent_tapes.h"

#include "ui/settings/decimal_setting.h"
#include "ui/settings/settings_file.h"

namespace tallivo::ui {
namespace {

void StoreRecentTapes(const QStringList& paths) {
    // An unwritable store keeps its old list: the tape itself was saved or opened.
    WriteSetting(DecimalSettingPath(), QString::fromLatin1(kRecentTapesKey), paths,
                 kSettingsLockWait);
}

}  // namespace

QStringList LoadRecentTapes() {
    QStringList paths =
        ReadSetting(DecimalSettingPath(), QString::fromLatin1(kRecentTapesKey), QStringList())
            .toStringList();
    // Cleaning comes before the cut, so blanks and repeats take none of the eight places.
    paths.removeAll(QString());
    paths.removeDuplicates();
    return paths.mid(0, kMaxRecentTapes);
}

void AddRecentTape(const QString& path) {
    QStringList paths = LoadRecentTapes();
    paths.removeAll(path);
    // A ninth path pushes out the oldest; a known one just moves to the front.
    paths.prepend(path);
    StoreRecentTapes(paths.mid(0, kMaxRecentTapes));
}

void RemoveRecentTape(const QString& path) {
    QStringList paths = LoadRecentTapes();
    if (paths.removeAll(path) > 0) {
        StoreRecentTapes(paths);
    }
}

}  // namespace tallivo::ui
