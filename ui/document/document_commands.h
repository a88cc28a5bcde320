#pragma once

#include <QObject>
#include <QString>

class QAction;
class QWidget;

namespace tallivo::ui {

class OpenDocument;
class WindowCommands;

// The window's commands on the tape as a document, and what the window shows of it:
//   - New Tape, Open Tape…, a recent tape and a file dropped on the window replace the tape;
//     while the open document has unsaved changes they first ask Save / Discard / Cancel;
//     an untitled tape never asks;
//   - Save Tape writes the open document's file again, or asks for a name as Save Tape As…
//     does while the tape has none;
//   - a file that is refused, or a save that fails, is said in a message with the reason,
//     and the tape shown stays as it was;
//   - the title is "NAME[*] – Tallivo" while a document is open, so the window's modified
//     marker shows a change since it was saved or opened, and "Tallivo" otherwise.
class DocumentCommands final : public QObject {
    Q_OBJECT
  public:
    DocumentCommands(QWidget& window, OpenDocument& document, WindowCommands& commands);

    // Opens the file at `path` as Open Tape… would, asking first about unsaved changes.
    void OpenFile(const QString& path);
    // Whether the tape shown may go: it has nothing unsaved, or the user saved or discarded it.
    [[nodiscard]] bool MayReplace();

    // For a close that cannot ask (from outside the program): unsaved changes of the open
    // document go to its file, as the question's default answer would have it; a save that
    // fails is said on the terminal alone, and nothing waits for anyone.
    void SaveUnasked();

  Q_SIGNALS:
    // The title changed to `shown`, as the title bar shows it; for a screen reader to say.
    void TitleChanged(const QString& shown);

  private:
    void NewTape();
    void OpenTape();
    void SaveTape();
    // Says why a save begun by Save Tape failed.
    void SaveEnded(const QString& path, const QString& failure);
    void OpenRecent(const QString& path);
    void FillRecentMenu();
    void ShowState();
    void Warn(const QString& text);
    bool SaveAgain();

    QWidget& window_;
    OpenDocument& document_;
    WindowCommands& commands_;
};

}  // namespace tallivo::ui
