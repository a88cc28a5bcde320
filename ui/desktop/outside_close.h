#pragma once

class QWidget;

namespace tallivo::ui {

// Closes `window` for a request from outside the program: a termination signal, or the
// window destroyed by another client.  A modal dialog over it (the print dialog) is cancelled
// first, then the window closes as through its Close button, so it stores what a close
// stores, and the program ends even when the request came inside the dialog's event loop.
void CloseFromOutside(QWidget& window);

// Whether `window`, or the window it sits in, was closed from outside.  Such a close must
// neither ask nor wait for an answer: nobody may be there to give one.  It stays so, as the
// program is ending, also for a close of the user's own that was asking when the request came.
// The user's own close (the title bar's button, Alt+F4, the window manager's Close) is not
// from outside.
[[nodiscard]] bool ClosedFromOutside(const QWidget& window);

}  // namespace tallivo::ui
