/*
 * Keeps the user's decimal setting as text in QSettings, and falls back to kFloat when the stored
 * text is missing or unusable.
 */
#include "ui/decimal_setting.h"

#include <QSettings>

#include "engine/registers.h"

namespace tallivo::ui {
namespace {

QSettings UserSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, kSettingsOwner, kSettingsOwner);
}

}  // namespace

// The range is checked on the int, before the cast: a stored "65538" gives kFloat, where a cast to
// 16 bits first would make it 2.
std::int16_t DecimalsFromText(const QString& stored) {
    bool isNumber = false;
    const int value = stored.toInt(&isNumber);
    if (!isNumber || value < kFixedMin || value > kFloat) {
        return kFloat;
    }
    return static_cast<std::int16_t>(value);
}

std::int16_t LoadDecimalSetting() {
    const QString floatText = QString::number(kFloat);
    return DecimalsFromText(UserSettings().value(kDecimalSettingKey, floatText).toString());
}

void SaveDecimalSetting(std::int16_t decimals) {
    QSettings settings = UserSettings();
    settings.setValue(kDecimalSettingKey, QString::number(decimals));
    settings.sync();
}

}  // namespace tallivo::ui
