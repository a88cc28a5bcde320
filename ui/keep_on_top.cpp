/*
 * Keeps the choice to stay above other windows as "1" or "0" in the decimal setting's file, and
 * applies it to a window.
 */
#include "ui/keep_on_top.h"

#include <QWidget>

#include "ui/decimal_setting.h"
#include "ui/settings_file.h"

namespace tallivo::ui {

bool LoadKeepOnTop() {
    return ReadSetting(DecimalSettingPath(), QString::fromLatin1(kKeepOnTopKey), QString())
               .toString() == QStringLiteral("1");
}

void SaveKeepOnTop(bool onTop) {
    WriteSetting(DecimalSettingPath(), QString::fromLatin1(kKeepOnTopKey),
                 onTop ? QStringLiteral("1") : QStringLiteral("0"), kSettingsLockWait);
}

void ApplyKeepOnTop(QWidget& window, bool onTop) {
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) {
        return;
    }
    // Changing a window flag hides the widget, so its position and visibility are read beforehand
    // and restored after. A window not yet shown stays hidden.
    const QPoint place = window.pos();
    const bool shown = window.isVisible();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window.move(place);
    if (shown) {
        window.show();
        window.activateWindow();
    }
}

}  // namespace tallivo::ui
