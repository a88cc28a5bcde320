#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "layout/face_geometry.h"

namespace tallivo::layout {

// What a control of the face is and does.
enum class ControlKind {
    kKey,                // lblKey(n): a click runs key n
    kDisplay,            // lblOut: the entry
    kOperatorIndicator,  // lblOpr
    kMemoryIndicator,    // lblMem
    kTape,               // lstOut
    kDecimalOption,      // optDP(n): selects decimal setting n
    kDecimalLabel,       // lblDP(n): a click selects decimal setting n
};

enum class TextAlignment { kLeft, kCentre, kRight };

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;

[[nodiscard]] constexpr Rgb MakeRgb(int red, int green, int blue) {
    return (static_cast<Rgb>(red) << 16U) | (static_cast<Rgb>(green) << 8U) |
           static_cast<Rgb>(blue);
}

// The face's own font, and the window's default point size.
inline constexpr std::string_view kFaceFontFamily = "MS Sans Serif";
inline constexpr double kDefaultPointSize = 8.0;

// How a control is drawn.  An empty family means the window's default font.
struct ControlLook {
    std::string_view family{};
    double pointSize = 0.0;  // 0: the window's default size
    bool bold = false;
    TextAlignment alignment = TextAlignment::kLeft;
    bool opaque = false;  // false: the face picture shows through
    Rgb background = MakeRgb(255, 255, 255);
    Rgb foreground = MakeRgb(0, 0, 0);
    // What shows the state of a control that has one (the tape, the option buttons): the
    // mark of the chosen item (a list's selected line, an option button's dot), the ground
    // that mark lies on (the tint of a selected line, an option button's hole), the outline
    // around that ground, and the frame or ring that shows the keyboard focus.
    Rgb mark = MakeRgb(0, 0, 0);
    Rgb markGround = MakeRgb(255, 255, 255);
    Rgb outline = MakeRgb(0, 0, 0);
    Rgb focus = MakeRgb(0, 0, 0);
};

// One control of the face.
struct ControlRow {
    std::string_view name;  // "lblKey", "optDP", ...
    int index;              // position in its array, or -1 for a single control
    ControlKind kind;
    Rect twips;  // the unit the face was laid out in
    std::string_view text;
    std::string_view tooltip;         // character for character, spaces included
    std::string_view accessibleName;  // what a screen reader calls it
    ControlLook look;
};

// Every control of the face, in the order the window creates them.  No two overlap.
[[nodiscard]] std::span<const ControlRow> ControlTable();

// Where the window puts `control`, in face pixels.
[[nodiscard]] constexpr Rect FacePixels(const ControlRow& control) {
    return ToPixels(control.twips);
}

// The control of `kind` at `index` (-1 for a single control), or none.
[[nodiscard]] const ControlRow* FindControl(ControlKind kind, int index = -1);

// The click target of key `key` in face pixels, or none for a number that is not a key.
[[nodiscard]] std::optional<Rect> KeyTarget(int key);

}  // namespace tallivo::layout
