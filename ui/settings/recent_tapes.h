#pragma once

#include <QString>
#include <QStringList>

namespace tallivo::ui {

// The tapes last saved or opened, newest first, kept in the settings file beside the decimal
// setting (decimal_setting.h), section "Set", key "RecentTapes".
inline constexpr char kRecentTapesKey[] = "Set/RecentTapes";
inline constexpr int kMaxRecentTapes = 8;

// The stored list, at most kMaxRecentTapes paths; empty when none is stored.
[[nodiscard]] QStringList LoadRecentTapes();

// `path` first, then the stored paths but `path`, cut to kMaxRecentTapes.
void AddRecentTape(const QString& path);
// The same in the settings file at `settingsPath` (DecimalSettingPath() taken on the GUI thread),
// so that a thread other than the GUI's may write the list.
void AddRecentTape(const QString& settingsPath, const QString& path);
// The stored list without `path`.
void RemoveRecentTape(const QString& path);

}  // namespace tallivo::ui
