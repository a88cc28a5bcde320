#pragma once

class QPainter;

namespace facegen {

// The dark frame with the light bezel and the grey-green display glass, and the frame's
// "DECIMAL" print beside the window's option buttons.
void PaintDisplay(QPainter& painter);

}  // namespace facegen
