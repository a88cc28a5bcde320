#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/calculator.h"
#include "engine/paste_text.h"
#include "engine/registers.h"
#include "tape/chunked_vector.h"
#include "tape/input.h"
#include "tape/operation.h"
#include "tape/record_panel.h"
#include "tape/tape_model.h"
#include "tape/undo_history.h"

namespace tallivo::tape {

// What a run starts from: an empty calculator, or a tape and panel restored from a stored
// session.  Its lines have no input and cannot be corrected.
struct BaseState {
    std::vector<std::string> tape;
    PanelTexts panel;
    engine::Registers registers;
};

enum class EditFault {
    kNoSuchLine,
    kRestoredLine,      // a line the run started with
    kComputedLine,      // a separator, a total, a result, an empty line
    kNotAddOrSubtract,  // Change + / - on a line of another key
    kNotAnItemKey,      // an item is inserted with +, -, x, / or = only
    kAmount,            // the new amount is not one; `amount` says why
};

struct EditRefusal {
    EditFault fault = EditFault::kNoSuchLine;
    engine::PasteRefusal amount;
};

struct DocumentInput;
struct TapeDocument;
struct KeptHistory;
class TapeRecord;

enum class OpenFault {
    kKey,          // not a key of the face, or Print, which a replay must not press
    kAmount,       // not an amount a paste takes
    kDecimals,     // not a decimal setting
    kNoSuchLine,   // the tape has no such line
    kNoteTooLong,  // more than kNoteMaxCharacters characters
};

// Why a document could not be opened: which of its inputs, marks or notes, or its selection.
struct OpenRefusal {
    enum class Part { kInput, kMark, kNote, kSelected };

    Part part = Part::kInput;
    std::size_t index = 0;  // among the document's inputs, marks or notes
    OpenFault fault = OpenFault::kKey;

    friend bool operator==(const OpenRefusal&, const OpenRefusal&) = default;
};

// A document being opened a piece at a time (TapeRecord::StartOpening): on a scratch record
// of its own, so that a refusal at any piece leaves the record to be opened as it was.
class DocumentOpening {
  public:
    // Runs the inputs of `piece`, whose amounts it holds, after those before.  A refusal
    // names the input by its place among all of them.
    [[nodiscard]] std::optional<OpenRefusal> RunInputs(const TapeDocument& piece);
    // Puts back the marks, notes and selection of `rest`, which name the lines of all the
    // inputs run; its base and inputs are not looked at.
    [[nodiscard]] std::optional<OpenRefusal> End(const TapeDocument& rest);

  private:
    friend class TapeRecord;
    DocumentOpening() = default;
    std::unique_ptr<TapeRecord> scratch_;
};

enum class AppendFault {
    kNoItems,
    kAmount,  // an amount is not one; `amount` says why
};

struct AppendRefusal {
    AppendFault fault = AppendFault::kNoItems;
    std::size_t item = 0;  // kAmount: which
    engine::PasteRefusal amount;
};

// Inputs between two checkpoints of the calculator's state.  A replay starts at the nearest
// checkpoint before a splice, so this bounds the time of an undo and of a correction near the
// end; each checkpoint costs a few hundred bytes.
inline constexpr std::size_t kDefaultCheckpointInterval = 1024;

// The calculator as a replayable record of its inputs.  Its state (tape, panel, registers) is
// always what the inputs give when run from the base state, so a past amount can be corrected:
// the input list is spliced and the inputs after the splice run again through the same
// calculator, from the nearest checkpoint.  Every edit of the list, an ordinary key press
// included, can be undone and redone.
class TapeRecord {
  public:
    explicit TapeRecord(const BaseState& base = {},
                        std::size_t checkpointInterval = kDefaultCheckpointInterval);
    TapeRecord(const TapeRecord&) = delete;
    TapeRecord& operator=(const TapeRecord&) = delete;
    ~TapeRecord() = default;

    // Starts again from `base`, as a stored session comes back: no inputs, no history, and
    // input ids counted from the start again.
    void Reset(const BaseState& base);
    // The same with the base's lines given one at a time, as a stored session is read, so they
    // are never held twice: StartBase empties the tape, AppendBaseLine adds a line, and EndBase
    // starts the record from those lines and `panel` and `registers`.  Nothing else is done
    // with the record in between.
    void StartBase() { model_.Reset({}); }
    // While held, the tape's listeners hear of no change of lines; Release tells them once that
    // every line was replaced, so a stored session read line by line is shown when it is whole.
    void HoldLineNews() { model_.HoldLineNews(); }
    void ReleaseLineNews() { model_.ReleaseLineNews(); }
    void AppendBaseLine(std::string_view line) { model_.AppendStartLine(line); }
    void EndBase(const PanelTexts& panel, const engine::Registers& registers);

    // An ordinary key press.  Print selects the tape's last line, then runs the print hook; it
    // is not recorded: it changes nothing that a replay must repeat.
    void PressKey(engine::KeyNumber key);
    // A paste: recorded as the amount it set, or refused with nothing recorded.
    [[nodiscard]] std::optional<engine::PasteRefusal> PasteEntry(std::string_view text,
                                                                 const engine::NumberMarks& marks);
    // Items at the end of the tape, all of them one step to undo: each amount's entry, without
    // its "-", set as the entry as a paste sets it, then - for an entry with a "-" and +
    // otherwise.  Only the entries are read.  Refused with nothing recorded when there are none,
    // or when an entry is not one a paste takes with the neutral marks.
    std::optional<AppendRefusal> AppendItems(std::span<const engine::PastedAmount> amounts);
    // Recorded when it changes the setting.
    void SetDecimals(std::int16_t decimals);
    void SetPrintHook(std::function<void()> hook) { printHook_ = std::move(hook); }
    // The panel's selected line becomes `line` (none when it is not on the tape): what the
    // user selected on the tape, which no input repeats.
    void SelectLine(engine::TapeIndex line);

    // Hears every operation done from now on, and every Reset; null for none.
    void SetOperationListener(OperationListener* listener) { listener_ = listener; }
    // Does `operation` again, as when it was heard; false when the record refuses it.
    bool Apply(const Operation& operation);
    // The state the record started from at its last Reset, as that was given.
    [[nodiscard]] BaseState Base() const;
    // Becomes the tape `document` holds: started again from its base, its inputs run with
    // new ids and no undo history, its marks, notes and selection put back.  The operation
    // listener hears a reset, the tape's listeners that every line was replaced.  A refused
    // document leaves the record as it was.
    [[nodiscard]] std::optional<OpenRefusal> Open(const TapeDocument& document);
    // The same a piece at a time, as a kept file is read, so that the whole document is never
    // held besides the record: the opening starts from `base`, takes the inputs in pieces and
    // then the marks, notes and selection (DocumentOpening); this record becomes it once it
    // has taken them all.
    [[nodiscard]] DocumentOpening StartOpening(const BaseState& base) const;
    void Open(DocumentOpening&& opened);

    // Whether line `line` shows an entered amount that can be corrected.
    [[nodiscard]] std::optional<EditRefusal> CheckEditable(engine::TapeIndex line) const;
    // The amount of line `line` becomes `amount` (read as a paste is), as if it had been the
    // entry when its key was pressed.
    std::optional<EditRefusal> EditAmount(engine::TapeIndex line, std::string_view amount,
                                          const engine::NumberMarks& marks);
    // A + line becomes -, a - line +.
    std::optional<EditRefusal> ChangeSign(engine::TapeIndex line);
    // The item is taken out: its key and the keys that typed its amount.
    std::optional<EditRefusal> VoidItem(engine::TapeIndex line);
    // A new item, `amount` and `key` (+, -, x, / or =), goes before the item of line `line`.
    std::optional<EditRefusal> InsertItemBefore(engine::TapeIndex line, std::string_view amount,
                                                const engine::NumberMarks& marks,
                                                engine::KeyNumber key);
    // Sets the note of line `line`; an empty text removes it (TapeModel::SetNote).
    std::optional<NoteRefusal> SetNote(engine::TapeIndex line, std::string_view note) {
        return model_.SetNote(line, note);
    }
    // The line the last correction was about, where the tape has it now; none after a void.
    [[nodiscard]] std::optional<engine::TapeIndex> EditedLine() const {
        return model_.Find(edited_);
    }

    bool Undo();
    bool Redo();
    [[nodiscard]] bool CanUndo() const { return history_.CanUndo(); }
    [[nodiscard]] bool CanRedo() const { return history_.CanRedo(); }
    // How many edits Undo can take back, one a call.
    [[nodiscard]] std::size_t UndoDepth() const { return history_.UndoDepth(); }

    [[nodiscard]] const TapeModel& Tape() const { return model_; }
    // Hears every change of the tape's lines and notes, in the order listeners were added.
    void AddTapeListener(TapeListener* listener) { model_.AddListener(listener); }
    [[nodiscard]] const PanelTexts& Panel() const { return panel_.Texts(); }
    [[nodiscard]] const engine::Registers& Registers() const { return calc_.Registers(); }
    [[nodiscard]] const InputList& Inputs() const { return inputs_; }
    [[nodiscard]] const std::string& AmountText(const Input& input) const {
        return amounts_[input.Text()];
    }
    // The set-entry inputs' amounts, which Input::text indexes.
    [[nodiscard]] const ChunkedVector<std::string, true>& Amounts() const { return amounts_; }
    [[nodiscard]] std::size_t CheckpointCount() const { return checkpoints_.size(); }

    // What a kept tape is made of (kept_tape.h).
    [[nodiscard]] const UndoHistory& History() const { return history_; }
    // The first input a correction of a line on the tape now runs again: the start of the
    // entry before the first line that an input wrote; the input count when none did.
    [[nodiscard]] std::size_t FirstRerunInput() const;
    // The last checkpoint at or before input `input`: how many inputs it follows, the tape,
    // panel and registers there, and the keys of the tape's lines there.
    struct CheckpointState {
        std::size_t input = 0;
        BaseState state;
        std::vector<LineKey> keys;
    };
    [[nodiscard]] CheckpointState CheckpointAtOrBefore(std::size_t input) const;
    // Puts back the history of a kept tape on a record just opened from its document, with
    // no history of its own.  False, with the record as it was, when the history cannot be
    // the one of these inputs.
    [[nodiscard]] bool RestoreHistory(const KeptHistory& kept);
    // Forgets all but the newest `count` steps of Undo and of Redo.
    void KeepNewestSteps(std::size_t count) { history_.KeepNewest(count); }

  private:
    friend class DocumentOpening;
    struct Checkpoint {
        std::size_t input = 0;  // the state after this many inputs
        TapeModel::Position tape;
        engine::Registers registers;
        PanelTexts panel;
    };
    // Tells the operation listener of the model's note changes.
    class NoteRelay final : public TapeListener {
      public:
        explicit NoteRelay(TapeRecord& record) : record_(record) {}
        void LineAppended(engine::TapeIndex /*index*/) override {}
        void TapeCleared() override {}
        void LinesReplaced(engine::TapeIndex /*first*/) override {}
        void NoteChanged(engine::TapeIndex index) override;

      private:
        TapeRecord& record_;
    };
    struct Target {
        std::size_t input = 0;     // position of the input that wrote the line
        std::size_t runStart = 0;  // first input of the entry run before it
    };

    [[nodiscard]] std::optional<std::size_t> PositionOf(InputId id) const;
    [[nodiscard]] std::variant<Target, EditRefusal> FindTarget(engine::TapeIndex line) const;
    [[nodiscard]] std::variant<Input, EditRefusal> SetEntryInput(std::string_view amount,
                                                                 const engine::NumberMarks& marks);
    void Record(Input input);
    // A kept history refused after its amounts were taken: back to `amounts` and `nextId`.
    bool Unrestored(std::size_t amounts, InputId nextId);
    // Does a heard kAppendItems again from its text.
    bool AppendHeardItems(std::string_view text);
    void Tell(OperationKind kind, engine::TapeIndex line = engine::kNoTapeLine,
              std::int16_t value = 0, std::string text = {}) const;
    void Run(const Input& input);
    void KeepCheckpoint(std::size_t inputsRun);
    // Everything but the tape's lines starts again from `panel` and `registers`.
    void StartAgain(const PanelTexts& panel, const engine::Registers& registers);
    // The tape's lines are the base's: the first checkpoint is taken and the listener told.
    void BaseEnded();
    void Correct(std::size_t position, std::size_t count, std::span<const Input> with);
    void Replay(const Splice& splice, bool correction);
    // Open's work, which stops at the first refusal wherever it has got to: the base, then
    // the inputs a piece at a time, then the marks, notes and selection.
    std::optional<OpenRefusal> Become(const TapeDocument& document);
    void BecomeBase(const BaseState& base);
    std::optional<OpenRefusal> BecomeInputs(const TapeDocument& piece);
    std::optional<OpenRefusal> BecomeMarked(const TapeDocument& document);
    // Takes the state of `other` (tape, panel, registers, inputs, checkpoints, history); its
    // listeners, print hook and interval stay.  `other` is left with this one's old lists, to
    // be freed with it.
    void TakeStateOf(TapeRecord& other);
    // The input a document's input stands for, with a new id; none when the calculator
    // refuses it.
    std::optional<Input> InputOf(const TapeDocument& document, const DocumentInput& input);

    TapeModel model_;
    RecordPanel panel_;
    engine::Calculator calc_;
    InputList inputs_;
    ChunkedVector<std::string, true> amounts_;
    std::vector<Checkpoint> checkpoints_;
    UndoHistory history_;
    std::size_t interval_;
    // The input just run emptied a tape that had lines.
    bool cleared_ = false;
    InputId nextId_ = kNoInput + 1;
    LineKey edited_;
    std::function<void()> printHook_;
    OperationListener* listener_ = nullptr;
    NoteRelay noteRelay_{*this};
};

}  // namespace tallivo::tape
