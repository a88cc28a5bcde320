#pragma once

#include "face_layout.h"

class QPainter;

namespace facegen {

enum class KeyPosition { kUp, kDown };

// A keycap as seen from the front and a little above: a lit top face, a darker
// front skirt, a soft shadow on the face below it, and the legend printed on the top face.
// A key held down has sunk into its opening in the keypad.
void PaintKey(QPainter& painter, const FaceKey& key, KeyPosition position);

}  // namespace facegen
