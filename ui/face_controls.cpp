/*
 * Builds the face's widgets from the control table, one for each row, as children of the face.
 * BuildFaceControls picks a Make function by the row's kind and stores the result in the matching
 * member. Each Make function sets what is special to its widget and leaves name, place, tooltip
 * and accessible name to Place.
 */
#include "ui/face_controls.h"

#include <QRadioButton>

#include "ui/click_label.h"
#include "ui/control_look.h"
#include "ui/control_table.h"
#include "ui/panel_label.h"
#include "ui/tape_view.h"

namespace tallivo::ui {
namespace {

// Passes the length along because a string_view need not end in a zero.
QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Name, place, tooltip and accessible name: what every control takes from its row.
void Place(QWidget& control, const ControlSpec& spec) {
    // Members of an array get their index appended, so a name "key" with index 3 becomes "key3"; a
    // negative index marks a single control, which keeps its bare name.
    const QString suffix = spec.index >= 0 ? QString::number(spec.index) : QString();
    control.setObjectName(ToQString(spec.name) + suffix);
    control.setGeometry(PixelRect(spec));
    control.setToolTip(ToQString(spec.tooltip));
    control.setAccessibleName(ToQString(spec.accessibleName));
}

ClickLabel* MakeClickLabel(QWidget& face, const ControlSpec& spec) {
    auto* label = new ClickLabel(spec, &face);
    label->setText(ToQString(spec.text));
    Place(*label, spec);
    return label;
}

PanelLabel* MakePanelLabel(QWidget& face, const ControlSpec& spec) {
    auto* label = new PanelLabel(&face);
    ApplyLook(*label, spec.look);
    // The row's alignment is combined with the top, so the text starts at the label's upper edge.
    label->setAlignment(spec.look.alignment | Qt::AlignTop);
    // Stops QLabel from guessing that a text with markup characters is rich text.
    label->setTextFormat(Qt::PlainText);
    Place(*label, spec);
    return label;
}

TapeView* MakeTape(QWidget& face, const ControlSpec& spec) {
    auto* tape = new TapeView(&face);
    ApplyLook(*tape, spec.look);
    Place(*tape, spec);
    return tape;
}

QRadioButton* MakeOption(QWidget& face, const ControlSpec& spec) {
    auto* option = new QRadioButton(ToQString(spec.text), &face);
    ApplyLook(*option, spec.look);
    Place(*option, spec);
    return option;
}

}  // namespace

// The face owns the widgets as their parent; the returned struct only points to them. The table's
// order also sets which of two overlapping controls lies on top, the later one.
FaceControls BuildFaceControls(QWidget& face) {
    FaceControls controls;
    for (const ControlSpec& spec : ControlTable()) {
        // A single control's negative index becomes a huge number here, which does no harm because
        // only the key and decimal cases use it. In those, at() throws if the index is outside the
        // array.
        const auto index = static_cast<std::size_t>(spec.index);
        switch (spec.kind) {
            case ControlKind::kKey:
                controls.keys.at(index) = MakeClickLabel(face, spec);
                break;
            case ControlKind::kDecimalLabel:
                controls.decimalLabels.at(index) = MakeClickLabel(face, spec);
                break;
            case ControlKind::kDecimalOption:
                controls.decimalOptions.at(index) = MakeOption(face, spec);
                break;
            case ControlKind::kDisplay:
                controls.display = MakePanelLabel(face, spec);
                break;
            case ControlKind::kOperatorIndicator:
                controls.operatorIndicator = MakePanelLabel(face, spec);
                break;
            case ControlKind::kMemoryIndicator:
                controls.memoryIndicator = MakePanelLabel(face, spec);
                break;
            case ControlKind::kTape:
                controls.tape = MakeTape(face, spec);
                break;
        }
    }
    return controls;
}

}  // namespace tallivo::ui
