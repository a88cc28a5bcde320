#include "ui/settings/keep_on_top.h"

#include <QWidget>
#include <QWindow>

#include "ui/settings/decimal_setting.h"
#include "ui/settings/settings_file.h"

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
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (flags == window.windowFlags()) {
        return;
    }
    QWindow* platformWindow = window.windowHandle();
    if (platformWindow == nullptr) {
        window.setWindowFlags(flags);  // not shown yet: the first show takes it
        return;
    }
    // QWidget::setWindowFlags would destroy the platform window and make a new one, hidden,
    // which the window manager may place elsewhere, and which the destroy watch
    // (window_destroy_watch.h) takes for a close from outside.  The platform window takes the
    // hint in place instead (on X11 as _NET_WM_STATE_ABOVE); the widget is told the same.
    window.overrideWindowFlags(flags);
    platformWindow->setFlags(flags);
}

bool PlatformKeepsOnTop(QStringView platformName) {
    return !platformName.startsWith(QLatin1String("wayland"));
}

}  // namespace tallivo::ui
