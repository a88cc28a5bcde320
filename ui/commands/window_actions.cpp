#include "ui/commands/window_actions.h"

#include <QAction>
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
    QKeyCombination alternative{};  // a second shortcut, where the desktops differ
};

// The menu in its order.  A standard key follows the platform (Ctrl+C here, Cmd+C on a Mac);
// the others are the same everywhere.
const std::array kActionRows = {
    ActionRow{Command::kCopy, "actCopy", "&Copy", QKeySequence::Copy},
    ActionRow{Command::kCopyTape, "actCopyTape", "Copy &Tape", QKeySequence::UnknownKey,
              Qt::CTRL | Qt::SHIFT | Qt::Key_C},
    ActionRow{Command::kPaste, "actPaste", "&Paste", QKeySequence::Paste},
    ActionRow{Command::kSaveTapeAs, "actSaveTapeAs", "&Save Tape As…", QKeySequence::Save},
    ActionRow{Command::kPrint, "actPrint", "P&rint…", QKeySequence::Print},
    ActionRow{},
    ActionRow{Command::kKeepOnTop, "actKeepOnTop", "Keep on T&op", QKeySequence::UnknownKey,
              Qt::CTRL | Qt::Key_T, true},
    ActionRow{Command::kKeepTape,
              "keepTapeAction",
              "&Keep Tape Between Runs",
              QKeySequence::UnknownKey,
              {},
              true},
    ActionRow{},
    ActionRow{Command::kEditAmount, "actEditAmount", "&Edit Amount…", QKeySequence::UnknownKey,
              Qt::Key_F2},
    ActionRow{Command::kChangeSign, "actChangeSign", "Change &+ / −", QKeySequence::UnknownKey,
              Qt::CTRL | Qt::SHIFT | Qt::Key_M},
    ActionRow{Command::kVoidItem, "actVoidItem", "&Void Item", QKeySequence::UnknownKey,
              Qt::CTRL | Qt::SHIFT | Qt::Key_D},
    ActionRow{Command::kInsertItem, "actInsertItem", "&Insert Item Before…",
              QKeySequence::UnknownKey, Qt::CTRL | Qt::SHIFT | Qt::Key_I},
    ActionRow{Command::kAddNote, "actAddNote", "Add &Note…", QKeySequence::UnknownKey,
              Qt::CTRL | Qt::SHIFT | Qt::Key_N},
    ActionRow{},
    ActionRow{Command::kUndo, "actUndo", "&Undo", QKeySequence::UnknownKey, Qt::CTRL | Qt::Key_Z},
    // Ctrl+Shift+Z on Linux desktops, Ctrl+Y on Windows: both, wherever it runs.
    ActionRow{Command::kRedo, "actRedo", "Re&do", QKeySequence::UnknownKey,
              Qt::CTRL | Qt::SHIFT | Qt::Key_Z, false, Qt::CTRL | Qt::Key_Y},
};

}  // namespace

WindowActions::WindowActions(QWidget& window) : QObject(&window) {
    for (const ActionRow& row : kActionRows) {
        if (!row.command) {
            continue;
        }
        auto* action = new QAction(QString::fromUtf8(row.text), &window);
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
