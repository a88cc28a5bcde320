#pragma once

#include <QColor>
#include <QRect>

#include <vector>

namespace tallivo::assets::test {

// A key's click target, in face pixels.
struct KeyTargetRect {
    int key;
    QRect rect;
};

// The targets the window lays over keys of the picture: every key without a caption of its
// own.  The keys with a caption ("MC", "MR", ">") are drawn by the window.
std::vector<KeyTargetRect> DrawnKeyTargets();

struct PlainArea {
    const char* what;
    QRect rect;
};

// Places where the window shows its own labels through a transparent background, or paints
// its own keys: a key, a line or a print there would show through or around them.  Each holds
// every pixel its controls touch, whichever way a fractional edge is rounded.
std::vector<PlainArea> PlainAreas();

// The squares of the window's option buttons, side by side, and their background colour.
QRect OptionButtonSquares();
QColor OptionButtonBackground();

}  // namespace tallivo::assets::test
