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
//   - WidgetPanel, which realises the calculator's Panel with the display, indicators and
//     tape, and the Calculator that writes to it;
//   - DecimalSelector, which keeps one option button selected and reports the choice;
//   - CharacterPreview, an event filter on the window and its focusable controls;
//   - WindowCommands (window_commands.h): Copy, Copy Tape, Paste, Save Tape As…, Print… and
//     Keep on Top as actions with shortcuts, and the one context menu that holds them;
//   - the accessible interfaces of the face's controls (accessible_factory.h), installed
//     before the first control is made, and the spoken status with the KeySpeaker that
//     tells a screen reader what each key, paste and paste refusal brought about.
//
// How events reach the calculator, one at a time on the GUI thread:
//   - a click on key target n emits clicked(), connected to Calculator::PressKey(n);
//   - a key press that types a character is caught by CharacterPreview before the focused
//     control, flashes the key it runs, is handed to Calculator::TranslateKey and consumed;
//     other keys reach the control; the locale's decimal mark, read once at construction
//     (locale_decimal_mark.h), types the decimal point as "." does;
//   - a shortcut (Ctrl+C, Ctrl+V, ...) runs its action before any widget sees the key, and
//     a key held with Control types no character, so shortcuts never reach TranslateKey;
//   - a selector choice runs Calculator::SetDecimals; the Print key selects the tape's last
//     line and runs the tape printer that main() hands in on the tape's sheet
//     (view_sheet.h), so the window itself knows nothing of printing;
//   - "Save Tape As…" (Ctrl+S, window_commands.h) runs the tape saver that main() hands in,
//     in the same way;
//   - SessionKeeper stores what the window shows after each key while "Keep Tape Between
//     Runs" is on; the calculator writes through its TapeChangePanel, which notes the tape's
//     changes for it;
//   - construction ends with the load step (centre the frame on the screen, its size asked
//     of the window manager beforehand, frame_extents.h; then read the stored decimal
//     setting, then the stored session when it is kept), and closing the window stores the setting.

#include <QRect>
#include <QWidget>
#include <array>
#include <functional>

#include "engine/calculator.h"
#include "session/tape_change_panel.h"
#include "tapefile/tape_sheet.h"
#include "ui/access/key_speaker.h"
#include "ui/app/accessible_factory.h"
#include "ui/commands/window_commands.h"
#include "ui/face/face_controls.h"
#include "ui/face/widget_panel.h"
#include "ui/look/face_picture.h"

namespace tallivo::ui {

class CharacterPreview;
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

    [[nodiscard]] const Calculator& calculator() const { return calculator_; }
    [[nodiscard]] const FaceControls& controls() const { return controls_; }
    [[nodiscard]] const WindowCommands& commands() const { return *commands_; }
    // The checkable "Keep Tape Between Runs" choice.
    [[nodiscard]] QAction* keepTapeAction() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void ConnectKeys();
    void PrintTape(const TapePrinter& print);
    void TranslateTypedCharacter(CharCode& code);
    void PlaceInMiddleOfScreen();
    void ReadDecimalSetting();
    void WriteDecimalSetting();

    AccessibleFactoryInstaller accessibility_;
    FaceControls controls_;
    WidgetPanel panel_;
    session::TapeChangePanel tapeChanges_;
    Calculator calculator_;
    DecimalSelector* selector_;
    CharacterPreview* preview_;
    WindowCommands* commands_;
    SessionKeeper* session_ = nullptr;
    SpokenStatus* status_;
    KeySpeaker speaker_;
    std::array<QRect, key::kCount> keyPressRects_;
    FacePicture face_;
};

}  // namespace tallivo::ui
