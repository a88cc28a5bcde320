/*
 * Presents the status widget as a bar with at most one child, and each notification as a childless
 * object that points back to the bar. The bar stores nothing of its own: its child count, child
 * and index all come from SpokenStatus::Latest, so they agree with one another.
 */
#include "ui/access/spoken_status_accessible.h"

#include <QWindow>

#include "ui/access/spoken_status.h"

namespace tallivo::ui {

SpokenStatusAccessible::SpokenStatusAccessible(SpokenStatus* status)
    : QAccessibleWidget(status, QAccessible::StatusBar) {}

const SpokenStatus& SpokenStatusAccessible::Status() const {
    return *static_cast<const SpokenStatus*>(widget());
}

int SpokenStatusAccessible::childCount() const {
    return Status().Latest() != nullptr ? 1 : 0;
}

QAccessibleInterface* SpokenStatusAccessible::child(int index) const {
    return index == 0 ? Status().Latest() : nullptr;
}

int SpokenStatusAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // An earlier note still names the bar as its parent but gets -1 here, since only the latest
    // counts as a child.
    return child != nullptr && child == Status().Latest() ? 0 : -1;
}

SpokenNoteAccessible::SpokenNoteAccessible(SpokenStatus& status, QString words)
    : status_(&status), words_(std::move(words)) {}

QWindow* SpokenNoteAccessible::window() const {
    // The QPointer turns null when the widget is destroyed, so a note that outlives it has no
    // window.
    return status_ != nullptr ? status_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* SpokenNoteAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(status_.data());
}

QString SpokenNoteAccessible::text(QAccessible::Text kind) const {
    return kind == QAccessible::Name ? words_ : QString();
}

}  // namespace tallivo::ui
