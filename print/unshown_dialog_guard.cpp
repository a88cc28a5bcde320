#include "print/unshown_dialog_guard.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace tallivo::print {
namespace {

// The timer lives on the dialog's platform window, so that the window's first exposure can
// find it and stop it.
constexpr char kTimerName[] = "tallivo-unshown-dialog-timer";

}  // namespace

UnshownDialogGuard::UnshownDialogGuard(std::chrono::milliseconds limit) : limit_(limit) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool UnshownDialogGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog != nullptr && dialog->isWindow() && dialog->isModal()) {
            Watch(*dialog);
        }
    } else if (event->type() == QEvent::Expose) {
        auto* window = qobject_cast<QWindow*>(watched);
        if (window != nullptr && window->isExposed()) {
            delete window->findChild<QTimer*>(QLatin1String(kTimerName),
                                              Qt::FindDirectChildrenOnly);
        }
    }
    return false;
}

void UnshownDialogGuard::Watch(QDialog& dialog) {
    QWindow* window = dialog.windowHandle();
    if (window == nullptr || window->isExposed()) {
        return;
    }
    // Shown again before it reached the screen: the limit counts from the latest show.
    auto* timer = window->findChild<QTimer*>(QLatin1String(kTimerName), Qt::FindDirectChildrenOnly);
    if (timer == nullptr) {
        timer = new QTimer(window);
        timer->setObjectName(QLatin1String(kTimerName));
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, timer, [timer, shown = QPointer<QDialog>(&dialog)] {
            timer->deleteLater();
            if (shown && shown->isVisible()) {
                shown->reject();
            }
        });
    }
    timer->start(limit_);
}

}  // namespace tallivo::print
