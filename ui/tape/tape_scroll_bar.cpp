#include "ui/tape/tape_scroll_bar.h"

#include <QStyle>
#include <QStyleOptionSlider>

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

void TapeScrollBar::sliderChange(SliderChange change) {
    if (change != SliderRangeChange && change != SliderValueChange) {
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
    if (shown != drawn_) {
        drawn_ = shown;
        update();
    }
}

}  // namespace tallivo::ui
