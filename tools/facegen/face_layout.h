#pragma once

#include <QRect>
#include <QRectF>
#include <QString>

#include <vector>

namespace facegen {

// The face is drawn in these pixels; the window places its controls in the same pixels.
inline constexpr int kFaceWidth = 477;
inline constexpr int kFaceHeight = 595;

enum class KeyTone { Digit, Operator, Memory, Blue, Yellow, Feed };

enum class KeySymbol { Text, Diamond, FeedArrow, Point };

// A key drawn on the face, under the window's click target for that key.
struct FaceKey {
    int number;
    QRect target;  // the window's click target
    QRectF cap;    // the drawn key, skirt included; holds the target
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

const std::vector<FaceKey>& faceKeys();

// The keys whose click target sticks out of the drawn cap by more than the 3 pixels a
// user cannot tell from a miss; empty when the layout is sound.
std::vector<int> keysOutsideTheirCaps();
const std::vector<WindowControl>& windowControls();

}  // namespace facegen
