/*
 * Reads the whole tape into a list of strings, one per line, with the line count taken once at the
 * start.
 */
#include "print/tape_lines.h"

#include <QString>

namespace tallivo {

QStringList CollectTapeLines(Panel& tape) {
    const TapeIndex count = tape.CountTapeLines();
    QStringList lines;
    lines.reserve(count);
    for (TapeIndex i = 0; i < count; ++i) {
        tape.SelectTapeLine(i);
        lines.append(QString::fromStdString(tape.ReadSelectedTapeLine()));
    }
    return lines;
}

}  // namespace tallivo
