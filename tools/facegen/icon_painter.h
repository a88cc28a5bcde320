#pragma once

#include <QImage>

namespace facegen {

// The window icon at `size` x `size` pixels: a greyscale close-up of calculator keys set at a
// slant on black, every pixel opaque.
QImage renderIcon(int size);

}  // namespace facegen
