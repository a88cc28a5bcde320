#pragma once

class QPainter;

namespace facegen {

// The dark frame with the light bezel and the grey-green display glass, and the frame's
// "DECIMAL" print beside the window's option buttons.
void paintDisplay(QPainter& painter);

}  // namespace facegen
