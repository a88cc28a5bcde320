/*
 * Puts a window inside a frameless top-level widget with a drawn title bar, so that the two act as
 * one. The constructor takes the window in and fixes the size, the event filter passes later title
 * and modified changes on to the bar, and a close is put to the window first. The destructor still
 * uses the window, so the window must outlive the frame.
 */
#include "ui/desktop/drawn_frame.h"

#include <QCloseEvent>
#include <QEvent>

#include "ui/desktop/title_bar.h"

namespace tallivo::ui {

QString ShownTitle(const QWidget& window) {
    QString title = window.windowTitle();
    title.replace(QLatin1String("[*]"),
                  window.isWindowModified() ? QStringLiteral("*") : QString());
    return title;
}

// A prefix test, so that "wayland-egl" counts as well as "wayland".
bool ProgramDrawsFrame(QStringView platformName) {
    return platformName.startsWith(QLatin1String("wayland"));
}

DrawnFrame::DrawnFrame(QWidget& window)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      window_(window),
      titleBar_(new ui::TitleBar(window.windowTitle(), window.windowIcon(), *this)) {
    setObjectName(window.objectName() + QStringLiteral("Frame"));
    FollowTitle();
    // A document's name and its unsaved changes change the window's title as it runs.
    window.installEventFilter(this);
    setWindowIcon(window.windowIcon());
    // The focus the window gave one of its controls is its own until it is a top-level's.
    QWidget* focus = window.focusWidget();
    window.setParent(this, Qt::Widget);
    titleBar_->setGeometry(0, 0, window.width(), TitleBar::kHeight);
    window.move(0, TitleBar::kHeight);
    setFixedSize(window.width(), TitleBar::kHeight + window.height());
    if (focus != nullptr) {
        focus->setFocus();
    }
}

DrawnFrame::~DrawnFrame() {
    // A QWidget deletes its children when it is destroyed; without this the window would go with
    // the frame, although its creator owns it.
    window_.setParent(nullptr);
}

void DrawnFrame::FollowTitle() {
    setWindowTitle(window_.windowTitle());
    setWindowModified(window_.isWindowModified());
    titleBar_->SetTitle(ShownTitle(window_));
}

bool DrawnFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ &&
        (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::ModifiedChange)) {
        FollowTitle();
    }
    return QWidget::eventFilter(watched, event);
}

void DrawnFrame::closeEvent(QCloseEvent* event) {
    event->setAccepted(window_.close());
}

}  // namespace tallivo::ui
