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
//   - the accessible interfaces of the face's controls (accessible_factory.h), installed
//     before the first control is made.
//
// How events reach the calculator, one at a time on the GUI thread:
//   - a click on key target n emits clicked(), connected to Calculator::PressKey(n);
//   - a key press that types a character is caught by CharacterPreview before the focused
//     control, flashes the key it runs, is handed to Calculator::TranslateKey and consumed;
//     other keys reach the control;
//   - a selector choice runs Calculator::SetDecimals; the Print key runs the tape printer
//     that main() hands in, so the window itself knows nothing of printing;
//   - construction ends with the load step (centre the frame on the screen, then read the
//     stored decimal setting), and closing the window stores the setting.

#include <QRect>
#include <QWidget>
#include <array>
#include <functional>

#include "engine/calculator.h"
#include "ui/accessible_factory.h"
#include "ui/face_controls.h"
#include "ui/face_picture.h"
#include "ui/widget_panel.h"

namespace tallivo::ui {

class CharacterPreview;
class DecimalSelector;

class MainWindow final : public QWidget {
    Q_OBJECT
  public:
    // What the Print key runs: puts the tape on paper, modal over the window.
    using TapePrinter = std::function<void(Panel& tape, QWidget& window)>;

    explicit MainWindow(TapePrinter printer, QWidget* parent = nullptr);

    [[nodiscard]] const Calculator& calculator() const { return calculator_; }
    [[nodiscard]] const FaceControls& controls() const { return controls_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void ConnectKeys();
    void TranslateTypedCharacter(CharCode& code);
    void PlaceInMiddleOfScreen();
    void ReadDecimalSetting();
    void WriteDecimalSetting();

    AccessibleFactoryInstaller accessibility_;
    FaceControls controls_;
    WidgetPanel panel_;
    Calculator calculator_;
    DecimalSelector* selector_;
    CharacterPreview* preview_;
    std::array<QRect, key::kCount> keyPressRects_;
    FacePicture face_;
};

}  // namespace tallivo::ui
