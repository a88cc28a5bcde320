#pragma once

class QWidget;

namespace tallivo::ui {

// Keep on Top, kept in the settings file beside the decimal setting (decimal_setting.h),
// section "Set", key "OnTop": "1" for on, anything else or nothing for off.  The key is
// written only when the user changes the choice, so a user who never does finds the file
// as before.
inline constexpr char kKeepOnTopKey[] = "Set/OnTop";

[[nodiscard]] bool LoadKeepOnTop();
// Stores the choice at once.  A store that cannot be written keeps its old value, unreported.
void SaveKeepOnTop(bool onTop);

// Asks the window system to keep `window` above other windows, or no longer.  A shown window
// changes in place: it stays shown, where it is, with the focus it had.  Some desktops
// ignore the request (several Wayland compositors do).
void ApplyKeepOnTop(QWidget& window, bool onTop);

}  // namespace tallivo::ui
