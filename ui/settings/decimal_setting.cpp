/*
 * Reads and writes the number of decimals as text in the user's settings file. Loading passes
 * through DecimalsFromText, so a missing or unusable value becomes Float.
 */
#include "ui/settings/decimal_setting.h"

#include <QStandardPaths>

#include "engine/registers.h"
#include "ui/settings/settings_file.h"

namespace tallivo::ui {

QString DecimalSettingPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty()) {
        return {};
    }
    const QString owner = QString::fromLatin1(kSettingsOwner);
    // Both strings go into one arg() call, so a "%2" inside the folder's name is not taken for a
    // placeholder.
    return QStringLiteral("%1/%2/%2.conf").arg(folder, owner);
}

std::int16_t DecimalsFromText(const QString& stored) {
    bool isNumber = false;
    const int value = stored.toInt(&isNumber);
    // Float is itself the top of the accepted range, so a stored Float passes; "abc" or a negative
    // number falls back to it.
    if (!isNumber || value < engine::kFixedMin || value > engine::kFloat) {
        return engine::kFloat;
    }
    return static_cast<std::int16_t>(value);
}

std::int16_t LoadDecimalSetting() {
    const QString floatText = QString::number(engine::kFloat);
    return DecimalsFromText(
        ReadSetting(DecimalSettingPath(), QString::fromLatin1(kDecimalSettingKey), floatText)
            .toString());
}

void SaveDecimalSetting(std::int16_t decimals) {
    WriteSetting(DecimalSettingPath(), QString::fromLatin1(kDecimalSettingKey),
                 QString::number(decimals), kSettingsLockWait);
}

}  // namespace tallivo::ui
