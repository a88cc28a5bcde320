#pragma once

// The main window, frmTallivo: a picture of a printing calculator with live controls.
//
// What it is made of:
//   - the face picture, painted unscaled at the client origin on a white background, and over
//     it the press area of every key that looks pressed (held with the mouse, or just typed)
//     from the picture of the face with its keys down (face_picture.h);
//   - the controls of the control table (control_table.h), built by BuildFaceControls:
//     28 key targets (ClickLabel), the display and the two indicators (PanelLabel), the tape
//     (TapeView), and the decimal selector's option buttons and captions;
//   - the record controller (record_controller.h), which owns the tape record (the calculator
//     with every input of the run, so that past amounts can be corrected and every edit
//     undone) and is the only way to change it.  Every change is told once by its `changed`
//     signal, which the parts below follow: the face's panel (face_panel.h), the tape view,
//     the correction commands' states and the KeySpeaker, which tells a screen reader what a
//     key, a paste or a correction brought about;
//   - DecimalSelector, which keeps one option button selected and reports the choice;
//   - CharacterPreview, an event filter on the window and its focusable controls;
//   - WindowCommands (window_commands.h): Copy, Copy Tape, Paste, Save Tape As…, Print… and
//     Keep on Top as actions with shortcuts, and the one context menu that holds them;
//   - CorrectionCommands (correction_commands.h): the editor over a tape line's amount and the
//     commands that correct, void, insert, note, undo and redo, on the same table of actions;
//   - OpenDocument and DocumentCommands (ui/document/): the tape's file, New Tape, Open Tape…,
//     Save Tape, the recent tapes, the title and the question about unsaved changes, asked
//     before the tape is replaced or the window closes (never while the tape is kept, nor on a
//     close from outside the program, which saves an open document's changes unasked);
//   - SessionKeeper, the controller's journal, which stores every operation while "Keep Tape
//     Between Runs" is on;
//   - the accessible interfaces of the face's controls (accessible_factory.h), installed
//     before the first control is made.
//
// How events reach the calculator, one at a time on the GUI thread:
//   - a click on key target n emits clicked(), which presses key n on the controller;
//   - a key press that types a character is caught by CharacterPreview before the focused
//     control, flashes the key it types (the keyboard map of engine/keyboard_map.h), presses
//     it on the controller and is consumed; other keys reach the control; the tape's amount
//     editor (amount_editor.h) is not watched and keeps every key it gets, so nothing typed
//     into it runs a key; the locale's decimal mark, read once at construction
//     (locale_decimal_mark.h), types the decimal point as "." does;
//   - a shortcut (Ctrl+C, Ctrl+V, ...) runs its action before any widget sees the key, and
//     a key held with Control types no character, so shortcuts never reach TranslateKey;
//   - a selector choice sets the controller's decimals; a move of the tape's selection by the
//     user selects that line on the controller;
//   - the Print key runs the tape printer that main() hands in on the tape's sheet
//     (tape/sheet_of_tape.h), so the window itself knows nothing of printing; "Save Tape As…"
//     (Ctrl+S, window_commands.h) runs the tape saver that main() hands in, in the same way;
//   - construction ends with the load step (centre the frame on the screen, its size asked
//     of the window manager beforehand, frame_extents.h; then read the stored decimal
//     setting, then the stored session when it is kept), and closing the window stores the
//     setting.
//
// Lifetimes: the keeper and the speaker, which hold on to the controller, are members
// declared after it, so they die first.

#include <QRect>
#include <QWidget>
#include <array>
#include <functional>

#include <memory>

#include "tape/tape_record.h"
#include "tapefile/tape_sheet.h"
#include "ui/access/key_speaker.h"
#include "ui/app/accessible_factory.h"
#include "ui/app/session_keeper.h"
#include "ui/commands/window_commands.h"
#include "ui/face/face_controls.h"
#include "ui/look/face_picture.h"
#include "ui/tape/record_controller.h"

namespace tallivo::ui {

class CharacterPreview;
class CorrectionCommands;
class DecimalSelector;
class DocumentCommands;
class OpenDocument;
class SpokenStatus;

class MainWindow final : public QWidget {
    Q_OBJECT
  public:
    // What the Print key runs: puts the tape's sheet on paper, modal over the window.
    using TapePrinter = std::function<void(const tapefile::TapeSheet& sheet, QWidget& window)>;

    // What "Save Tape As…" runs: writes the tape's sheet to a file the user chooses.
    using TapeSaver = WindowCommands::TapeSaver;
    using DocumentWriter = WindowCommands::DocumentWriter;

    MainWindow(TapePrinter printer, TapeSaver saver, QWidget* parent = nullptr);

    [[nodiscard]] const tape::TapeRecord& Record() const { return controller_.Record(); }
    [[nodiscard]] RecordController& Controller() { return controller_; }
    // Starts the run again from `base`, as a stored session does, and shows it.
    void StartFrom(const tape::BaseState& base) { controller_.StartFrom(base); }
    [[nodiscard]] const FaceControls& Controls() const { return controls_; }
    [[nodiscard]] const WindowCommands& Commands() const { return *commands_; }
    [[nodiscard]] const CorrectionCommands& Corrections() const { return *corrections_; }
    // The tape as a document: its file and whether it changed since.
    [[nodiscard]] OpenDocument& Document() const { return *document_; }
    // The checkable "Keep Tape Between Runs" choice.
    [[nodiscard]] QAction* KeepTapeAction() const;
    // Opens the tape file at `path` as Open Tape… does: `tallivo FILE`, or a file dropped on
    // the window.
    void OpenFile(const QString& path);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void ConnectKeys();
    void PrintTape(const TapePrinter& print);
    void TranslateTypedCharacter(engine::CharCode& code);
    void PlaceInMiddleOfScreen();
    void ReadDecimalSetting();
    void WriteDecimalSetting();

    AccessibleFactoryInstaller accessibility_;
    FaceControls controls_;
    RecordController controller_;
    // The character of the user's locale that types the decimal point besides ".".
    engine::CharCode localeMark_;
    DecimalSelector* selector_;
    CharacterPreview* preview_;
    WindowCommands* commands_;
    CorrectionCommands* corrections_;
    OpenDocument* document_;
    DocumentCommands* documentCommands_;
    SpokenStatus* status_;
    std::unique_ptr<KeySpeaker> speaker_;
    std::unique_ptr<SessionKeeper> session_;
    std::array<QRect, engine::key::kCount> keyPressRects_;
    FacePicture face_;
};

}  // namespace tallivo::ui
