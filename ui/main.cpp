#include <QApplication>

#include "ui/decimal_setting.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(tallivo::ui::kSettingsOwner);
    QApplication::setApplicationName(tallivo::ui::kSettingsOwner);
    QApplication::setDesktopFileName(QStringLiteral(TALLIVO_APP_ID));

    tallivo::ui::MainWindow window;
    window.show();
    return QApplication::exec();
}
