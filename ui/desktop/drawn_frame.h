#pragma once

#include <QStringView>
#include <QWidget>

class QCloseEvent;
class QEvent;

namespace tallivo::ui {

class TitleBar;

// Whether the program draws its window's frame itself.  On Wayland the compositor may draw no
// frame (weston, GNOME), and the frame Qt then draws offers Maximize whatever the window's
// flags say; so there the program draws its own.  Elsewhere the window manager draws it.
[[nodiscard]] bool ProgramDrawsFrame(QStringView platformName);

// `window`'s title as its title bar shows it: the modified marker's place "[*]" holds "*"
// while the window is modified, and nothing otherwise.
[[nodiscard]] QString ShownTitle(const QWidget& window);

// A frameless top-level window that holds `window` under a drawn TitleBar (title_bar.h):
// `window` keeps its size and everything in it its place, below the bar.  The frame takes the
// window's icon and its one size, and follows the window's title and modified marker,: `window`'s
// plus the bar.  A close of the frame, from its Close button or from outside (the compositor, a
// signal), closes `window` first and goes ahead only when `window` accepts, so the close path stays
// `window`'s closeEvent. `window` stays its creator's: the frame gives it back, unparented, when
// destroyed.
class DrawnFrame final : public QWidget {
    Q_OBJECT
  public:
    explicit DrawnFrame(QWidget& window);
    ~DrawnFrame() override;
    DrawnFrame(const DrawnFrame&) = delete;
    DrawnFrame& operator=(const DrawnFrame&) = delete;
    DrawnFrame(DrawnFrame&&) = delete;
    DrawnFrame& operator=(DrawnFrame&&) = delete;

    [[nodiscard]] ui::TitleBar& TitleBar() const { return *titleBar_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FollowTitle();

    QWidget& window_;
    ui::TitleBar* titleBar_;
};

}  // namespace tallivo::ui
