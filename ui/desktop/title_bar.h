#pragma once

#include <QWidget>

class QAbstractButton;
class QIcon;
class QMouseEvent;

namespace tallivo::ui {

// The title bar the program draws over its window where the compositor draws none: the
// window's icon and title, then Minimize and Close.  The window has one size, so there is no
// Maximize.  Pressing the bar elsewhere moves the window; on Wayland only the compositor can
// move it, so the move is handed to it (QWindow::startSystemMove).  Minimize and Close act on
// the top-level window the bar is in, Close as the window system's own close does.
class TitleBar final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 30;

    TitleBar(const QString& title, const QIcon& icon, QWidget& parent);

    [[nodiscard]] QAbstractButton& minimizeButton() const { return *minimize_; }
    [[nodiscard]] QAbstractButton& closeButton() const { return *close_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QAbstractButton* minimize_;
    QAbstractButton* close_;
};

}  // namespace tallivo::ui
