#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tallivo::ui {

// The top left corner that puts a window's outer frame of `frame` in the middle of
// `screen`: the whole screen, desktop panels included, and not clamped, so a screen smaller
// than the window gets a corner off the screen.
[[nodiscard]] QPoint CentredFramePosition(const QRect& screen, const QSize& frame);

}  // namespace tallivo::ui
