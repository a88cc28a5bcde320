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
//   - the tape record (tape/tape_record.h): the calculator with the list of every input of
//     the run, so that past amounts can be corrected and every edit undone; its tape model
//     is mirrored into the tape view as it changes (tape_mirror.h), and after each input
//     the display and the indicators show the record's panel;
//   - DecimalSelector, which keeps one option button selected and reports the choice;
//   - CharacterPreview, an event filter on the window and its focusable controls;
//   - WindowCommands (window_commands.h): Copy, Copy Tape, Paste, Save Tape As…, Print… and
//     Keep on Top as actions with shortcuts, and the one context menu that holds them;
//   - CorrectionCommands (correction_commands.h): the editor over a tape line's amount and the
//     commands that correct, void, insert, note, undo and redo, on the same table of actions;
//   - the accessible interfaces of the face's controls (accessible_factory.h), installed
//     before the first control is made, and the spoken status with the KeySpeaker that
//     tells a screen reader what each key, paste and paste refusal brought about.
//
// How events reach the calculator, one at a time on the GUI thread:
//   - a click on key target n emits clicked(), which runs key n on the record;
//   - a key press that types a character is caught by CharacterPreview before the focused
//     control, flashes the key it types (the keyboard map of engine/keyboard_map.h), runs it
//     on the record and is consumed;
//     other keys reach the control; the tape's amount editor (amount_editor.h) is not
//     watched and keeps every key it gets, so nothing typed into it runs a key;
//     the locale's decimal mark, read once at construction
//     (locale_decimal_mark.h), types the decimal point as "." does;
//   - a shortcut (Ctrl+C, Ctrl+V, ...) runs its action before any widget sees the key, and
//     a key held with Control types no character, so shortcuts never reach TranslateKey;
//   - a selector choice runs the record's SetDecimals; the Print key selects the tape's last
//     line and runs the tape printer that main() hands in on the tape's sheet
//     (tape/sheet_of_tape.h), so the window itself knows nothing of printing;
//   - "Save Tape As…" (Ctrl+S, window_commands.h) runs the tape saver that main() hands in,
//     in the same way;
//   - SessionKeeper stores every operation on the record while "Keep Tape Between Runs" is
//     on, hearing them from the record itself;
//   - construction ends with the load step (centre the frame on the screen, its size asked
//     of the window manager beforehand, frame_extents.h; then read the stored decimal
//     setting, then the stored session when it is kept), and closing the window stores the setting.

#include <QRect>
#include <QWidget>
#include <array>
#include <functional>

#include "tape/tape_record.h"
#include "tapefile/tape_sheet.h"
#include "ui/access/key_speaker.h"
#include "ui/app/accessible_factory.h"
#include "ui/commands/window_commands.h"
#include "ui/face/face_controls.h"
#include "ui/look/face_picture.h"
#include "ui/tape/tape_mirror.h"

namespace tallivo::ui {

class CharacterPreview;
class CorrectionCommands;
class DecimalSelector;
class SessionKeeper;
class SpokenStatus;

class MainWindow final : public QWidget {
    Q_OBJECT
  public:
    // What the Print key runs: puts the tape's sheet on paper, modal over the window.
    using TapePrinter = std::function<void(const tapefile::TapeSheet& sheet, QWidget& window)>;

    // What "Save Tape As…" runs: writes the tape's sheet to a file the user chooses.
    using TapeSaver = WindowCommands::TapeSaver;

    MainWindow(TapePrinter printer, TapeSaver saver, QWidget* parent = nullptr);

    [[nodiscard]] const tape::TapeRecord& record() const { return record_; }
    // Starts the run again from `base`, as a stored session does, and shows it.
    void StartFrom(const tape::BaseState& base);
    [[nodiscard]] const FaceControls& controls() const { return controls_; }
    [[nodiscard]] const WindowCommands& commands() const { return *commands_; }
    [[nodiscard]] const CorrectionCommands& corrections() const { return *corrections_; }
    // The checkable "Keep Tape Between Runs" choice.
    [[nodiscard]] QAction* keepTapeAction() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void ConnectKeys();
    // Runs `key` on the record and shows what it did; `typed` is the character that typed it,
    // or 0.
    void RunKey(KeyNumber key, CharCode typed);
    void PrintTape(const TapePrinter& print);
    void TranslateTypedCharacter(CharCode& code);
    // Shows the record's panel on the face: display, indicators and the selected line.
    void ShowRecord();
    // After a correction, a note, an undo or a redo: shows the record with line `row` selected
    // (-1: the record's own choice), tells a screen reader, and stores the session.
    void AfterCorrection(int row, bool rowEdited);
    void PlaceInMiddleOfScreen();
    void ReadDecimalSetting();
    void WriteDecimalSetting();

    AccessibleFactoryInstaller accessibility_;
    FaceControls controls_;
    tape::TapeRecord record_;
    TapeMirror mirror_;
    // The character of the user's locale that types the decimal point besides ".".
    CharCode localeMark_;
    DecimalSelector* selector_;
    CharacterPreview* preview_;
    WindowCommands* commands_;
    CorrectionCommands* corrections_;
    SessionKeeper* session_ = nullptr;
    SpokenStatus* status_;
    KeySpeaker speaker_;
    std::array<QRect, key::kCount> keyPressRects_;
    FacePicture face_;
};

}  // namespace tallivo::ui
