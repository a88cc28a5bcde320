#pragma once

#include <QString>

namespace tallivo::ui {

// The folder in which the tape was last saved, kept in the settings file beside the decimal
// setting (decimal_setting.h), section "Set", key "SaveFolder".  Read when the save dialog
// opens, never at start-up.
inline constexpr char kSaveFolderKey[] = "Set/SaveFolder";

// The stored folder, "" when none is stored or the store cannot be read.
[[nodiscard]] QString LoadSaveFolder();

// Stores `folder`.  A store that cannot be written keeps its old value, unreported: the tape
// was saved, and the next dialog opens in the documents folder at worst.
void StoreSaveFolder(const QString& folder);

}  // namespace tallivo::ui
