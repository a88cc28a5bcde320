#include "ui/tape/tape_scroll_bar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace tallivo::ui {

TapeScrollBar::TapeScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}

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
    if (!lookPending_) {
        lookPending_ = true;
        QMetaObject::invokeMethod(this, &TapeScrollBar::RepaintWhenMoved, Qt::QueuedConnection);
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
    lookPending_ = false;
    const Look shown = Shown();
    if (shown != drawn_) {
        drawn_ = shown;
        update();
    }
}

}  // namespace tallivo::ui
