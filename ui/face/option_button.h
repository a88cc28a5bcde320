#pragma once

#include <QRadioButton>

#include "ui/look/control_table.h"

namespace tallivo::ui {

// An option button of the decimal selector, drawn on its dark square in the colours of its
// look: a hole with a rim, a dot in it while chosen, a ring around it while it has the focus.
// The system style's button would draw a black dot and a focus frame that hardly show on the
// dark square.  To everything else (keys, screen readers, the button group) it is a radio
// button.
class OptionButton final : public QRadioButton {
    Q_OBJECT
  public:
    OptionButton(const ControlLook& look, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ControlLook look_;
};

}  // namespace tallivo::ui
