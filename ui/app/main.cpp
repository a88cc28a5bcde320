#include <QApplication>

#include "print/print_tape.h"
#include "print/save_tape.h"
#include "ui/app/command_line.h"
#include "ui/app/main_window.h"
#include "ui/desktop/termination_signals.h"
#include "ui/desktop/window_destroy_watch.h"
#include "ui/language/translations.h"
#include "ui/settings/decimal_setting.h"
#include "ui/settings/save_folder_setting.h"

int main(int argc, char* argv[]) {
    // Read for the command line's answers too, which come before the application exists.
    const tallivo::ui::Translations translations(tallivo::ui::MessageLanguages());
    if (const auto reply = tallivo::ui::ReplyToCommandLine(
            {argv, static_cast<std::size_t>(argc)}, TALLIVO_VERSION,
            [&translations](const char* english) {
                return translations.Translate("CommandLine", english).toStdString();
            })) {
        return tallivo::ui::Deliver(*reply);
    }
    QApplication app(argc, argv);
    translations.Install();
    QApplication::setOrganizationName(tallivo::ui::kSettingsOwner);
    QApplication::setApplicationName(tallivo::ui::kSettingsOwner);
    QApplication::setDesktopFileName(QStringLiteral(TALLIVO_APP_ID));

    tallivo::ui::MainWindow window(
        [](tallivo::Panel& tape, QWidget& parent) { tallivo::PrintTape(tape, &parent); },
        [](const QStringList& lines, QWidget& parent) {
            tallivo::SaveTape(lines, &parent,
                              {&tallivo::ui::LoadSaveFolder, &tallivo::ui::StoreSaveFolder});
        });
    // Closes from outside the window store the setting as the window's own close does.
    const tallivo::ui::TerminationSignals closeOnSignal(window);
    const tallivo::ui::WindowDestroyWatch closeOnDestroy(window);
    window.show();
    return QApplication::exec();
}
