#pragma once

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <optional>

#include "ui/main_window.h"

namespace tallivo::ui::test {

// The one fixture of the window tests.  Each test function gets a settings store of its
// own in a temporary folder (XDG_CONFIG_HOME points there, and XDG_DATA_HOME to a folder in it),
// so no test reads or writes the user's real setting or stored tape, and a watchdog that closes any
// modal dialog left open and fails the test instead of hanging. Test classes derive from it and add
// their test functions as private slots.
class WindowFixture : public QObject {
    Q_OBJECT
  protected:
    // A new window, with the Print key counted in `printed` instead of printing.
    std::unique_ptr<MainWindow> OpenWindow();
    // Shows `window` and waits until it has the keyboard.
    static bool Activate(MainWindow& window);
    // Writes the settings file by hand, as a user editing it would.
    void WriteSettingsFile(const QByteArray& contents) const;
    [[nodiscard]] QString SettingsFilePath() const;
    [[nodiscard]] QString StoredDecimalText() const;
    // Clicks the middle of key target `key`, through the window as a user's click arrives.
    static void ClickKey(MainWindow& window, int key);
    // What the calculator must show after "12+3+g" in Fixed 2: the tape, then the display.
    static const QStringList& TypicalRoadTape();
    static constexpr const char* kTypicalRoadDisplay = "15.00";

    int printed = 0;

  private slots:
    void init();
    void cleanup();

  private:
    void CloseStrayDialog();

    std::unique_ptr<QTemporaryDir> settingsDir_;
    std::optional<QByteArray> savedConfigHome_;
    std::optional<QByteArray> savedDataHome_;
    QTimer watchdog_;
    QStringList strayDialogs_;
};

}  // namespace tallivo::ui::test
