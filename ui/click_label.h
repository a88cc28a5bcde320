#pragma once

#include <QAbstractButton>

#include "ui/control_table.h"

namespace tallivo::ui {

// A label of the face that reports single clicks: a key target (mostly invisible over a
// key drawn on the face) or a caption of the decimal selector.  It is a button to the
// accessibility layer, so a screen reader can press it (click_label_accessible.h), but it
// never takes the focus.
// The second click of a quick double click counts as a click of its own, because on a real
// machine a key pressed twice runs twice.
class ClickLabel final : public QAbstractButton {
    Q_OBJECT
  public:
    ClickLabel(const ControlRow& control, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Qt::Alignment alignment_;
};

}  // namespace tallivo::ui
