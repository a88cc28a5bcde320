/*
 * Starts the application, sets its names, shows the main window and runs the event loop until it
 * ends.
 */
#include <QApplication>

#include "print/print_tape.h"
#include "ui/decimal_setting.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(tallivo::ui::kSettingsOwner);
    QApplication::setApplicationName(tallivo::ui::kSettingsOwner);
    QApplication::setDesktopFileName(QStringLiteral(TALLIVO_APP_ID));

    // Declared after app, so it is destroyed before it, as widgets must be.
    tallivo::ui::MainWindow window(
        [](tallivo::Panel& tape, QWidget& parent) { tallivo::PrintTape(tape, &parent); });
    window.show();
    return QApplication::exec();
}
