/*
 * Carries out the window's clipboard, save-as, print and keep-on-top commands by connecting their
 * actions to slots when the window is built. Copying reads the display or the controller's tape
 * and writes the clipboard. Pasting goes the other way: the clipboard's text is read with the
 * locale's marks, the controller takes the amounts, and a refusal it or the column reader returns
 * is turned into a translated note. Both paste commands share one note, which a refusal shows and
 * the next successful paste hides.
 */
#include "ui/commands/window_commands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLocale>

#include "engine/amount_column.h"
#include "engine/keys.h"
#include "tape/sheet_of_tape.h"
#include "tapefile/tape_text.h"
#include "ui/commands/context_menu.h"
#include "ui/commands/window_actions.h"
#include "ui/face/display_note.h"
#include "ui/face/face_controls.h"
#include "ui/face/panel_label.h"
#include "ui/settings/keep_on_top.h"
#include "ui/tape/record_controller.h"

namespace tallivo::ui {
namespace {

// Works in code points, not QChars, so a mark stored as a surrogate pair comes out whole. An empty
// mark gives `fallback`.
char32_t FirstCodePoint(const QString& mark, char32_t fallback) {
    const QList<uint> codes = mark.toUcs4();
    return codes.isEmpty() ? fallback : static_cast<char32_t>(codes.front());
}

}  // namespace

QString PasteNoteText(const engine::PasteRefusal& refusal) {
    const QString excerpt = QString::fromStdString(refusal.excerpt);
    switch (refusal.fault) {
        case engine::PasteFault::kNothing:
            return QCoreApplication::translate("Paste", "Nothing to paste");
        case engine::PasteFault::kNotANumber:
            return QCoreApplication::translate("Paste", "Not a number: %1").arg(excerpt);
        case engine::PasteFault::kOutOfRange:
            return QCoreApplication::translate("Paste", "Too large: %1").arg(excerpt);
        case engine::PasteFault::kTapeFull:
            return QCoreApplication::translate(
                "Paste", "No more amounts fit on this tape: start a new tape");
    }
    // Reached only by a value outside the enumerators; each case above returns.
    return {};
}

QString ColumnNoteText(const engine::ColumnRefusal& refusal) {
    switch (refusal.fault) {
        case engine::ColumnFault::kNoAmount:
            return QCoreApplication::translate("Paste", "Nothing to paste");
        case engine::ColumnFault::kNotAnAmount:
            return QCoreApplication::translate("Paste", "Line %1 is not an amount: %2")
                .arg(refusal.line)
                .arg(QString::fromStdString(refusal.amount.excerpt));
        case engine::ColumnFault::kTooMany:
            return QCoreApplication::translate("Paste", "More than %1 amounts")
                .arg(engine::kMaxColumnAmounts);
    }
    return {};
}

// Builds a default QLocale at each call, so a changed default locale counts from the next paste
// on.
engine::NumberMarks LocaleMarks() {
    const QLocale locale;
    return {FirstCodePoint(locale.decimalPoint(), U'.'),
            FirstCodePoint(locale.groupSeparator(), U',')};
}

// The menu is built from `*actions_`, so `actions_` must stay declared before `menu_` in the
// class. Window, controller and controls are kept as references and must outlive this object, and
// `controls.display` must already exist.
WindowCommands::WindowCommands(QWidget& window, RecordController& controller,
                               const FaceControls& controls, TapeSaver saver)
    : QObject(&window),
      window_(window),
      controller_(controller),
      controls_(controls),
      actions_(new WindowActions(window)),
      menu_(new ui::ContextMenu(window, *actions_)),
      note_(new DisplayNote(*controls.display, window)),
      saver_(std::move(saver)) {
    const WindowActions& act = *actions_;
    connect(&act[Command::kCopy], &QAction::triggered, this, &WindowCommands::CopyEntry);
    connect(&act[Command::kCopyTape], &QAction::triggered, this, &WindowCommands::CopyTape);
    connect(&act[Command::kPaste], &QAction::triggered, this, &WindowCommands::Paste);
    connect(&act[Command::kPasteAmounts], &QAction::triggered, this, &WindowCommands::PasteAmounts);
    connect(&act[Command::kSaveTapeAs], &QAction::triggered, this, &WindowCommands::SaveTapeAs);
    connect(&act[Command::kPrint], &QAction::triggered, this,
            [this] { controller_.Press(engine::key::kPrint); });

    SetUpKeepOnTop(act[Command::kKeepOnTop]);
}

void WindowCommands::SetUpKeepOnTop(QAction& action) {
    if (!PlatformKeepsOnTop(QGuiApplication::platformName())) {
        // Unchecked whatever is stored, so the menu never claims what the desktop does not do;
        // the stored choice waits for a run on a platform that can.
        action.setEnabled(false);
        action.setToolTip(QCoreApplication::translate("Menu", kKeepOnTopUnavailableTip));
        // Returning before the connect below also means that nothing here can overwrite the stored
        // choice.
        return;
    }
    const bool onTop = LoadKeepOnTop();
    action.setChecked(onTop);
    // Applied directly, because setChecked() does not emit triggered.
    ApplyKeepOnTop(window_, onTop);
    // triggered, not toggled: only the user's own change is stored.
    connect(&action, &QAction::triggered, this, &WindowCommands::KeepOnTop);
}

void WindowCommands::CopyEntry() const {
    const QString entry = controls_.display->text();
    if (!entry.isEmpty()) {
        QGuiApplication::clipboard()->setText(entry);
    }
}

void WindowCommands::CopyTape() const {
    const tapefile::TapeSheet sheet = tape::SheetOf(controller_.Tape());
    if (!sheet.empty()) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(tapefile::TapeText(sheet)));
    }
}

void WindowCommands::Paste() {
    const QString text = QGuiApplication::clipboard()->text();
    const std::optional<engine::PasteRefusal> refusal =
        controller_.Paste(text.toStdString(), LocaleMarks());
    if (!refusal) {
        note_->hide();
        return;
    }
    Refuse(PasteNoteText(*refusal));
}

void WindowCommands::SaveTapeAs() {
    // Read from the tape itself, so that saving leaves the selection where it was.
    saver_(tape::SheetOf(controller_.Tape()), window_, writeDocument_);
}

void WindowCommands::PasteAmounts() {
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    // The whole column is read before the controller sees any of it, so one bad line leaves the
    // tape as it was.
    auto column = engine::ReadAmountColumn(text, LocaleMarks());
    if (const auto* refusal = std::get_if<engine::ColumnRefusal>(&column)) {
        Refuse(ColumnNoteText(*refusal));
        return;
    }
    // With the refusal ruled out, the variant holds its first alternative, the amounts. The
    // controller can still refuse them, and its reason is worded as for a single paste.
    if (const auto refusal = controller_.AppendItems(std::get<0>(column))) {
        Refuse(PasteNoteText(refusal->amount));
        return;
    }
    note_->hide();
}

void WindowCommands::Refuse(const QString& note) {
    QApplication::beep();
    note_->Show(note);
    Q_EMIT NoteShown(note);
}

// `onTop` is the action's new checked state, which Qt has already switched when triggered arrives.
void WindowCommands::KeepOnTop(bool onTop) {
    ApplyKeepOnTop(window_, onTop);
    SaveKeepOnTop(onTop);
}

}  // namespace tallivo::ui
