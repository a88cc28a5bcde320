#include "ui/commands/context_menu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QStyleOptionMenuItem>
#include <QWidget>
#include <algorithm>

#include "ui/commands/window_actions.h"

namespace tallivo::ui {
namespace {

// Shows each command's shortcuts as the command table asks: Qt shows only the first.  The
// texts are the menu's own, so that it needs nothing else while the window's actions are
// taken down around it.
class CommandMenu final : public QMenu {
  public:
    using QMenu::QMenu;

    void ShowShortcuts(const QAction& action, const QString& keys) { shortcuts_[&action] = keys; }

  protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override {
        QMenu::initStyleOption(option, action);
        const QString keys = shortcuts_.value(action);
        if (keys.isEmpty()) {
            return;
        }
        option->text = option->text.section(QLatin1Char('\t'), 0, 0) + QLatin1Char('\t') + keys;
        option->reservedShortcutWidth =
            std::max(option->reservedShortcutWidth, fontMetrics().horizontalAdvance(keys));
    }

  private:
    // Compared by address only, also while an action is being destroyed.
    QHash<const QAction*, QString> shortcuts_;
};

}  // namespace

ContextMenu::ContextMenu(QWidget& window, const WindowActions& actions)
    : QObject(&window),
      window_(window),
      actions_(actions),
      opener_(new QAction(QCoreApplication::translate("Menu", "Open Menu"), &window)) {
    window.installEventFilter(this);

    opener_->setObjectName(QStringLiteral("actOpenMenu"));
    opener_->setShortcuts({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    opener_->setShortcutContext(Qt::WindowShortcut);
    window.addAction(opener_);
    connect(opener_, &QAction::triggered, this, &ContextMenu::OpenFromKeyboard);
}

QMenu& ContextMenu::Menu() const {
    if (menu_ == nullptr) {
        auto* menu = new CommandMenu(&window_);
        menu->setObjectName(QStringLiteral("mnuContext"));
        // An unavailable command says why in its tooltip (Keep on Top on Wayland).
        menu->setToolTipsVisible(true);
        actions_.FillMenu(*menu);
        for (const QAction* action : menu->actions()) {
            menu->ShowShortcuts(*action, actions_.ShownShortcuts(*action));
        }
        menu_ = menu;
    }
    return *menu_;
}

bool ContextMenu::eventFilter(QObject* watched, QEvent* event) {
    // Context menu events that the face's controls leave alone climb to the window.
    if (watched == &window_ && event->type() == QEvent::ContextMenu) {
        const auto* request = static_cast<QContextMenuEvent*>(event);
        if (request->reason() == QContextMenuEvent::Mouse) {
            OpenAt(request->globalPos());
        } else {
            OpenFromKeyboard();
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ContextMenu::OpenAt(const QPoint& globalPosition) {
    if (Menu().isVisible()) {
        return;
    }
    Menu().popup(globalPosition);
}

void ContextMenu::OpenFromKeyboard() {
    const QWidget* focus = window_.focusWidget();
    const QWidget& anchor = focus != nullptr ? *focus : window_;
    OpenAt(anchor.mapToGlobal(QPoint(0, 0)));
}

}  // namespace tallivo::ui
