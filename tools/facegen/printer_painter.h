#pragma once

class QPainter;

namespace facegen {

// The paper roll in its holder, which stands behind the body.
void PaintPaperRoll(QPainter& painter);

// The smoked cover over the print mechanism, set into the body, and the printed tape that
// leaves it and rises in front of the roll.
void PaintPrinterCover(QPainter& painter);

}  // namespace facegen
