#pragma once

#include <QLabel>

namespace tallivo::ui {

// A label of the panel (the display and the two indicators).  A text wider than the label
// loses its start, not its end, so the digits being typed stay in view.
//
// Screen readers read the text as the label's value beside its fixed name ("Display"), and
// hear of every change (panel_label_accessible.h).
class PanelLabel final : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    // Replaces the text the label shows.
    void Write(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tallivo::ui
