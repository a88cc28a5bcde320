#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/app/main_window.h"

namespace tallivo::ui::test {

// Waits for a dialog to show, and answers it: see WindowFixture::AnswerDialog.
class DialogAnswer final : public QObject {
  public:
    DialogAnswer(QString name, std::function<void(QWidget&)> answer);
    [[nodiscard]] const QString& Name() const { return name_; }
    [[nodiscard]] bool Shown() const { return shown_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString name_;
    std::function<void(QWidget&)> answer_;
    bool shown_ = false;
};

// The one fixture of the window tests.  Each test function gets a settings store of its
// own in a temporary folder (XDG_CONFIG_HOME points there, and XDG_DATA_HOME to a folder in it), so
// no test reads or writes the user's real setting or stored tape, the C locale unless it chooses
// another (LC_ALL), and a watchdog that closes any modal dialog left open and fails the test
// instead of hanging.  A dialog counts as left open when the watchdog sees it on two of its
// ticks in a row; the dialogs a test expects are answered as they show (AnswerDialog). Test classes
// derive from it and add their test functions as private slots.
class WindowFixture : public QObject {
    Q_OBJECT
  protected:
    // A new window, with the Print key counted in `printed` instead of printing (the lines it
    // would print kept in `printedLines`, and the tape's selected line at that moment in
    // `selectedWhenPrinted`), and the lines that Save Tape As would save kept in `savedLines`;
    // one entry per print or save.  Save Tape As writes the tape as a Tallivo tape at
    // `saveAsDocument` when it is set (why not in `saveFailures`), as the user choosing that form
    // would; otherwise it saves an export.
    std::unique_ptr<MainWindow> OpenWindow();
    // Types `keys` one character at a time into the top-level that holds `window`: the window
    // itself, or a frame drawn around it.
    static void Type(MainWindow& window, std::string_view keys);
    // Runs `answer` on the next dialog to show whose object name is `name`, once the event loop
    // runs again (a modal dialog's own loop by then).  The test fails at its end if no such
    // dialog showed.
    void AnswerDialog(const QString& name, std::function<void(QWidget&)> answer);
    // Shows `window` and waits until it has the keyboard.
    static bool Activate(MainWindow& window);
    // Makes `name` the locale of the windows opened after it, until the test function ends.
    void UseLocale(const QByteArray& name);
    // Writes the settings file by hand, as a user editing it would.
    void WriteSettingsFile(const QByteArray& contents) const;
    [[nodiscard]] QString SettingsFilePath() const;
    [[nodiscard]] QString StoredDecimalText() const;
    // Clicks the middle of key target `key`, through the window as a user's click arrives.
    static void ClickKey(MainWindow& window, int key);
    // Puts `lines` on the window's tape after the lines it shows, as lines of a kept tape
    // come back (they cannot be corrected), with the last line selected; the calculator
    // starts again from there.
    static void AddRestoredLines(MainWindow& window, const QStringList& lines);
    // What the calculator must show after "12+3+g" in Fixed 2: the tape, then the display.
    static const QStringList& TypicalRoadTape();
    static constexpr const char* kTypicalRoadDisplay = "15.00";

    int printed_ = 0;
    QList<QStringList> printedLines_;
    QList<int> selectedWhenPrinted_;
    QList<QStringList> savedLines_;
    QString saveAsDocument_;
    QStringList saveFailures_;

  private Q_SLOTS:
    void init();
    void cleanup();

  private:
    void CloseStrayDialog();
    // Sets an environment variable until the test function ends.
    void SetEnvironment(const QByteArray& name, const QByteArray& value);

    std::unique_ptr<QTemporaryDir> settingsDir_;
    std::map<QByteArray, std::optional<QByteArray>> savedEnvironment_;
    QTimer watchdog_;
    // The modal dialog open at the watchdog's last tick.
    QPointer<QWidget> modalAtLastTick_;
    QStringList strayDialogs_;
    std::vector<std::unique_ptr<DialogAnswer>> answers_;
};

}  // namespace tallivo::ui::test
