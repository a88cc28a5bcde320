#include <QApplication>

#include "ui/decimal_setting.h"
#include "ui/main_window.h"
#include "ui/termination_signals.h"
#include "ui/window_destroy_watch.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(tallivo::ui::kSettingsOwner);
    QApplication::setApplicationName(tallivo::ui::kSettingsOwner);
    QApplication::setDesktopFileName(QStringLiteral(TALLIVO_APP_ID));

    tallivo::ui::MainWindow window;
    // Closes from outside the window store the setting as the window's own close does.
    const tallivo::ui::TerminationSignals closeOnSignal(window);
    const tallivo::ui::WindowDestroyWatch closeOnDestroy(window);
    window.show();
    return QApplication::exec();
}
