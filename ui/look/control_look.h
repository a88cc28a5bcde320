#pragma once

#include <QFont>

#include "ui/look/control_table.h"

class QWidget;

namespace tallivo::ui {

// The face's font at `pointSize` (0: the default size), or a sans-serif stand-in where the
// face's font is not installed.
[[nodiscard]] QFont FaceFont(double pointSize = 0.0, bool bold = false);

// Gives `widget` the font, colours and background of `look`.
void ApplyLook(QWidget& widget, const ControlLook& look);

}  // namespace tallivo::ui
