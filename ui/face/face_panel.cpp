/*
 * Keeps the face in step with the record: each change that touches the panel makes Show read all
 * the texts and the decimal setting afresh. The controls, selector and controller are held by
 * reference, so they must outlive this object.
 */
#include "ui/face/face_panel.h"

#include "ui/face/decimal_selector.h"
#include "ui/face/face_controls.h"
#include "ui/face/panel_label.h"
#include "ui/look/qt_text.h"
#include "ui/tape/record_controller.h"

namespace tallivo::ui {

FacePanel::FacePanel(const FaceControls& controls, DecimalSelector& selector,
                     const RecordController& controller, QObject* parent)
    : QObject(parent), controls_(controls), selector_(selector), controller_(controller) {
    connect(&controller, &RecordController::Changed, this, [this](const RecordChange& change) {
        if (change.panelChanged) {
            Show();
        }
    });
    // Changed tells only of later changes, so the present state is shown once here.
    Show();
}

// Can run often at little cost, as PanelLabel::Write and Select do nothing for an unchanged value.
// Selecting a different setting makes the selector emit Chosen, just as a user's choice does.
void FacePanel::Show() {
    const tape::PanelTexts& shown = controller_.Record().Panel();
    controls_.display->Write(ToQString(shown.entry));
    controls_.operatorIndicator->Write(ToQString(shown.operatorText));
    controls_.memoryIndicator->Write(ToQString(shown.memoryText));
    const QString tooltip = ToQString(shown.memoryTooltip);
    if (controls_.memoryIndicator->toolTip() != tooltip) {
        controls_.memoryIndicator->setToolTip(tooltip);
    }
    // An undone or replayed change of the setting shows on the selector too.
    selector_.Select(controller_.Record().Registers().intDP);
}

}  // namespace tallivo::ui
