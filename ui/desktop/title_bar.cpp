#include "ui/desktop/title_bar.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

namespace tallivo::ui {
namespace {

constexpr int kIconSize = 16;
constexpr int kButtonSize = 24;

// A flat button that takes no focus: the window's tab order stays that of its own controls.
QToolButton* TitleButton(QStyle::StandardPixmap pixmap, const QString& name, QWidget& bar) {
    auto* button = new QToolButton(&bar);
    button->setObjectName(name);
    button->setAccessibleName(name);
    button->setIcon(bar.style()->standardIcon(pixmap, nullptr, &bar));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(kButtonSize, kButtonSize);
    return button;
}

}  // namespace

TitleBar::TitleBar(const QString& title, const QIcon& icon, QWidget& parent)
    : QWidget(&parent),
      minimize_(TitleButton(QStyle::SP_TitleBarMinButton, QStringLiteral("Minimize"), *this)),
      close_(TitleButton(QStyle::SP_TitleBarCloseButton, QStringLiteral("Close"), *this)) {
    setObjectName(QStringLiteral("titleBar"));
    setFixedHeight(kHeight);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(icon.pixmap(kIconSize, kIconSize));
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("titleText"));
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 3, 0);
    row->setSpacing(6);
    row->addWidget(iconLabel);
    row->addWidget(titleLabel, 1, Qt::AlignCenter);
    row->addWidget(minimize_);
    row->addWidget(close_);

    connect(minimize_, &QAbstractButton::clicked, this, [this] { window()->showMinimized(); });
    connect(close_, &QAbstractButton::clicked, this, [this] { window()->close(); });
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
    QWindow* handle = window()->windowHandle();
    if (event->button() == Qt::LeftButton && handle != nullptr && handle->startSystemMove()) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

}  // namespace tallivo::ui
