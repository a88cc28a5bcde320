#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "tape/tape_record.h"

class QWidget;

namespace tallivo::ui {

class AmountEditor;
class DisplayNote;
class RecordController;
struct RecordChange;
class TapeView;
class WindowActions;

// The tape's corrections, run from the window's commands (window_actions.h) on the selected
// line: Edit Amount… (F2 or a double-click opens the editor over the line), Change + / −,
// Void Item, Insert Item Before…, Add Note…, Undo and Redo.  Each is a verb of the record's
// controller.
//
// Each command is enabled only where it applies to the record's selected line, and follows
// every change of the record; a change other than a move of the selection closes an open
// editor.  A right-click on a line selects it for the menu.  A refusal beeps and says why in
// the note under the display, and changes nothing.
class CorrectionCommands final : public QObject {
    Q_OBJECT
  public:
    // A correction with more lines than this below it, or an undo or redo on a tape this
    // long, shows a busy cursor while it replays.
    static constexpr int kBusyLines = 20000;

    CorrectionCommands(QWidget& window, RecordController& controller, TapeView& tape,
                       const WindowActions& actions, DisplayNote& note);

    [[nodiscard]] const AmountEditor& Editor() const { return *editor_; }

  Q_SIGNALS:
    // A refusal was shown below the display.
    void NoteShown(const QString& note);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Follow(const RecordChange& change);
    void UpdateActions();
    void OpenEditor(int row);
    void ApplyAmount(int row, const QString& amount);
    void ChangeSign();
    void VoidItem();
    void InsertItem();
    void AddNote();
    void MoveInHistory(bool (RecordController::*move)());
    // Runs a correction of line `row`, with a busy cursor when the replay is long, and shows
    // why when it is refused.  True when it was done.
    bool Correct(int row, const std::function<std::optional<tape::EditRefusal>()>& correct);
    void Refuse(const QString& why);
    [[nodiscard]] bool IsAddOrSubtract(int row) const;

    QWidget& window_;
    RecordController& controller_;
    TapeView& tape_;
    const WindowActions& actions_;
    DisplayNote& note_;
    AmountEditor* editor_;
};

}  // namespace tallivo::ui
