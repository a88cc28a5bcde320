#pragma once

#include <QObject>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace tallivo::ui {

class WindowActions;

// The window's one context menu, holding the window's actions (window_actions.h).  It opens
// on a right-click anywhere on the window (the face's key targets and the tape pass the
// click on to it, and never press a key for it), and from the keyboard with the Menu key or
// Shift+F10, then below the focused control's top left corner.
//
// On X11 the Menu key also arrives as a context menu event of its own; the menu opens once,
// because an open menu is not opened again.
class ContextMenu final : public QObject {
    Q_OBJECT
  public:
    ContextMenu(QWidget& window, const WindowActions& actions);

    // Made at its first use, so a start-up that never opens it pays nothing for it.
    [[nodiscard]] QMenu& Menu() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OpenAt(const QPoint& globalPosition);
    void OpenFromKeyboard();

    QWidget& window_;
    const WindowActions& actions_;
    mutable QMenu* menu_ = nullptr;
    QAction* opener_;
};

}  // namespace tallivo::ui
