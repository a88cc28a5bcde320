#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace tallivo::ui {

// Asks for a line's note, starting from `current`; none when the user cancels.  A note is one
// line: line breaks in a pasted text become spaces.
[[nodiscard]] std::optional<QString> AskNote(QWidget& parent, const QString& current);

// `text` as one line: each line break a space.
[[nodiscard]] QString OneLine(QString text);

}  // namespace tallivo::ui
