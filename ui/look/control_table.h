#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>
#include <string_view>

#include "layout/control_table.h"

namespace tallivo::ui {

// The face's controls come from the one control table of the layout layer; what follows
// turns its plain values into Qt's.
using layout::ControlKind;
using layout::ControlLook;
using layout::ControlRow;
using layout::ControlTable;
using layout::kDefaultPointSize;
using layout::kFaceFontFamily;

// A text of the control table (a tooltip, an accessible name) in the user's language: the
// table holds the English source, marked for the translation tools in the context "Face".
[[nodiscard]] QString FaceText(std::string_view text);

// Where the window puts the control, in pixels.
[[nodiscard]] QRect PixelRect(const ControlRow& control);

[[nodiscard]] Qt::Alignment QtAlignment(layout::TextAlignment alignment);

[[nodiscard]] QColor ToQColor(layout::Rgb rgb);

// The control's object name: its name, followed by its index when it is one of an array
// ("lblKey7", "lblOut").
[[nodiscard]] QString ObjectName(const ControlRow& control);

// The part of the face that changes when key `key` goes down, in pixels; empty for a number
// that is not a key.
[[nodiscard]] QRect KeyPressRect(int key);

// The window's client area.
inline constexpr QSize kClientSize{layout::kClientArea.width, layout::kClientArea.height};

}  // namespace tallivo::ui
