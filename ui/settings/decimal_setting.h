#pragma once

#include <QString>
#include <chrono>
#include <cstdint>

namespace tallivo::ui {

// Where the decimal setting is kept: the user's settings file of organisation and
// application "Tallivo" ($XDG_CONFIG_HOME/Tallivo/Tallivo.conf, by default
// ~/.config/Tallivo/Tallivo.conf), section "Set", key "DP".
inline constexpr char kSettingsOwner[] = "Tallivo";
inline constexpr char kDecimalSettingKey[] = "Set/DP";

// How long storing the setting waits for another writer's lock on the file.  Past it the
// write is dropped and the close goes ahead; the setting waits for the next run's close.
inline constexpr std::chrono::milliseconds kSettingsLockWait{1000};

// The settings file's path, empty when the platform names no folder for it.
[[nodiscard]] QString DecimalSettingPath();

// The setting a stored text stands for: a whole number 0 to 4, or Float for anything else
// (a hand-edited or damaged value), so the window always starts in a setting it can show.
[[nodiscard]] std::int16_t DecimalsFromText(const QString& stored);

// The stored setting, Float when none is stored or the store cannot be read.
[[nodiscard]] std::int16_t LoadDecimalSetting();

// Stores `decimals` as its decimal text.  A store that cannot be written keeps its old
// value; the failure is not reported, because nothing may hold up closing the window.
void SaveDecimalSetting(std::int16_t decimals);

}  // namespace tallivo::ui
