#pragma once

#include <QStringView>
#include <QtGlobal>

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
// changes in place: it stays shown, where it is, with the focus it had.  Some X11 window
// managers ignore the request.
void ApplyKeepOnTop(QWidget& window, bool onTop);

// Whether a program can ask the window system `platformName` (QGuiApplication::platformName())
// to keep its window on top.  Wayland has no such request: the compositor alone stacks windows.
[[nodiscard]] bool PlatformKeepsOnTop(QStringView platformName);

// The tooltip of the unavailable Keep on Top.
inline constexpr char kKeepOnTopUnavailableTip[] = QT_TRANSLATE_NOOP(
    "Menu", "Not available on Wayland: the desktop alone decides which window stays on top");

}  // namespace tallivo::ui
