#pragma once

#include <QImage>

namespace facegen {

// The face at `density` device pixels per face pixel: 1 for face.png, 2 for face@2x.png.
// With `outlineControls` every window control is outlined on top, for the documentation.
QImage RenderFace(int density, bool outlineControls);

// The face at `density` with every key held down, each within its press area and nowhere
// else: the window copies one key's area from it while that key is down.  Outside the press
// areas it is the face itself.
QImage RenderPressedFace(int density);

}  // namespace facegen
