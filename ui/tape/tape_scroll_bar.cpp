/*
 * Gathers range and value changes behind a zero timer, bypassing Qt's handler, which would repaint
 * for each. The timeout compares the present look with drawn_ and updates only on a difference; an
 * empty drawn_ counts as one.
 */
#include "ui/tape/tape_scroll_bar.h"

#include <QStyle>
#include <QStyleOptionSlider>
#include <cstdlib>

namespace tallivo::ui {

TapeScrollBar::TapeScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    lookCheck_.setSingleShot(true);
    lookCheck_.setInterval(0);
    connect(&lookCheck_, &QTimer::timeout, this, &TapeScrollBar::RepaintWhenMoved);
}

TapeScrollBar::Look TapeScrollBar::Shown() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return Look{
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
        value() == minimum(), value() == maximum()};
}

bool TapeScrollBar::Look::LooksLike(const Look& other) const {
    if (atMinimum != other.atMinimum || atMaximum != other.atMaximum) {
        return false;
    }
    if (slider == other.slider) {
        return true;
    }
    // At the maximum, a slider now at y 300 and drawn at 301 passes; 302, or a new height, does
    // not.
    return atMaximum && slider.size() == other.slider.size() &&
           std::abs(slider.y() - other.slider.y()) <= 1 && slider.x() == other.slider.x();
}

void TapeScrollBar::sliderChange(SliderChange change) {
    if (change != SliderRangeChange && change != SliderValueChange) {
        // Qt's handler repaints for a change of steps or orientation, so this look is the one
        // drawn next.
        drawn_ = Shown();
        QScrollBar::sliderChange(change);
        return;
    }
    if (!lookCheck_.isActive()) {
        lookCheck_.start();
    }
}

void TapeScrollBar::resizeEvent(QResizeEvent* event) {
    drawn_.reset();
    QScrollBar::resizeEvent(event);
}

void TapeScrollBar::changeEvent(QEvent* event) {
    drawn_.reset();
    QScrollBar::changeEvent(event);
}

void TapeScrollBar::RepaintWhenMoved() {
    const Look shown = Shown();
    if (!drawn_ || !shown.LooksLike(*drawn_)) {
        // Stored only along with a repaint, so one-pixel drifts add up against the look on screen.
        drawn_ = shown;
        update();
    }
}

}  // namespace tallivo::ui
