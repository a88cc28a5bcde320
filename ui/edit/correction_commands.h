#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <optional>

#include "tape/tape_listener.h"
#include "tape/tape_record.h"

class QWidget;

namespace tallivo::ui {

class AmountEditor;
class DisplayNote;
class TapeView;
class WindowActions;

// The tape's corrections, run from the window's commands (window_actions.h) on the selected
// line: Edit Amount… (F2 or a double-click opens the editor over the line), Change + / −,
// Void Item, Insert Item Before…, Add Note…, Undo and Redo.
//
// Each command is enabled only where it applies to the selected line; the window calls
// RecordChanged after every change of the record, and a move of the tape's selection is
// looked at once the tape has handled it.  A right-click on a line selects it for the menu.  A
// refusal beeps and says why in the note under the display, and changes nothing.  A change of the
// record is reported by `corrected`, with the line the window should select.
class CorrectionCommands final : public QObject {
    Q_OBJECT
  public:
    // A correction with more lines than this below it, or an undo or redo on a tape this
    // long, shows a busy cursor while it replays.
    static constexpr int kBusyLines = 20000;

    CorrectionCommands(QWidget& window, tape::TapeRecord& record, TapeView& tape,
                       const WindowActions& actions, DisplayNote& note);

    // The record changed: an open editor closes, and the commands follow the record.
    void RecordChanged();
    [[nodiscard]] const AmountEditor& editor() const { return *editor_; }

  signals:
    // The record changed; `row` is the line to select, or -1 for the record's own choice.
    // `rowEdited`: the correction changed that line (not a void, an undo, a redo or a note).
    void corrected(int row, bool rowEdited);
    // A refusal was shown below the display.
    void noteShown(const QString& note);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void UpdateActions();
    void OpenEditor(int row);
    void ApplyAmount(int row, const QString& amount);
    void ChangeSign();
    void VoidItem();
    void InsertItem();
    void AddNote();
    // Undo or Redo: `move` is the record's; the line to select is the first one the move
    // rewrote, where that is above the last line (a correction's, taken back or made again).
    void MoveInHistory(bool (tape::TapeRecord::*move)());
    // Runs a correction of line `row`, with a busy cursor when the replay is long.
    std::optional<tape::EditRefusal> Replaying(
        int row, const std::function<std::optional<tape::EditRefusal>()>& correct);
    // Reports a correction that was not refused, or shows why it was.
    // `rowEdited`: `row` is the line the correction changed, not only where it was.
    void Finish(const std::optional<tape::EditRefusal>& refusal, int row, bool rowEdited);
    void Refuse(const QString& why);
    [[nodiscard]] bool IsAddOrSubtract(int row) const;

    QWidget& window_;
    tape::TapeRecord& record_;
    TapeView& tape_;
    const WindowActions& actions_;
    DisplayNote& note_;
    AmountEditor* editor_;
    QTimer updateSoon_;

    // The first line that a replay wrote again, if any, since it was last cleared.
    class FirstRewrittenLine final : public tape::TapeListener {
      public:
        std::optional<TapeIndex> first;

      private:
        void LineAppended(TapeIndex /*index*/) override {}
        void TapeCleared() override {}
        void LinesReplaced(TapeIndex from) override {
            first = std::min(first.value_or(from), from);
        }
        void NoteChanged(TapeIndex /*index*/) override {}
    };
    FirstRewrittenLine rewritten_;
};

}  // namespace tallivo::ui
