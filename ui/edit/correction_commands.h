#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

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
// looked at once the tape has handled it.  A refusal beeps and says why in the note under the
// display, and changes nothing.  A change of the record is reported by `corrected`, with
// the line the window should select.
class CorrectionCommands final : public QObject {
    Q_OBJECT
  public:
    // Tapes this much longer below the line than above it replay long enough to show a busy
    // cursor.
    static constexpr int kBusyLines = 20000;

    CorrectionCommands(QWidget& window, tape::TapeRecord& record, TapeView& tape,
                       const WindowActions& actions, DisplayNote& note);

    // The record changed: an open editor closes, and the commands follow the record.
    void RecordChanged();
    [[nodiscard]] const AmountEditor& editor() const { return *editor_; }

  signals:
    // The record changed; `row` is the line to select, or -1 for the record's own choice.
    void corrected(int row);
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
    void Undo();
    void Redo();
    // Runs a correction of line `row`, with a busy cursor when the replay is long.
    std::optional<tape::EditRefusal> Replaying(
        int row, const std::function<std::optional<tape::EditRefusal>()>& correct);
    // Reports a correction that was not refused, or shows why it was.
    void Finish(const std::optional<tape::EditRefusal>& refusal, int row);
    void Refuse(const QString& why);
    [[nodiscard]] bool IsAddOrSubtract(int row) const;

    QWidget& window_;
    tape::TapeRecord& record_;
    TapeView& tape_;
    const WindowActions& actions_;
    DisplayNote& note_;
    AmountEditor* editor_;
    QTimer updateSoon_;
};

}  // namespace tallivo::ui
