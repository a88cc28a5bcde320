#include "ui/desktop/outside_close.h"

#include <QApplication>
#include <QWidget>

namespace tallivo::ui {

void CloseFromOutside(QWidget& window) {
    if (!window.isVisible()) {
        return;  // already closed: the program is on its way out
    }
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->isVisible() && other->isModal()) {
            other->close();
        }
    }
    window.close();
    QCoreApplication::quit();
}

}  // namespace tallivo::ui
