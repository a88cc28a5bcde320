#include "ui/desktop/window_placement.h"

#include <cmath>

namespace tallivo::ui {

QPoint CentredFramePosition(const QRect& screen, const QSize& frame) {
    // Halves of odd differences round down, so the corner lands on a whole pixel.
    const auto half = [](int difference) {
        return static_cast<int>(std::floor(static_cast<double>(difference) / 2.0));
    };
    return {screen.x() + half(screen.width() - frame.width()),
            screen.y() + half(screen.height() - frame.height())};
}

QPoint CentredClientPosition(const QRect& screen, const QSize& client, const QMargins& frame) {
    return CentredFramePosition(screen, client.grownBy(frame)) + QPoint(frame.left(), frame.top());
}

}  // namespace tallivo::ui
