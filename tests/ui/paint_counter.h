#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace tallivo::ui::test {

// Counts the paints of a widget, for the window tests and the benches that wait for one.
class PaintCounter final : public QObject {
  public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

}  // namespace tallivo::ui::test
