#include <QApplication>
#include <QFile>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <system_error>
#include <variant>
#include <vector>

#include "print/print_tape.h"
#include "print/save_tape.h"
#include "ui/app/command_line.h"
#include "ui/app/main_window.h"
#include "ui/desktop/drawn_frame.h"
#include "ui/desktop/termination_signals.h"
#include "ui/desktop/window_destroy_watch.h"
#include "ui/language/translations.h"
#include "ui/settings/decimal_setting.h"
#include "ui/settings/save_folder_setting.h"

int main(int argc, char* argv[]) {
    // Read for the command line's answers too, which come before the application exists.
    const tallivo::ui::Translations translations(tallivo::ui::MessageLanguages());
    // Without a working directory a relative file stays relative, and its opening says why
    // it fails.
    std::error_code noWorkingDirectory;
    const std::filesystem::path workingDirectory =
        std::filesystem::current_path(noWorkingDirectory);
    const auto outcome = tallivo::ui::ReadCommandLine(
        {argv, static_cast<std::size_t>(argc)}, TALLIVO_VERSION, workingDirectory,
        [&translations](const char* english) {
            return translations.Translate("CommandLine", english).toStdString();
        });
    if (const auto* reply = std::get_if<tallivo::ui::CommandLineReply>(&outcome)) {
        return tallivo::ui::Deliver(*reply);
    }
    const auto& start = std::get<tallivo::ui::WindowStart>(outcome);
    // Qt reads its options from the arguments before "--" only; QApplication keeps argv.
    std::vector<char*> qtArgv(argv, argv + start.qtArgumentCount);
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(start.qtArgumentCount);
    QApplication app(qtArgc, qtArgv.data());
    translations.Install();
    QApplication::setOrganizationName(QString::fromLatin1(tallivo::ui::kSettingsOwner));
    QApplication::setApplicationName(QString::fromLatin1(tallivo::ui::kSettingsOwner));
    QApplication::setDesktopFileName(QStringLiteral(TALLIVO_APP_ID));

    tallivo::ui::MainWindow window(
        [](const tallivo::tapefile::TapeSheet& sheet, QWidget& parent) {
            tallivo::print::PrintTape(sheet, &parent);
        },
        [](const tallivo::tapefile::TapeSheet& sheet, QWidget& parent,
           const tallivo::ui::MainWindow::DocumentWriter& writeDocument) {
            tallivo::print::SaveTape(sheet, &parent,
                                     {&tallivo::ui::LoadSaveFolder, &tallivo::ui::StoreSaveFolder},
                                     writeDocument);
        });
    // Where no one else draws the window's frame, the program does.
    std::unique_ptr<tallivo::ui::DrawnFrame> frame;
    QWidget* topLevel = &window;
    if (tallivo::ui::ProgramDrawsFrame(QGuiApplication::platformName())) {
        frame = std::make_unique<tallivo::ui::DrawnFrame>(window);
        topLevel = frame.get();
    }
    // Closes from outside the window store the setting as the window's own close does.
    const tallivo::ui::TerminationSignals closeOnSignal(*topLevel);
    const tallivo::ui::WindowDestroyWatch closeOnDestroy(*topLevel);
    topLevel->show();

    // The tape file named on the command line opens once the event loop runs, so the window
    // is on the screen under any message saying why it cannot be opened.
    if (start.file) {
        const QString path = QFile::decodeName(start.file->c_str());
        QTimer::singleShot(0, &window, [&window, path] { window.OpenFile(path); });
    }
    return QApplication::exec();
}
