#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "engine/amount_column.h"
#include "engine/paste_text.h"
#include "tapefile/tape_sheet.h"

class QAction;
class QWidget;

namespace tallivo::ui {

struct FaceControls;
class ContextMenu;
class DisplayNote;
class RecordController;
class WindowActions;

// The decimal mark and digit grouping of the user's locale, as an amount from the clipboard or
// typed into a dialog is read.
[[nodiscard]] engine::NumberMarks LocaleMarks();
// Why an amount from the clipboard or a dialog was refused, in the user's language.
[[nodiscard]] QString PasteNoteText(const engine::PasteRefusal& refusal);
// Why a column of amounts from the clipboard was refused: the first line that is none.
[[nodiscard]] QString ColumnNoteText(const engine::ColumnRefusal& refusal);

// What the window's commands do (window_actions.h), and the context menu that holds them:
//   - Copy puts the entry's text on the clipboard; an empty entry leaves the clipboard alone;
//   - Copy Tape puts the tape there as the text form of a saved tape (tape_text.h): each
//     line ended by a line feed, a note on an indented line after its line; an empty tape
//     leaves the clipboard alone;
//   - Paste hands the clipboard's text to the controller's Paste with the marks of the
//     user's locale; a refusal beeps and shows the reason below the display;
//   - Paste Amounts reads the clipboard as a column of amounts (engine/amount_column.h) with
//     the same marks and appends them as items, one undo step; a refusal beeps and names the
//     first line that is no amount below the display;
//   - Save Tape As… hands the tape's sheet (tape/sheet_of_tape.h) and the document writer to
//     the saver that the window was given;
//   - Print… runs the Print key, as a click on it would;
//   - Keep on Top is read with the decimal setting when the window is made, and stored
//     as soon as the user changes it; where the platform cannot keep a window on top
//     (Wayland) it is unavailable, with a tooltip that says why.
class WindowCommands final : public QObject {
    Q_OBJECT
  public:
    // Writes the tape as a Tallivo tape at `path`, which becomes the window's document; returns
    // why it was not written.
    using DocumentWriter = std::function<std::optional<QString>(const QString& path)>;
    // Writes the tape to a file the user chooses, modal over the window: as a Tallivo tape
    // through `writeDocument`, or its sheet as an export.
    using TapeSaver = std::function<void(const tapefile::TapeSheet& sheet, QWidget& window,
                                         const DocumentWriter& writeDocument)>;

    WindowCommands(QWidget& window, RecordController& controller, const FaceControls& controls,
                   TapeSaver saver);

    [[nodiscard]] const WindowActions& Actions() const { return *actions_; }
    [[nodiscard]] const ui::ContextMenu& ContextMenu() const { return *menu_; }
    // The note under the display, for anything else the window has to say in passing.
    [[nodiscard]] DisplayNote& Note() const { return *note_; }
    void SetDocumentWriter(DocumentWriter writer) { writeDocument_ = std::move(writer); }
    // Save Tape As…, which Save Tape runs too while the tape has no file.
    void SaveTapeAs();

  Q_SIGNALS:
    // A note was shown below the display.
    void NoteShown(const QString& note);

  private:
    void CopyEntry() const;
    void CopyTape() const;
    void Paste();
    void PasteAmounts();
    void Refuse(const QString& note);
    void SetUpKeepOnTop(QAction& action);
    void KeepOnTop(bool onTop);

    QWidget& window_;
    RecordController& controller_;
    const FaceControls& controls_;
    WindowActions* actions_;
    ui::ContextMenu* menu_;
    DisplayNote* note_;
    TapeSaver saver_;
    DocumentWriter writeDocument_;
};

}  // namespace tallivo::ui
