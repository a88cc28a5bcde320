/*
 * Runs the corrections of the tape from menu actions, double-clicks and F2, and shows why one is
 * refused. Most go through Correct, which calls the controller under a busy cursor and then either
 * hides the note or hands the refusal to Refuse. The controller's Changed signal comes back to
 * Follow, which closes a stale editor and sets again which actions are enabled. Since
 * double-clicks and F2 bypass the actions, the handlers check the line themselves or rely on the
 * controller's refusal.
 */
#include "ui/edit/correction_commands.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

#include "tape/tape_model.h"
#include "ui/commands/window_actions.h"
#include "ui/commands/window_commands.h"
#include "ui/edit/amount_editor.h"
#include "ui/edit/edit_refusal_note.h"
#include "ui/edit/insert_item_dialog.h"
#include "ui/edit/note_dialog.h"
#include "ui/face/display_note.h"
#include "ui/tape/record_controller.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui {
namespace {

// The amount of a line that shows one, as the model holds it, written with the locale's
// decimal mark: the editor's text is read back with the locale's marks, where "1.234" would be
// a thousand and more if the decimal mark is ",".
QString AmountOf(std::string_view text, const engine::NumberMarks& marks) {
    // The view need not end in a null, so its size is passed along. With "," as the decimal mark,
    // "1234.5" becomes "1234,5"; no grouping marks are added.
    QString amount = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (marks.decimal != U'.') {
        const char32_t mark[] = {marks.decimal};
        amount.replace(QLatin1Char('.'), QString::fromUcs4(mark, 1));
    }
    return amount;
}

// The busy cursor over the application while a long replay runs, when `on`.
class BusyCursor {
  public:
    // Qt stacks override cursors, so each one set must be restored exactly once. on_ remembers
    // whether this object set one, and copying is barred because a copy would restore it a second
    // time.
    explicit BusyCursor(bool on) : on_(on) {
        if (on_) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor() {
        if (on_) {
            QApplication::restoreOverrideCursor();
        }
    }

  private:
    bool on_;
};

}  // namespace

// Nothing here needs deleting by hand: this object is a child of the window, and the editor is a
// child of the tape's viewport.
CorrectionCommands::CorrectionCommands(QWidget& window, RecordController& controller,
                                       TapeView& tape, const WindowActions& actions,
                                       DisplayNote& note)
    : QObject(&window),
      window_(window),
      controller_(controller),
      tape_(tape),
      actions_(actions),
      note_(note),
      editor_(new AmountEditor(tape)) {
    connect(&actions[Command::kEditAmount], &QAction::triggered, this,
            [this] { OpenEditor(controller_.Selected()); });
    connect(&actions[Command::kChangeSign], &QAction::triggered, this,
            &CorrectionCommands::ChangeSign);
    connect(&actions[Command::kVoidItem], &QAction::triggered, this, &CorrectionCommands::VoidItem);
    connect(&actions[Command::kInsertItem], &QAction::triggered, this,
            &CorrectionCommands::InsertItem);
    connect(&actions[Command::kAddNote], &QAction::triggered, this, &CorrectionCommands::AddNote);
    connect(&actions[Command::kUndo], &QAction::triggered, this,
            [this] { MoveInHistory(&RecordController::Undo); });
    connect(&actions[Command::kRedo], &QAction::triggered, this,
            [this] { MoveInHistory(&RecordController::Redo); });
    connect(editor_, &AmountEditor::Applied, this, &CorrectionCommands::ApplyAmount);
    connect(&controller, &RecordController::Changed, this, &CorrectionCommands::Follow);

    // Both are watched because keys arrive at the tape itself and mouse events at its viewport.
    tape.installEventFilter(this);
    tape.viewport()->installEventFilter(this);
    // No change has been heard yet, so the actions get their first state here.
    UpdateActions();
}

void CorrectionCommands::Follow(const RecordChange& change) {
    // The editor selects its own line as it opens, so a move of the selection must not close it.
    // After any other change its row may stand for another line.
    if (change.kind != RecordChange::Kind::kSelection) {
        editor_->Close();
    }
    UpdateActions();
}

bool CorrectionCommands::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            if (watched == tape_.viewport()) {
                const auto* click = static_cast<QMouseEvent*>(event);
                // Negative where there is no line; the double-click then goes on to the tape as
                // usual.
                const int row = tape_.LineAt(click->position().toPoint());
                if (click->button() == Qt::LeftButton && row >= 0) {
                    OpenEditor(row);
                    return true;
                }
            }
            break;
        case QEvent::KeyPress:
            // F2 reaches the tape only while Edit Amount is disabled: say why.
            if (watched == &tape_ && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2 &&
                static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
                OpenEditor(controller_.Selected());
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
            // A right-click picks the line the context menu's commands act on, before the
            // menu opens.
            if (const auto* click = static_cast<QMouseEvent*>(event);
                watched == tape_.viewport() && click->button() == Qt::RightButton) {
                const int row = tape_.LineAt(click->position().toPoint());
                if (row >= 0) {
                    // The event is not consumed: the press still reaches the tape after the
                    // selection has moved.
                    controller_.SelectLine(row);
                }
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void CorrectionCommands::UpdateActions() {
    const tape::TapeRecord& record = controller_.Record();
    const int row = controller_.Selected();
    const bool onLine = row >= 0 && row < record.Tape().Size();
    // CheckEditable returns a refusal, so an empty result means the line can be changed. The order
    // of the tests matters: the record is asked about the row only once it is known to exist, and
    // so is IsAddOrSubtract below.
    const bool editable = onLine && !record.CheckEditable(row);
    actions_[Command::kEditAmount].setEnabled(editable);
    actions_[Command::kChangeSign].setEnabled(editable && IsAddOrSubtract(row));
    actions_[Command::kVoidItem].setEnabled(editable);
    actions_[Command::kInsertItem].setEnabled(editable);
    // A note needs only a line, so one that cannot be corrected can still have a note.
    actions_[Command::kAddNote].setEnabled(onLine);
    actions_[Command::kUndo].setEnabled(record.CanUndo());
    actions_[Command::kRedo].setEnabled(record.CanRedo());
}

// Finds the input that wrote the line by its id and looks at its key. The row must be on the tape;
// a line whose input is not in the list counts as neither.
bool CorrectionCommands::IsAddOrSubtract(int row) const {
    const tape::TapeRecord& record = controller_.Record();
    const tape::InputId id = record.Tape().Key(row).input;
    const tape::InputList& inputs = record.Inputs();
    // The selected line is most often one of the last.
    const auto found = std::find_if(inputs.Rbegin(), inputs.Rend(),
                                    [id](const tape::Input& input) { return input.id == id; });
    return found != inputs.Rend() && found->kind == tape::InputKind::kKey &&
           (found->value == engine::key::kAdd || found->value == engine::key::kSubtract);
}

void CorrectionCommands::OpenEditor(int row) {
    // Closed first, so that a refusal for the new line does not leave the editor open over the old
    // one.
    editor_->Close();
    if (const std::optional<tape::EditRefusal> refusal = controller_.Record().CheckEditable(row)) {
        Refuse(EditRefusalNote(*refusal));
        return;
    }
    note_.hide();
    editor_->Open(row, AmountOf(controller_.Tape().Amount(row), LocaleMarks()));
}

void CorrectionCommands::ApplyAmount(int row, const QString& amount) {
    // Refused, the editor stays open to try again.
    if (Correct(row,
                [&] { return controller_.EditAmount(row, amount.toStdString(), LocaleMarks()); })) {
        editor_->Close();
    }
}

void CorrectionCommands::ChangeSign() {
    const int row = controller_.Selected();
    Correct(row, [&] { return controller_.ChangeSign(row); });
}

void CorrectionCommands::VoidItem() {
    const int row = controller_.Selected();
    Correct(row, [&] { return controller_.VoidItem(row); });
}

void CorrectionCommands::InsertItem() {
    const int row = controller_.Selected();
    // Asked before the dialog opens, so that nobody types an item for a line that cannot take one.
    // An amount refused afterwards is only reported, as the dialog has closed by then.
    if (const std::optional<tape::EditRefusal> refusal = controller_.Record().CheckEditable(row)) {
        Refuse(EditRefusalNote(*refusal));
        return;
    }
    InsertItemDialog dialog(window_);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    Correct(row, [&] {
        return controller_.InsertItemBefore(row, dialog.Amount().toStdString(), LocaleMarks(),
                                            dialog.Key());
    });
}

void CorrectionCommands::AddNote() {
    const int row = controller_.Selected();
    if (row < 0 || row >= controller_.Tape().Size()) {
        Refuse(NoteRefusalNote(tape::NoteRefusal::kNoSuchLine));
        return;
    }
    // Null when the line has no note. The text is copied before the dialog runs, so the pointer is
    // not used after it.
    const std::string* current = controller_.Tape().Note(row);
    const std::optional<QString> note =
        AskNote(window_, current ? QString::fromStdString(*current) : QString());
    // No value means the dialog was cancelled. An empty text is an answer and goes on to SetNote,
    // to remove the note.
    if (!note) {
        return;
    }
    if (const std::optional<tape::NoteRefusal> refusal =
            controller_.SetNote(row, note->toStdString())) {
        Refuse(NoteRefusalNote(*refusal));
        return;
    }
    note_.hide();
}

void CorrectionCommands::MoveInHistory(bool (RecordController::*move)()) {
    editor_->Close();
    bool moved = false;
    {
        // Where the edit was is not known beforehand: it may have been at the top.
        const BusyCursor busy(controller_.Tape().Size() > kBusyLines);
        moved = (controller_.*move)();
    }
    // When there was nothing to undo or redo, a refusal still showing stays.
    if (moved) {
        note_.hide();
    }
}

bool CorrectionCommands::Correct(int row,
                                 const std::function<std::optional<tape::EditRefusal>()>& correct) {
    std::optional<tape::EditRefusal> refusal;
    {
        // On a tape of 25000 lines, correcting row 4000 leaves 21000 and shows the busy cursor;
        // row 6000 leaves 19000 and does not. The block ends before a refusal is shown, so the
        // normal cursor is back by then.
        const BusyCursor busy(controller_.Tape().Size() - row > kBusyLines);
        refusal = correct();
    }
    if (refusal) {
        Refuse(EditRefusalNote(*refusal));
        return false;
    }
    note_.hide();
    return true;
}

void CorrectionCommands::Refuse(const QString& why) {
    QApplication::beep();
    note_.Show(why);
    Q_EMIT NoteShown(why);
}

}  // namespace tallivo::ui
