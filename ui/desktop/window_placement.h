#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tallivo::ui {

// The top left corner that puts a window's outer frame of `frame` in the middle of
// `screen`: the whole screen, desktop panels included, and not clamped, so a screen smaller
// than the window gets a corner off the screen.
[[nodiscard]] QPoint CentredFramePosition(const QRect& screen, const QSize& frame);

// The top left corner of the client area of `client` size that, framed by `frame`, puts the
// whole frame in the middle of `screen`, as CentredFramePosition does.
[[nodiscard]] QPoint CentredClientPosition(const QRect& screen, const QSize& client,
                                           const QMargins& frame);

}  // namespace tallivo::ui
