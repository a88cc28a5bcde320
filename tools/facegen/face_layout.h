#pragma once

#include "layout/control_table.h"

#include <QRect>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace facegen {

// The face is drawn in these pixels; the window places its controls in the same pixels.
using tallivo::layout::kFaceHeight;
using tallivo::layout::kFaceWidth;

enum class KeyTone { kDigit, kOperator, kMemory, kBlue, kYellow, kFeed };

enum class KeySymbol { kText, kDiamond, kFeedArrow, kPoint };

// A key drawn on the face, under the window's click target for that key.
struct FaceKey {
    int number;
    QRectF cap;  // the drawn key, skirt included, from the layout; holds the key's target
    KeyTone tone;
    KeySymbol symbol;
    QString legend;
};

// A window control, outlined on the documentation picture.
struct WindowControl {
    QString name;
    QRect rect;
    bool isKey;
};

const std::vector<FaceKey>& FaceKeys();

// The window's click target for key `number`, from the control table; none for a number that
// is not a key.
std::optional<QRect> KeyTarget(int number);

// The keys whose click target sticks out of the drawn cap by more than the 3 pixels a
// user cannot tell from a miss, or that the window has no target for; empty when the layout
// is sound.
std::vector<int> KeysOutsideTheirCaps();

// Every control of the control table, in the order the window creates them.
const std::vector<WindowControl>& WindowControls();

}  // namespace facegen
