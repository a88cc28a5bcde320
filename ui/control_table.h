#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <Qt>
#include <span>
#include <string_view>

namespace tallivo::ui {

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

// How a control is drawn.  An empty family means the window's default font.
struct ControlLook {
    std::string_view family{};
    double pointSize = 0.0;  // 0: the window's default size
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool opaque = false;  // false: the face picture shows through
    QRgb background = qRgb(255, 255, 255);
    QRgb foreground = qRgb(0, 0, 0);
};

// One control of the face.  Places are in twips, the unit the face was laid out in.
struct ControlRow {
    std::string_view name;  // "lblKey", "optDP", ...
    int index;              // position in its array, or -1 for a single control
    ControlKind kind;
    QRect twips;
    std::string_view text;
    std::string_view tooltip;         // character for character, spaces included
    std::string_view accessibleName;  // what a screen reader calls it
    ControlLook look;
};

// The face was laid out for 15 twips per pixel.
inline constexpr int kTwipsPerPixel = 15;

// Twips to the nearest whole pixel (366 2/3 becomes 367).
[[nodiscard]] constexpr int TwipsToPixels(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

[[nodiscard]] constexpr QRect PixelRect(const ControlRow& control) {
    return {TwipsToPixels(control.twips.x()), TwipsToPixels(control.twips.y()),
            TwipsToPixels(control.twips.width()), TwipsToPixels(control.twips.height())};
}

// The control's object name: its name, followed by its index when it is one of an array
// ("lblKey7", "lblOut").
[[nodiscard]] QString ObjectName(const ControlRow& control);

// Every control of the face, in the order they are created.
[[nodiscard]] std::span<const ControlRow> ControlTable();

// The window's client area and its default font.
inline constexpr QSize kClientSize{476, 595};
inline constexpr double kDefaultPointSize = 8.0;
// Stands in for the face's own font where that is not installed.
inline constexpr std::string_view kFaceFontFamily = "MS Sans Serif";

}  // namespace tallivo::ui
