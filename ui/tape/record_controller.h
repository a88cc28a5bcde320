#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/keys.h"
#include "engine/paste_text.h"
#include "session/session_file.h"
#include "tape/operation.h"
#include "tape/tape_document.h"
#include "tape/tape_listener.h"
#include "tape/tape_record.h"

namespace tallivo::ui {

// What one change of the record brought about, as RecordController::changed tells it.
struct RecordChange {
    enum class Kind {
        kKey,         // a key press; `typed` is the character that typed it, or 0
        kPaste,       // a paste set the entry
        kAppend,      // items were appended at the end of the tape as one step
        kDecimals,    // the decimal setting changed
        kCorrection,  // Edit Amount, Change + / -, Void Item or Insert Item Before
        kNote,        // a note was set or removed on `noteLine`
        kUndo,
        kRedo,
        kStart,      // the record started again: a base state, a stored session, a document
        kSelection,  // only the selected line moved
    };
    Kind kind = Kind::kKey;
    engine::CharCode typed = 0;
    // The tape was emptied before any line of `linesFrom` was written.
    bool cleared = false;
    // The first line that was appended or written again; none when no line changed.
    std::optional<engine::TapeIndex> linesFrom;
    // The line whose note changed.
    std::optional<engine::TapeIndex> noteLine;
    // After a correction that changed one line (not a void): where that line is now.
    std::optional<engine::TapeIndex> editedLine;
    // The display, the indicators or the decimal setting may differ.
    bool panelChanged = false;
    // The record did something a saved tape would differ by: an operation other than a move
    // of the selection (the Print key only selects the last line).
    bool recorded = false;
};

// The one owner of the tape record, and the only way to change it: each verb changes the
// record, then `changed` says what changed, once, after the record is whole again.  The
// face, the tape view, the command states and the screen reader's words follow that signal;
// the kept tape hears every operation through the journal (SetJournal), including those a
// stored session does again while it is brought back.
//
// The selected line is the record's: the view shows it, and a move by the user comes back as
// SelectLine, which the journal hears like any operation.
class RecordController final : public QObject,
                               private tape::OperationListener,
                               private tape::TapeListener {
    Q_OBJECT
  public:
    // What the Print key runs, with the record's last line selected.
    using Printer = std::function<void()>;

    explicit RecordController(QObject* parent = nullptr);
    RecordController(const RecordController&) = delete;
    RecordController& operator=(const RecordController&) = delete;
    ~RecordController() override;

    [[nodiscard]] const tape::TapeRecord& Record() const { return record_; }
    [[nodiscard]] const tape::TapeModel& Tape() const { return record_.Tape(); }
    [[nodiscard]] engine::TapeIndex Selected() const { return record_.Panel().selected; }

    void SetPrinter(Printer printer) { printer_ = std::move(printer); }
    // Hears every operation and every start from now on; null for none.  It must live
    // shorter than the controller, or be set to null before it dies.
    void SetJournal(tape::OperationListener* journal) { journal_ = journal; }

    // `typed`: the character that typed the key, or 0 for a click.
    void Press(engine::KeyNumber key, engine::CharCode typed = 0);
    [[nodiscard]] std::optional<engine::PasteRefusal> Paste(std::string_view text,
                                                            const engine::NumberMarks& marks);
    // Appends `amounts` at the end of the tape as items, one undo step.
    std::optional<tape::AppendRefusal> AppendItems(std::span<const engine::PastedAmount> amounts);
    void SetDecimals(std::int16_t decimals);
    // The user moved the tape's selection to `line`.
    void SelectLine(engine::TapeIndex line);

    std::optional<tape::EditRefusal> EditAmount(engine::TapeIndex line, std::string_view amount,
                                                const engine::NumberMarks& marks);
    std::optional<tape::EditRefusal> ChangeSign(engine::TapeIndex line);
    std::optional<tape::EditRefusal> VoidItem(engine::TapeIndex line);
    std::optional<tape::EditRefusal> InsertItemBefore(engine::TapeIndex line,
                                                      std::string_view amount,
                                                      const engine::NumberMarks& marks,
                                                      engine::KeyNumber key);
    std::optional<tape::NoteRefusal> SetNote(engine::TapeIndex line, std::string_view note);
    bool Undo();
    bool Redo();

    // Starts the run again as `document`; a refused document leaves the record as it was.
    std::optional<tape::OpenRefusal> Open(const tape::TapeDocument& document);
    // Starts the run again from `base`.
    void StartFrom(const tape::BaseState& base);
    // Brings back the stored session at `path`; where it cannot be read, or is damaged, the
    // record starts again from the state it started from before.  A file that holds no panel
    // keeps that state's panel and registers.
    session::StoredSession StartFromStored(const std::string& path);

  Q_SIGNALS:
    void Changed(const ui::RecordChange& change);

  private:
    void OperationDone(const tape::Operation& operation) override;
    void RecordReset() override;
    void LineAppended(engine::TapeIndex index) override;
    void TapeCleared() override;
    void LinesReplaced(engine::TapeIndex first) override;
    void NoteChanged(engine::TapeIndex index) override;

    // Starts gathering what the next change does to the tape.
    void Begin();
    // Tells what changed; `select` becomes the record's selected line first, if it is one.
    void Finish(RecordChange::Kind kind, std::optional<engine::TapeIndex> select = std::nullopt);
    std::optional<tape::EditRefusal> Correct(
        const std::function<std::optional<tape::EditRefusal>()>& correct, engine::TapeIndex line,
        bool editsLine);
    bool MoveInHistory(bool (tape::TapeRecord::*move)(), RecordChange::Kind kind);

    tape::TapeRecord record_;
    Printer printer_;
    tape::OperationListener* journal_ = nullptr;
    RecordChange news_;
};

}  // namespace tallivo::ui
