#pragma once

#include <QRect>
#include <QScrollBar>
#include <QTimer>
#include <optional>

namespace tallivo::ui {

// The tape's scroll bar, repainted only when what it shows changes.  A line added to a long
// tape changes the range by one and moves no pixel of the slider, yet a plain scroll bar
// repaints all of itself; on a long tape that repaint was most of a key press's time, and its
// gradient is filled on helper threads that the key press then waits for.  A change of range
// or value is looked at once the changes of the moment are done (a new line sets the range,
// then the value), and repaints only what moved.
class TapeScrollBar final : public QScrollBar {
  public:
    explicit TapeScrollBar(QWidget* parent = nullptr);

  protected:
    void sliderChange(SliderChange change) override;
    // Qt repaints all of the bar after these; what it drew is then not known here, so the
    // next change repaints.
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // What a change of range or value can alter in the drawing.
    struct Look {
        QRect slider;
        bool atMinimum = false;
        bool atMaximum = false;

        // Whether the bar drawn for `other` shows the same.  At the end of a range of more
        // than half a million, Qt's own rounding puts the slider one pixel higher for some
        // values and back for the next; that pixel is not worth a repaint.
        [[nodiscard]] bool LooksLike(const Look& other) const;
    };
    [[nodiscard]] Look Shown() const;
    void RepaintWhenMoved();

    // As the bar was last repainted for a change; none once Qt has repainted it for other
    // reasons.
    std::optional<Look> drawn_;
    QTimer lookCheck_;
};

}  // namespace tallivo::ui
