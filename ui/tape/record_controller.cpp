/*
 * Runs each change of the record in three steps: Begin empties news_, the record's own method
 * reports back through the listener methods, which note in news_ what it touched, and Finish sends
 * the result as one Changed signal. A refused change returns before Finish, so it sends no signal,
 * and the next Begin wipes whatever it had gathered. Operations and resets go on to the journal as
 * they are reported, ahead of that signal. The print hook stands apart and sends a signal of its
 * own.
 */
#include "ui/tape/record_controller.h"

#include <algorithm>
#include <utility>

#include "session/record_restorer.h"

namespace tallivo::ui {

RecordController::RecordController(QObject* parent) : QObject(parent) {
    record_.SetOperationListener(this);
    record_.AddTapeListener(this);
    record_.SetPrintHook([this] {
        // The view shows the last line selected while the print dialog is open.
        RecordChange selection;
        // A change of its own, not news_, so that whatever is being gathered there stays whole for
        // its Finish.
        selection.kind = RecordChange::Kind::kSelection;
        Q_EMIT Changed(selection);
        if (printer_) {
            printer_();
        }
    });
}

RecordController::~RecordController() {
    // record_ is destroyed only after this body, so it is told first to report no more operations
    // here.
    record_.SetOperationListener(nullptr);
}

void RecordController::Begin() {
    news_ = RecordChange{};
}

void RecordController::Finish(RecordChange::Kind kind, std::optional<engine::TapeIndex> select) {
    // The selection moves before the signal, so listeners find it already in the record. A line
    // outside the tape is ignored.
    if (select && *select >= 0 && *select < record_.Tape().Size() &&
        *select != record_.Panel().selected) {
        record_.SelectLine(*select);
    }
    // Judged by the kind alone, without comparing panels: a key that leaves the display as it was
    // still counts as a panel change.
    news_.kind = kind;
    news_.panelChanged =
        kind != RecordChange::Kind::kSelection && kind != RecordChange::Kind::kNote;
    // A copy: a listener may run another verb, which gathers news of its own.
    const RecordChange change = std::exchange(news_, RecordChange{});
    Q_EMIT Changed(change);
}

void RecordController::Press(engine::KeyNumber key, engine::CharCode typed) {
    Begin();
    record_.PressKey(key);
    // Set after Begin, which would wipe it. Every press ends in a signal, even one that changes no
    // line.
    news_.typed = typed;
    Finish(RecordChange::Kind::kKey);
}

std::optional<engine::PasteRefusal> RecordController::Paste(std::string_view text,
                                                            const engine::NumberMarks& marks) {
    Begin();
    std::optional<engine::PasteRefusal> refusal = record_.PasteEntry(text, marks);
    if (!refusal) {
        Finish(RecordChange::Kind::kPaste);
    }
    return refusal;
}

std::optional<tape::AppendRefusal> RecordController::AppendItems(
    std::span<const engine::PastedAmount> amounts) {
    Begin();
    std::optional<tape::AppendRefusal> refusal = record_.AppendItems(amounts);
    if (!refusal) {
        Finish(RecordChange::Kind::kAppend);
    }
    return refusal;
}

void RecordController::SetDecimals(std::int16_t decimals) {
    // The setting already in force makes no operation and no signal.
    if (decimals == record_.Registers().intDP) {
        return;
    }
    Begin();
    record_.SetDecimals(decimals);
    Finish(RecordChange::Kind::kDecimals);
}

void RecordController::SelectLine(engine::TapeIndex line) {
    // A line outside the tape, such as 5 on a tape of five lines, counts as no line and takes the
    // selection away.
    const engine::TapeIndex chosen =
        line >= 0 && line < record_.Tape().Size() ? line : engine::kNoTapeLine;
    // A view that answers Changed by selecting the same line again ends here, so the two cannot
    // call each other forever.
    if (chosen == record_.Panel().selected) {
        return;
    }
    Begin();
    record_.SelectLine(chosen);
    Finish(RecordChange::Kind::kSelection);
}

// Runs one edit through `correct` and then chooses the selection. `editsLine` is true where the
// edit leaves a line to point at, and false for a void, whose line is gone.
std::optional<tape::EditRefusal> RecordController::Correct(
    const std::function<std::optional<tape::EditRefusal>()>& correct, engine::TapeIndex line,
    bool editsLine) {
    Begin();
    std::optional<tape::EditRefusal> refusal = correct();
    if (refusal) {
        return refusal;
    }
    engine::TapeIndex select = 0;
    if (editsLine) {
        // The record says where the edited line is now; `line` serves only when it names none.
        select = record_.EditedLine().value_or(line);
        news_.editedLine = select;
    } else {
        // A void selects the line now at the voided one's place, or the last line.
        select = std::min(line, record_.Tape().Size() - 1);
    }
    Finish(RecordChange::Kind::kCorrection, select);
    return std::nullopt;
}

std::optional<tape::EditRefusal> RecordController::EditAmount(engine::TapeIndex line,
                                                              std::string_view amount,
                                                              const engine::NumberMarks& marks) {
    // Capturing by reference works because Correct runs the lambda before it returns and does not
    // keep it.
    return Correct([&] { return record_.EditAmount(line, amount, marks); }, line, true);
}

std::optional<tape::EditRefusal> RecordController::ChangeSign(engine::TapeIndex line) {
    return Correct([&] { return record_.ChangeSign(line); }, line, true);
}

std::optional<tape::EditRefusal> RecordController::VoidItem(engine::TapeIndex line) {
    return Correct([&] { return record_.VoidItem(line); }, line, false);
}

std::optional<tape::EditRefusal> RecordController::InsertItemBefore(
    engine::TapeIndex line, std::string_view amount, const engine::NumberMarks& marks,
    engine::KeyNumber key) {
    return Correct([&] { return record_.InsertItemBefore(line, amount, marks, key); }, line, true);
}

std::optional<tape::NoteRefusal> RecordController::SetNote(engine::TapeIndex line,
                                                           std::string_view note) {
    Begin();
    std::optional<tape::NoteRefusal> refusal = record_.SetNote(line, note);
    if (!refusal) {
        // The noted line also becomes the selected one.
        Finish(RecordChange::Kind::kNote, line);
    }
    return refusal;
}

bool RecordController::Undo() {
    return MoveInHistory(&tape::TapeRecord::Undo, RecordChange::Kind::kUndo);
}

bool RecordController::Redo() {
    return MoveInHistory(&tape::TapeRecord::Redo, RecordChange::Kind::kRedo);
}

bool RecordController::MoveInHistory(bool (tape::TapeRecord::*move)(), RecordChange::Kind kind) {
    Begin();
    // The move reports the lines it writes through the listener methods, so linesFrom is ready
    // when it returns. With nothing to undo or redo there is no signal.
    if (!(record_.*move)()) {
        return false;
    }
    // The first line the move wrote again, where that is above the last line: a correction's,
    // taken back or made again.  A key taken back or pressed again at the end, and Clear All,
    // which rewrites the tape from its first line, leave the record's own choice, the last
    // line.
    const engine::TapeIndex first = news_.linesFrom.value_or(0);
    std::optional<engine::TapeIndex> select;
    if (first > 0 && first < record_.Tape().Size() - 1) {
        select = first;
    }
    Finish(kind, select);
    return true;
}

std::optional<tape::OpenRefusal> RecordController::Open(const tape::TapeDocument& document) {
    Begin();
    std::optional<tape::OpenRefusal> refusal = record_.Open(document);
    if (!refusal) {
        Finish(RecordChange::Kind::kStart);
    }
    return refusal;
}

void RecordController::StartFrom(const tape::BaseState& base) {
    Begin();
    record_.Reset(base);
    Finish(RecordChange::Kind::kStart);
}

session::StoredSession RecordController::StartFromStored(const std::string& path) {
    Begin();
    // Taken before the restorer touches the record, as the state to fall back on.
    const tape::BaseState start = record_.Base();
    session::StoredSession stored;
    {
        // The block ends the restorer's life before the record is reset or the signal goes out.
        session::RecordRestorer restorer(record_);
        stored = session::LoadSessionFile(path, restorer);
        const bool whole = stored.kind == session::StoredSession::Kind::kLoaded &&
                           stored.loaded.fault == session::SessionFault::kNone;
        if (whole) {
            const session::LoadedSession& loaded = stored.loaded;
            // A file that held no panel (an empty one, or one cut before its first) keeps
            // the decimal setting that the run started with.
            restorer.Finish(loaded.panelRead ? loaded.session : start);
        }
    }
    // Not simply the opposite of `whole`: for a kind other than kLoaded and kUnreadable neither
    // holds, and the record is not reset.
    const bool broken = stored.kind == session::StoredSession::Kind::kUnreadable ||
                        (stored.kind == session::StoredSession::Kind::kLoaded &&
                         stored.loaded.fault != session::SessionFault::kNone);
    if (broken) {
        // Drops whatever part of a damaged session was already brought back.
        record_.Reset(start);
    }
    // Sent whatever the outcome; the caller learns from `stored` how the load went.
    Finish(RecordChange::Kind::kStart);
    return stored;
}

void RecordController::OperationDone(const tape::Operation& operation) {
    // A moved selection does not count as recorded, yet the journal below still hears it.
    if (operation.kind != tape::OperationKind::kSelectLine) {
        news_.recorded = true;
    }
    if (journal_ != nullptr) {
        journal_->OperationDone(operation);
    }
}

void RecordController::RecordReset() {
    if (journal_ != nullptr) {
        journal_->RecordReset();
    }
}

void RecordController::LineAppended(engine::TapeIndex index) {
    news_.linesFrom = std::min(news_.linesFrom.value_or(index), index);
}

void RecordController::TapeCleared() {
    news_.cleared = true;
    // Indexes gathered so far belong to the emptied tape, so linesFrom starts afresh with the
    // lines written after it.
    news_.linesFrom.reset();
}

void RecordController::LinesReplaced(engine::TapeIndex first) {
    // Shares linesFrom with appended lines: an append at 9 and a rewrite from 4 leave 4.
    news_.linesFrom = std::min(news_.linesFrom.value_or(first), first);
}

void RecordController::NoteChanged(engine::TapeIndex index) {
    news_.noteLine = index;
}

}  // namespace tallivo::ui
