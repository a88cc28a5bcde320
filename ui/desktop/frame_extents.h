#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace tallivo::ui {

// The frame that the window manager will put around the top-level `window` when it is shown,
// asked before the window is mapped: on X11, with the _NET_REQUEST_FRAME_EXTENTS message of
// the Extended Window Manager Hints, in the window's device-independent pixels.  nullopt on
// other platforms, without a window manager that offers the message, or when no answer comes
// within a short wait.  Creates the native window.
[[nodiscard]] std::optional<QMargins> FrameExtentsBeforeShow(QWidget& window);

}  // namespace tallivo::ui
