/*
 * Turns the rows of the control table into child widgets of the face and files a pointer to each
 * under its kind and index. The Make functions each build one sort of widget, and all of them
 * finish with Place for what the sorts have in common. BuildFaceControls runs through the table
 * once and then links the display to its indicators, which needs all three to exist.
 */
#include "ui/face/face_controls.h"

#include "ui/face/click_label.h"
#include "ui/face/option_button.h"
#include "ui/face/panel_label.h"
#include "ui/look/control_look.h"
#include "ui/look/control_table.h"
#include "ui/look/qt_text.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui {
namespace {

// Name, place, tooltip and accessible name: what every control takes from its row.
void Place(QWidget& widget, const ControlRow& control) {
    widget.setObjectName(ObjectName(control));
    widget.setGeometry(PixelRect(control));
    widget.setToolTip(FaceText(control.tooltip));
    widget.setAccessibleName(FaceText(control.accessibleName));
}

ClickLabel* MakeClickLabel(QWidget& face, const ControlRow& control) {
    auto* label = new ClickLabel(control, &face);
    label->setText(ToQString(control.text));
    Place(*label, control);
    return label;
}

// Sets no text: the panel's texts are written later through PanelLabel::Write.
PanelLabel* MakePanelLabel(QWidget& face, const ControlRow& control) {
    auto* label = new PanelLabel(&face);
    ApplyLook(*label, control.look);
    label->setAlignment(QtAlignment(control.look.alignment) | Qt::AlignTop);
    // QLabel by default guesses from the content whether a text is rich; plain format keeps
    // characters such as "<" literal.
    label->setTextFormat(Qt::PlainText);
    Place(*label, control);
    return label;
}

TapeView* MakeTape(QWidget& face, const ControlRow& control) {
    auto* tape = new TapeView(control.look, &face);
    ApplyLook(*tape, control.look);
    Place(*tape, control);
    return tape;
}

// The look is passed twice: OptionButton paints its hole, dot and ring from its own copy, while
// ApplyLook works on the widget.
QRadioButton* MakeOption(QWidget& face, const ControlRow& control) {
    auto* option = new OptionButton(control.look, &face);
    option->setText(ToQString(control.text));
    ApplyLook(*option, control.look);
    Place(*option, control);
    return option;
}

}  // namespace

// Table order matters: Qt stacks later siblings above earlier ones and by default tabs through
// them in order of creation.
FaceControls BuildFaceControls(QWidget& face) {
    FaceControls controls;
    for (const ControlRow& control : ControlTable()) {
        // Only the three array kinds use the index. A negative one would become a huge value here,
        // and at() would throw instead of writing outside the array.
        const auto index = static_cast<std::size_t>(control.index);
        switch (control.kind) {
            case ControlKind::kKey:
                controls.keys.at(index) = MakeClickLabel(face, control);
                break;
            case ControlKind::kDecimalLabel:
                controls.decimalLabels.at(index) = MakeClickLabel(face, control);
                break;
            case ControlKind::kDecimalOption:
                controls.decimalOptions.at(index) = MakeOption(face, control);
                break;
            case ControlKind::kDisplay:
                controls.display = MakePanelLabel(face, control);
                break;
            case ControlKind::kOperatorIndicator:
                controls.operatorIndicator = MakePanelLabel(face, control);
                break;
            case ControlKind::kMemoryIndicator:
                controls.memoryIndicator = MakePanelLabel(face, control);
                break;
            case ControlKind::kTape:
                controls.tape = MakeTape(face, control);
                break;
        }
    }
    // Tab reaches the display, where a screen reader reads it with the indicators.
    controls.display->setFocusPolicy(Qt::TabFocus);
    // Comes after the loop because the pointers are copied into the list; taken earlier, they
    // could still be null.
    controls.display->ReadWith({controls.operatorIndicator, controls.memoryIndicator});
    return controls;
}

}  // namespace tallivo::ui
