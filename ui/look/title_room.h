#pragma once

class QString;
class QWidget;

namespace tallivo::ui {

// How wide a window must be for the window manager to show its whole title: the title in the
// bold face of the application's font, as title bars mostly draw it, with room for the icon
// and three buttons beside it.  A title cut short ("Notiz h…fügen") hides what the dialog
// asks for, and translations make titles longer than their English.
[[nodiscard]] int TitleRoom(const QString& title);

// Makes `dialog`, laid out already, at least as wide as its window title needs.
void FitTitle(QWidget& dialog);
// The same for a dialog that lays itself out only when shown (QInputDialog), whose layout then
// sets its least width: `row`, a control that spans the dialog, is made wide enough.
void FitTitle(const QWidget& dialog, QWidget& row);

}  // namespace tallivo::ui
