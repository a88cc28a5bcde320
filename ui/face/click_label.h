#pragma once

#include <QAbstractButton>
#include <QBasicTimer>
#include <chrono>

#include "ui/look/control_table.h"

namespace tallivo::ui {

// A label of the face that reports single clicks: a key target (mostly invisible over a
// key drawn on the face) or a caption of the decimal selector.  It is a button to the
// accessibility layer, so a screen reader can press it (click_label_accessible.h), but it
// never takes the focus.
// The second click of a quick double click counts as a click of its own, because on a real
// machine a key pressed twice runs twice.
//
// A key looks pressed while the left mouse button holds it down with the pointer on it (a
// click runs the key when the button comes up there, as with any button), and for a moment
// after it was typed.  The window paints a key drawn on the face as pressed; a key with a
// caption of its own paints itself.  Other buttons than the left one never press a key.
class ClickLabel final : public QAbstractButton {
    Q_OBJECT
  public:
    // How long a typed key shows pressed.
    static constexpr std::chrono::milliseconds kFlashTime{100};

    ClickLabel(const ControlRow& control, QWidget* parent);

    [[nodiscard]] bool LooksPressed() const {
        return showsPress_ && (isDown() || flash_.isActive());
    }

    // Shows the key pressed for the flash time from now, as when it is typed; a flash still
    // running starts over.
    void Flash();

    // How long Flash() shows the key pressed: kFlashTime unless set otherwise (a test that
    // must see the pressed look on a slow machine sets a longer time).
    void SetFlashTime(std::chrono::milliseconds time) { flashTime_ = time; }

  Q_SIGNALS:
    // LooksPressed() has changed.
    void PressedLookChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    // Repaints and emits pressedLookChanged when the look differs from the one last shown.
    void ReportLook();

    Qt::Alignment alignment_;
    bool showsPress_;
    QBasicTimer flash_;
    std::chrono::milliseconds flashTime_ = kFlashTime;
    bool reportedLook_ = false;
};

}  // namespace tallivo::ui
