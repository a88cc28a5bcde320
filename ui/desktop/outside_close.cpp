#include "ui/desktop/outside_close.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace tallivo::ui {
namespace {

// The window last closed from outside; only the GUI thread closes windows.
QPointer<QWidget> closedFromOutside;

}  // namespace

bool ClosedFromOutside(const QWidget& window) {
    return closedFromOutside != nullptr &&
           (closedFromOutside == &window || closedFromOutside->isAncestorOf(&window));
}

void CloseFromOutside(QWidget& window) {
    if (!window.isVisible()) {
        return;  // already closed: the program is on its way out
    }
    closedFromOutside = &window;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->isVisible() && other->isModal()) {
            other->close();
        }
    }
    window.close();
    QCoreApplication::quit();
}

}  // namespace tallivo::ui
