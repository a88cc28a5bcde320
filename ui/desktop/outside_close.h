#pragma once

class QWidget;

namespace tallivo::ui {

// Closes `window` for a request from outside the program: a termination signal, or the
// window destroyed by another client.  A modal dialog over it (the print dialog) is cancelled
// first, then the window closes as through its Close button, so it stores what a close
// stores, and the program ends even when the request came inside the dialog's event loop.
void CloseFromOutside(QWidget& window);

}  // namespace tallivo::ui
