#include "ui/commands/window_actions.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QStringList>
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
    QKeyCombination alternative{};  // a second shortcut: where the desktops differ, or a list's key
    bool showsBoth = false;         // the menu shows the second shortcut too
};

// The menu in its order, as Qt orders its own context menus: Undo and Redo, the clipboard, then
// the commands of the tape and of the window.  A standard key follows the platform (Ctrl+C here,
// Cmd+C on a Mac); the others are the same everywhere.
const std::array kActionRows = {
    ActionRow{Command::kUndo, "actUndo", QT_TRANSLATE_NOOP("Menu", "&Undo"),
              QKeySequence::UnknownKey, Qt::CTRL | Qt::Key_Z},
    // Ctrl+Shift+Z on Linux desktops, Ctrl+Y on Windows: both, wherever it runs.
    ActionRow{Command::kRedo, "actRedo", QT_TRANSLATE_NOOP("Menu", "Re&do"),
              QKeySequence::UnknownKey, Qt::CTRL | Qt::SHIFT | Qt::Key_Z, false,
              Qt::CTRL | Qt::Key_Y},
    ActionRow{},
    ActionRow{Command::kCopy, "actCopy", QT_TRANSLATE_NOOP("Menu", "&Copy"), QKeySequence::Copy},
    ActionRow{Command::kCopyTape, "actCopyTape", QT_TRANSLATE_NOOP("Menu", "Copy &Tape"),
              QKeySequence::UnknownKey, Qt::CTRL | Qt::SHIFT | Qt::Key_C},
    ActionRow{Command::kPaste, "actPaste", QT_TRANSLATE_NOOP("Menu", "&Paste"),
              QKeySequence::Paste},
    ActionRow{Command::kPasteAmounts, "actPasteAmounts",
              QT_TRANSLATE_NOOP("Menu", "Paste A&mounts"), QKeySequence::UnknownKey,
              Qt::CTRL | Qt::SHIFT | Qt::Key_V},
    ActionRow{},
    ActionRow{Command::kEditAmount, "actEditAmount", QT_TRANSLATE_NOOP("Menu", "&Edit Amount…"),
              QKeySequence::UnknownKey, Qt::Key_F2},
    ActionRow{Command::kChangeSign, "actChangeSign", QT_TRANSLATE_NOOP("Menu", "Change &+ / −"),
              QKeySequence::UnknownKey, Qt::CTRL | Qt::SHIFT | Qt::Key_M},
    // Delete takes out the selected line's item, as it takes the selected item out of a list.
    ActionRow{Command::kVoidItem, "actVoidItem", QT_TRANSLATE_NOOP("Menu", "&Void Item"),
              QKeySequence::UnknownKey, Qt::CTRL | Qt::SHIFT | Qt::Key_D, false, Qt::Key_Delete,
              true},
    ActionRow{Command::kInsertItem, "actInsertItem",
              QT_TRANSLATE_NOOP("Menu", "&Insert Item Before…"), QKeySequence::UnknownKey,
              Qt::CTRL | Qt::SHIFT | Qt::Key_I},
    ActionRow{Command::kAddNote, "actAddNote", QT_TRANSLATE_NOOP("Menu", "Add &Note…"),
              QKeySequence::UnknownKey, Qt::CTRL | Qt::SHIFT | Qt::Key_N},
    ActionRow{},
    ActionRow{Command::kNewTape, "actNewTape", QT_TRANSLATE_NOOP("Menu", "Ne&w Tape"),
              QKeySequence::UnknownKey, Qt::CTRL | Qt::Key_N},
    ActionRow{Command::kOpenTape, "actOpenTape", QT_TRANSLATE_NOOP("Menu", "Open Tape…"),
              QKeySequence::UnknownKey, Qt::CTRL | Qt::Key_O},
    ActionRow{Command::kRecentTapes, "actRecentTapes", QT_TRANSLATE_NOOP("Menu", "Recent Tapes")},
    ActionRow{Command::kSaveTape, "actSaveTape", QT_TRANSLATE_NOOP("Menu", "&Save Tape"),
              QKeySequence::UnknownKey, Qt::CTRL | Qt::Key_S},
    ActionRow{Command::kSaveTapeAs, "actSaveTapeAs", QT_TRANSLATE_NOOP("Menu", "Save Tape &As…"),
              QKeySequence::UnknownKey, Qt::CTRL | Qt::SHIFT | Qt::Key_S},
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

WindowActions::WindowActions(QWidget& window) : QObject(&window), recentMenu_(new QMenu(&window)) {
    recentMenu_->setObjectName(QStringLiteral("mnuRecentTapes"));
    for (const ActionRow& row : kActionRows) {
        if (!row.command) {
            continue;
        }
        auto* action = new QAction(QCoreApplication::translate("Menu", row.text), &window);
        action->setObjectName(QString::fromLatin1(row.objectName));
        if (row.standardKey != QKeySequence::UnknownKey) {
            action->setShortcuts(row.standardKey);
        } else if (row.alternative != QKeyCombination{}) {
            action->setShortcuts({QKeySequence(row.shortcut), QKeySequence(row.alternative)});
        } else {
            action->setShortcut(QKeySequence(row.shortcut));
        }
        // Shown in the menu on every desktop: some platforms hide context menu shortcuts.
        action->setShortcutVisibleInContextMenu(true);
        action->setCheckable(row.checkable);
        action->setShortcutContext(Qt::WindowShortcut);
        if (*row.command == Command::kRecentTapes) {
            recentMenu_->setTitle(action->text());
            action->setMenu(recentMenu_);
        }
        window.addAction(action);
        actions_.at(static_cast<std::size_t>(*row.command)) = action;
        showsBoth_.at(static_cast<std::size_t>(*row.command)) = row.showsBoth;
    }
}

QAction& WindowActions::operator[](Command command) const {
    return *actions_.at(static_cast<std::size_t>(command));
}

QString WindowActions::ShownShortcuts(const QAction& action) const {
    for (std::size_t command = 0; command < actions_.size(); ++command) {
        if (actions_.at(command) == &action && showsBoth_.at(command)) {
            QStringList keys;
            for (const QKeySequence& key : action.shortcuts()) {
                keys << key.toString(QKeySequence::NativeText);
            }
            return keys.join(QStringLiteral(", "));
        }
    }
    return {};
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
