#pragma once

#include <QObject>
#include <chrono>

class QDialog;

namespace tallivo::print {

// Cancels a modal dialog that is not on the screen `limit` after it was shown.
//
// A modal dialog blocks every other window of the program from the moment it is shown, but
// the user sees it only once the window manager has mapped it.  A window manager that has
// fallen behind (openbox works through every keymap change before the next request, and a
// stream of typed characters that are not on the keyboard changes the keymap twice each)
// can leave the dialog unmapped for minutes, and the program then takes no key and no close
// request.  Rejecting such a dialog ends its modal loop as a cancel would, and gives the
// window back to the user.
//
// While a guard lives it watches every modal dialog the program shows, the dialogs opened
// from within a dialog included.  A dialog that has been on the screen once is left alone,
// even when it is minimized later.
class UnshownDialogGuard final : public QObject {
    Q_OBJECT
  public:
    explicit UnshownDialogGuard(std::chrono::milliseconds limit);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Watch(QDialog& dialog);

    std::chrono::milliseconds limit_;
};

// How long a dialog may take to reach the screen.  A window manager that is keeping up maps a
// dialog in well under a second.
inline constexpr std::chrono::milliseconds kDialogShowLimit{3000};

}  // namespace tallivo::print
