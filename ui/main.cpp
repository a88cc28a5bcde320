#include <QApplication>

#include "ui/command_line.h"
#include "ui/decimal_setting.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    if (const auto reply = tallivo::ui::ReplyToCommandLine({argv, static_cast<std::size_t>(argc)},
                                                           TALLIVO_VERSION)) {
        return tallivo::ui::Deliver(*reply);
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(tallivo::ui::kSettingsOwner);
    QApplication::setApplicationName(tallivo::ui::kSettingsOwner);
    QApplication::setDesktopFileName(QStringLiteral(TALLIVO_APP_ID));

    tallivo::ui::MainWindow window;
    window.show();
    return QApplication::exec();
}
