#pragma once

#include <QImage>

namespace facegen {

// The face at `density` device pixels per face pixel: 1 for face.png, 2 for face@2x.png.
// With `outlineControls` every window control is outlined on top, for the documentation.
QImage renderFace(int density, bool outlineControls);

}  // namespace facegen
