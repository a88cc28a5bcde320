/*
 * Joins the decimal setting's radio buttons and their captions into one Chosen signal. Each
 * button's id in the group is its setting, so a toggle, Select and Selected convert between the
 * two without a table.
 */
#include "ui/face/decimal_selector.h"

#include <QAbstractButton>
#include <QRadioButton>

#include "ui/face/click_label.h"
#include "ui/face/face_controls.h"

namespace tallivo::ui {

DecimalSelector::DecimalSelector(const FaceControls& controls, QObject* parent) : QObject(parent) {
    for (int setting = 0; setting < kDecimalSettings; ++setting) {
        const auto index = static_cast<std::size_t>(setting);
        group_.addButton(controls.decimalOptions.at(index), setting);
        // Emits even when the button is already checked, a case in which Select alone would report
        // nothing.
        connect(controls.decimalLabels.at(index), &QAbstractButton::clicked, this, [this, setting] {
            Q_EMIT Chosen(static_cast<std::int16_t>(setting));
            Select(static_cast<std::int16_t>(setting));
        });
    }
    // Checked before idToggled is connected, so the starting choice emits no Chosen.
    group_.button(engine::kFloat)->setChecked(true);
    connect(&group_, &QButtonGroup::idToggled, this, [this](int setting, bool checked) {
        if (checked) {
            Q_EMIT Chosen(static_cast<std::int16_t>(setting));
        }
    });
}

// An id without a button gives null and is ignored. A button already checked does not toggle, so
// no Chosen follows.
void DecimalSelector::Select(std::int16_t decimals) {
    if (QAbstractButton* option = group_.button(decimals)) {
        option->setChecked(true);
    }
}

std::int16_t DecimalSelector::Selected() const {
    return static_cast<std::int16_t>(group_.checkedId());
}

}  // namespace tallivo::ui
