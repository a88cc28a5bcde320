#include "ui/desktop/outside_close.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace tallivo::ui {
namespace {

// Set on the top-level window a close from outside is for, which the program then ends with.
constexpr char kClosedFromOutside[] = "tallivoClosedFromOutside";

}  // namespace

bool ClosedFromOutside(const QWidget& window) {
    return window.window()->property(kClosedFromOutside).toBool();
}

void CloseFromOutside(QWidget& window) {
    if (!window.isVisible()) {
        return;  // already closed: the program is on its way out
    }
    window.window()->setProperty(kClosedFromOutside, true);
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->isVisible() && other->isModal()) {
            other->close();
        }
    }
    window.close();
    QCoreApplication::quit();
}

}  // namespace tallivo::ui
