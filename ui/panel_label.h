#pragma once

#include <QLabel>

namespace tallivo::ui {

// A label of the panel (the display and the two indicators).  A text wider than the label
// loses its start, not its end, so the digits being typed stay in view.
class PanelLabel final : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tallivo::ui
