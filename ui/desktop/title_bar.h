#pragma once

#include <QWidget>

class QAbstractButton;
class QAction;
class QContextMenuEvent;
class QIcon;
class QLabel;
class QMenu;
class QMouseEvent;

namespace tallivo::ui {

// The title bar the program draws over its window where the compositor draws none: the
// window menu behind the window's icon, the title, then Minimize and Close.  The window has
// one size, so there is no Maximize, neither as a button nor in the menu, which a right click
// on the bar opens too.  Pressing the bar elsewhere moves the window; on Wayland only the
// compositor can move it, so the move is handed to it (QWindow::startSystemMove).  Minimize
// and Close act on the top-level window the bar is in, Close as the window system's own close.
class TitleBar final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 30;

    TitleBar(const QString& title, const QIcon& icon, QWidget& parent);

    void SetTitle(const QString& title);

    [[nodiscard]] QAction& MinimizeAction() const { return *minimize_; }
    [[nodiscard]] QAction& CloseAction() const { return *close_; }
    [[nodiscard]] QMenu& WindowMenu() const { return *menu_; }
    [[nodiscard]] QAbstractButton& MenuButton() const { return *menuButton_; }
    [[nodiscard]] QAbstractButton& MinimizeButton() const { return *minimizeButton_; }
    [[nodiscard]] QAbstractButton& CloseButton() const { return *closeButton_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QAction* minimize_;
    QAction* close_;
    QMenu* menu_;
    QAbstractButton* menuButton_;
    QAbstractButton* minimizeButton_;
    QAbstractButton* closeButton_;
    QLabel* title_;
};

}  // namespace tallivo::ui
