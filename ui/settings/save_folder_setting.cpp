/*
 * Reads or writes one folder path in the settings file on each call, caching nothing; a write
 * waits for the lock at most kSettingsLockWait.
 */
#include "ui/settings/save_folder_setting.h"

#include "ui/settings/decimal_setting.h"
#include "ui/settings/settings_file.h"

namespace tallivo::ui {

QString LoadSaveFolder() {
    return ReadSetting(DecimalSettingPath(), QString::fromLatin1(kSaveFolderKey), QString())
        .toString();
}

void StoreSaveFolder(const QString& folder) {
    WriteSetting(DecimalSettingPath(), QString::fromLatin1(kSaveFolderKey), folder,
                 kSettingsLockWait);
}

}  // namespace tallivo::ui
