#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstddef>

class QAction;
class QMenu;
class QWidget;

namespace tallivo::ui {

// The window's commands beyond the keys of the face.
enum class Command {
    kCopy,          // the entry to the clipboard
    kCopyTape,      // every tape line to the clipboard
    kPaste,         // an amount from the clipboard into the entry
    kPasteAmounts,  // a column of amounts from the clipboard appended as items
    kNewTape,       // an empty untitled tape
    kOpenTape,      // a saved tape, or a text or CSV file of amounts
    kSaveTape,      // the tape to its own file, or as Save Tape As… while it has none
    kSaveTapeAs,    // the tape to a file the user chooses
    kRecentTapes,   // a submenu of the last tapes saved or opened
    kPrint,         // the Print key's action
    kKeepOnTop,     // checkable: the window stays above others
    kKeepTape,      // checkable: the tape is kept between runs
    kEditAmount,    // the selected line's amount in the editor on the tape
    kChangeSign,    // a + line becomes -, a - line +
    kVoidItem,      // the selected line's item taken out
    kInsertItem,    // a new item before the selected line's
    kAddNote,       // the selected line's note
    kUndo,          // the last key press or correction taken back
    kRedo,          // the last undone one done again
    kCount,
};

// One QAction per command, made from one ordered table (window_actions.cpp) that gives each
// its text, its shortcut and its place in the context menu.  The actions belong to the window,
// so their shortcuts work wherever the focus is inside it.
class WindowActions final : public QObject {
    Q_OBJECT
  public:
    explicit WindowActions(QWidget& window);

    [[nodiscard]] QAction& operator[](Command command) const;
    // Adds every action to `menu` in the table's order, with its separators.
    void FillMenu(QMenu& menu) const;
    // Every shortcut of `action` as a menu shows it, where the menu shows more than Qt's one;
    // "" for the others.
    [[nodiscard]] QString ShownShortcuts(const QAction& action) const;
    // The Recent Tapes submenu, filled by whoever follows its aboutToShow.
    [[nodiscard]] QMenu& RecentMenu() const { return *recentMenu_; }

  private:
    std::array<QAction*, static_cast<std::size_t>(Command::kCount)> actions_{};
    std::array<bool, static_cast<std::size_t>(Command::kCount)> showsBoth_{};
    QMenu* recentMenu_;
};

}  // namespace tallivo::ui
