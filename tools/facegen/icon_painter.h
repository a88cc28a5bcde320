#pragma once

#include <QImage>

namespace facegen {

// The window icon at `size` x `size` pixels, greyscale, every pixel opaque: a close-up of
// calculator keys set at a slant on black, or at 16 pixels and below, where those keys would
// read as a checkerboard, the whole calculator with its paper tape.
QImage RenderIcon(int size);

}  // namespace facegen
