#include "ui/commands/window_actions.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>
#include <optional>

namespace tallivo::ui {
namespace {

// A row of the context menu: a command, or a separator where `command` is empty.
struct ActionRow {
    std::optional<Command> command;
    const char* objectName = "";
    const char* text = "";
    QKeySequence::StandardKey standardKey = QKeySequence::UnknownKey;
    QKeyCombination shortcut{};
    bool checkable = false;
};

// The menu in its order.  A standard key follows the platform (Ctrl+C here, Cmd+C on a Mac);
// the others are the same everywhere.
const std::array kActionRows = {
    ActionRow{Command::kCopy, "actCopy", QT_TRANSLATE_NOOP("Menu", "&Copy"), QKeySequence::Copy},
    ActionRow{Command::kCopyTape, "actCopyTape", QT_TRANSLATE_NOOP("Menu", "Copy &Tape"),
              QKeySequence::UnknownKey, Qt::CTRL | Qt::SHIFT | Qt::Key_C},
    ActionRow{Command::kPaste, "actPaste", QT_TRANSLATE_NOOP("Menu", "&Paste"),
              QKeySequence::Paste},
    ActionRow{Command::kSaveTapeAs, "actSaveTapeAs", QT_TRANSLATE_NOOP("Menu", "&Save Tape As…"),
              QKeySequence::Save},
    ActionRow{Command::kPrint, "actPrint", QT_TRANSLATE_NOOP("Menu", "P&rint…"),
              QKeySequence::Print},
    ActionRow{},
    ActionRow{Command::kKeepOnTop, "actKeepOnTop", QT_TRANSLATE_NOOP("Menu", "Keep on T&op"),
              QKeySequence::UnknownKey, Qt::CTRL | Qt::Key_T, true},
    ActionRow{Command::kKeepTape,
              "keepTapeAction",
              QT_TRANSLATE_NOOP("Menu", "&Keep Tape Between Runs"),
              QKeySequence::UnknownKey,
              {},
              true},
};

}  // namespace

WindowActions::WindowActions(QWidget& window) : QObject(&window) {
    for (const ActionRow& row : kActionRows) {
        if (!row.command) {
            continue;
        }
        auto* action = new QAction(QCoreApplication::translate("Menu", row.text), &window);
        action->setObjectName(QString::fromLatin1(row.objectName));
        if (row.standardKey != QKeySequence::UnknownKey) {
            action->setShortcuts(row.standardKey);
        } else {
            action->setShortcut(QKeySequence(row.shortcut));
        }
        // Shown in the menu on every desktop: some platforms hide context menu shortcuts.
        action->setShortcutVisibleInContextMenu(true);
        action->setCheckable(row.checkable);
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
        actions_.at(static_cast<std::size_t>(*row.command)) = action;
    }
}

QAction& WindowActions::operator[](Command command) const {
    return *actions_.at(static_cast<std::size_t>(command));
}

void WindowActions::FillMenu(QMenu& menu) const {
    for (const ActionRow& row : kActionRows) {
        if (row.command) {
            menu.addAction(&(*this)[*row.command]);
        } else {
            menu.addSeparator();
        }
    }
}

}  // namespace tallivo::ui
