#pragma once

#include <QLabel>
#include <vector>

namespace tallivo::ui {

// A label of the panel (the display and the two indicators).  A text wider than the label
// loses its start, not its end, so the digits being typed stay in view.
//
// Screen readers read the text as the label's value beside its fixed name ("Display"), and
// hear of every change (panel_label_accessible.h).  A label that takes the focus (the
// display) shows it with a frame, and a reader hears the labels it is read with (the
// indicators) as its description.
class PanelLabel final : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    // Replaces the text the label shows.
    void Write(const QString& text);

    // The labels whose names and texts are read with this one's.
    void ReadWith(std::vector<const PanelLabel*> companions) {
        companions_ = std::move(companions);
    }
    [[nodiscard]] QString Companions() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<const PanelLabel*> companions_;
};

}  // namespace tallivo::ui
