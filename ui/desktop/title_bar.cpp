/*
 * Builds a row of window controls out of two actions, Minimize and Close, which the buttons and
 * the window menu share, so a click and a menu entry run the same code. The actions look up the
 * top-level window when triggered. Presses that no button takes are offered to the window system
 * as the start of a move.
 */
#include "ui/desktop/title_bar.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

namespace tallivo::ui {
namespace {

constexpr int kIconSize = 16;
constexpr int kButtonSize = 24;

QAction* WindowAction(QStyle::StandardPixmap pixmap, const QString& text, QWidget& bar) {
    auto* action = new QAction(bar.style()->standardIcon(pixmap, nullptr, &bar), text, &bar);
    action->setObjectName(text);
    return action;
}

// A flat button that takes no focus: the window's tab order stays that of its own controls.
QToolButton* TitleButton(QWidget& bar) {
    auto* button = new QToolButton(&bar);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(kButtonSize, kButtonSize);
    return button;
}

QToolButton* ActionButton(QAction& action, QWidget& bar) {
    QToolButton* button = TitleButton(bar);
    // The default action gives the button its icon and tool tip, and a click triggers it. The
    // object name and accessible name are not taken over, so they are set by hand.
    button->setDefaultAction(&action);
    button->setObjectName(action.objectName());
    button->setAccessibleName(action.text());
    return button;
}

}  // namespace

// Members are initialised in the order the header declares them: the two actions must stay ahead
// of the buttons, which dereference them.
TitleBar::TitleBar(const QString& title, const QIcon& icon, QWidget& parent)
    : QWidget(&parent),
      minimize_(WindowAction(QStyle::SP_TitleBarMinButton,
                             QCoreApplication::translate("TitleBar", "Minimize"), *this)),
      close_(WindowAction(QStyle::SP_TitleBarCloseButton,
                          QCoreApplication::translate("TitleBar", "Close"), *this)),
      menu_(new QMenu(this)),
      menuButton_(TitleButton(*this)),
      minimizeButton_(ActionButton(*minimize_, *this)),
      closeButton_(ActionButton(*close_, *this)),
      title_(new QLabel(title, this)) {
    setObjectName(QStringLiteral("titleBar"));
    setFixedHeight(kHeight);
    // Without this a plain child widget lets its parent's background show through.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    menu_->addAction(minimize_);
    menu_->addSeparator();
    menu_->addAction(close_);
    menuButton_->setObjectName(QStringLiteral("WindowMenu"));
    menuButton_->setAccessibleName(QCoreApplication::translate("TitleBar", "Window Menu"));
    menuButton_->setIcon(icon);
    menuButton_->setIconSize(QSize(kIconSize, kIconSize));
    connect(menuButton_, &QAbstractButton::clicked, this,
            [this] { menu_->popup(menuButton_->mapToGlobal(QPoint(0, menuButton_->height()))); });

    title_->setObjectName(QStringLiteral("titleText"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(3, 0, 3, 0);
    row->setSpacing(3);
    row->addWidget(menuButton_);
    // The stretch gives the title all the spare width, which keeps the buttons at the edges. It is
    // centred in that space, not in the bar: 30 pixels are taken on the left and 57 on the right,
    // so it sits about 13 pixels left of the bar's middle.
    row->addWidget(title_, 1, Qt::AlignCenter);
    row->addWidget(minimizeButton_);
    row->addWidget(closeButton_);

    connect(minimize_, &QAction::triggered, this, [this] { window()->showMinimized(); });
    connect(close_, &QAction::triggered, this, [this] { window()->close(); });
}

void TitleBar::SetTitle(const QString& title) {
    title_->setText(title);
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
    // The handle is null until the native window exists. Then, or when the platform refuses the
    // move, the press gets the default handling.
    QWindow* handle = window()->windowHandle();
    if (event->button() == Qt::LeftButton && handle != nullptr && handle->startSystemMove()) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TitleBar::contextMenuEvent(QContextMenuEvent* event) {
    menu_->popup(event->globalPos());
    event->accept();
}

}  // namespace tallivo::ui
