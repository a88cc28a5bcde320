#pragma once

#include <QAbstractNativeEventFilter>
#include <QTimer>

class QWidget;

namespace tallivo::ui {

// Under X11 another client can destroy the window (XDestroyWindow, `xdotool windowclose`).
// Qt takes no notice: the program would run on with no window and never store its setting.
// This filter watches for the DestroyNotify of the window's own X window while the window is
// shown, and then closes the window from outside, as its Close button would.  On other
// platforms no other client can destroy the window, and the filter sees nothing it acts on.
class WindowDestroyWatch final : public QAbstractNativeEventFilter {
  public:
    explicit WindowDestroyWatch(QWidget& window);
    ~WindowDestroyWatch() override;
    WindowDestroyWatch(const WindowDestroyWatch&) = delete;
    WindowDestroyWatch& operator=(const WindowDestroyWatch&) = delete;
    WindowDestroyWatch(WindowDestroyWatch&&) = delete;
    WindowDestroyWatch& operator=(WindowDestroyWatch&&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    QWidget& window_;
    QTimer closeSoon_;
};

}  // namespace tallivo::ui
