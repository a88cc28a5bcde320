/*
 * Lays a word-wrapped note over the window, as wide as the display and just under it, until a
 * single-shot timer hides it.
 */
#include "ui/face/display_note.h"

#include <QAccessible>

namespace tallivo::ui {

DisplayNote::DisplayNote(const QWidget& display, QWidget& window)
    : QLabel(&window), display_(display) {
    setObjectName(QStringLiteral("lblDisplayNote"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(2);
    setWordWrap(true);
    // Without an explicit hide, a child made before its window is shown would appear with it.
    hide();
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(kShownMilliseconds);
    connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
}

void DisplayNote::Show(const QString& note) {
    setText(note);
    const QRect under = display_.geometry();
    setFixedWidth(under.width());
    setFixedHeight(heightForWidth(under.width()));
    // QRect::bottom() is the last row inside the rectangle: with top 10 and height 20 it is 29, so
    // the note starts at row 30.
    move(under.left(), under.bottom() + 1);
    raise();
    show();
    // Starting a running timer restarts it, so a replacing note gets its full time.
    hideTimer_.start();
    if (QAccessible::isActive()) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
    Q_EMIT NoteShown(note);
}

}  // namespace tallivo::ui
