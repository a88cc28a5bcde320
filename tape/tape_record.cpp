/*
 * Runs each input through the calculator, which writes the tape through the panel, and keeps the
 * inputs so that they can be run again. A new input is added to the list, the history and the
 * tape; a correction, undo or redo changes the list and then replays it from the last checkpoint
 * at or before the change. A checkpoint holds registers, panel texts and writing position of one
 * moment, and the first one is the base. Inputs name their amounts by place in amounts_, so the
 * two lists must change hands together. Documents are run on a scratch record, whose state is then
 * taken over.
 */
#include "tape/tape_record.h"

#include <algorithm>
#include <utility>

#include "tape/kept_tape.h"
#include "tape/tape_document.h"

namespace tallivo::tape {
namespace {

// The keys whose first line can be corrected, and the only ones InsertItemBefore takes.
bool ShowsEntry(engine::KeyNumber key) {
    return key == engine::key::kAdd || key == engine::key::kSubtract ||
           key == engine::key::kTimes || key == engine::key::kDivide || key == engine::key::kEquals;
}

// Whether `input` is one the record could hold: a key of the face but Print, a decimal setting,
// or an amount among `amounts` of them.
bool CouldHold(const Input& input, std::size_t amounts, InputId nextId) {
    // An id at or above nextId would be given a second time to some later input.
    if (input.id == kNoInput || input.id >= nextId) {
        return false;
    }
    switch (input.kind) {
        case InputKind::kKey:
            return input.value >= 0 && input.value < engine::key::kCount &&
                   input.value != engine::key::kPrint;
        case InputKind::kSetEntry:
            return input.Text() < amounts;
        case InputKind::kDecimals:
            return input.value >= engine::kFixedMin && input.value <= engine::kFloat;
    }
    return false;
}

// Whether each edit of `stack`, taken from its newest, fits the list it would change, which
// holds `size` inputs before the first.
bool Fits(const HistoryStack& stack, std::size_t size) {
    std::size_t aside = 0;
    // The edits share one list of inputs set aside, so their counts must add up to its length.
    for (const HistoryEdit& edit : stack.edits) {
        aside += edit.aside;
    }
    if (aside != stack.aside.size()) {
        return false;
    }
    // Newest first, as each edit finds the list as the newer one left it. With 10 inputs, an edit
    // with 3 in the list and 1 aside leaves 10 - 3 + 1 = 8 for the next.
    for (auto edit = stack.edits.rbegin(); edit != stack.edits.rend(); ++edit) {
        // The position is tested first, so that size - position cannot wrap below zero; comparing
        // with that difference also avoids a sum that could overflow.
        if (edit->position > size || edit->inList > size - edit->position) {
            return false;
        }
        size = size - edit->inList + edit->aside;
    }
    return true;
}

}  // namespace

// An interval of 0 is taken as 1, which keeps a checkpoint after each input. The base is restored
// before the first checkpoint copies the registers and texts, and the relay is added last.
TapeRecord::TapeRecord(const BaseState& base, std::size_t checkpointInterval)
    : model_(base.tape),
      panel_(model_),
      calc_(panel_),
      interval_(std::max<std::size_t>(checkpointInterval, 1)) {
    panel_.Restore(base.panel);
    calc_.RestoreRegisters(base.registers);
    checkpoints_.push_back(
        Checkpoint{0, model_.WritingPosition(), calc_.Registers(), panel_.Texts()});
    model_.AddListener(&noteRelay_);
}

// The first checkpoint gets its tape position only in BaseEnded, since the end of the base is not
// known until the model has loaded its lines.
void TapeRecord::Reset(const BaseState& base) {
    StartAgain(base.panel, base.registers);
    // Last, so that the listeners find the record whole.
    model_.Reset(base.tape);
    BaseEnded();
}

// Leaves the model's lines alone: they must already be the start lines, with no input's lines
// after them, because BaseEnded takes the end of the log as the end of the base.
void TapeRecord::EndBase(const PanelTexts& panel, const engine::Registers& registers) {
    StartAgain(panel, registers);
    BaseEnded();
}

void TapeRecord::BaseEnded() {
    checkpoints_.front().tape = model_.WritingPosition();
    if (listener_ != nullptr) {
        listener_->RecordReset();
    }
}

// Does not touch the model. The new first checkpoint has an empty tape position, which each caller
// fills in once the base lines are in the log; Base and the replays rely on it.
void TapeRecord::StartAgain(const PanelTexts& panel, const engine::Registers& registers) {
    inputs_.Clear();
    amounts_.Clear();
    history_ = UndoHistory();
    nextId_ = kNoInput + 1;
    edited_ = {};
    panel_.Restore(panel);
    calc_.RestoreRegisters(registers);
    checkpoints_.assign(1, Checkpoint{0, {}, calc_.Registers(), panel_.Texts()});
}

// Built from the first checkpoint and the log, not from the tape, so base lines are still given
// after a Clear All has taken them off the tape.
BaseState TapeRecord::Base() const {
    const Checkpoint& start = checkpoints_.front();
    BaseState state{{}, start.panel, start.registers};
    // The start lines are the first of the log, and a replay never rewinds before them.
    state.tape.reserve(start.tape.end);
    for (std::size_t at = 0; at < start.tape.end; ++at) {
        state.tape.push_back(model_.Logged(at));
    }
    return state;
}

// The scratch gets this record's checkpoint interval, because its checkpoints become this record's
// when it is taken over. This record does not change until then.
DocumentOpening TapeRecord::StartOpening(const BaseState& base) const {
    DocumentOpening opening;
    opening.scratch_ = std::make_unique<TapeRecord>(BaseState{}, interval_);
    opening.scratch_->BecomeBase(base);
    return opening;
}

// May be called for one piece after another: each goes on from the state the last one left, and a
// refusal counts its input over all the pieces.
std::optional<OpenRefusal> DocumentOpening::RunInputs(const TapeDocument& piece) {
    return scratch_->BecomeInputs(piece);
}

std::optional<OpenRefusal> DocumentOpening::End(const TapeDocument& rest) {
    return scratch_->BecomeMarked(rest);
}

// Uses up the opening: its scratch is freed here, so it can be neither run further nor opened
// again. The scratch holds the whole document only when RunInputs and End gave no refusal.
void TapeRecord::Open(DocumentOpening&& opened) {
    TakeStateOf(*opened.scratch_);
    opened.scratch_.reset();
    if (listener_ != nullptr) {
        listener_->RecordReset();
    }
}

std::optional<OpenRefusal> TapeRecord::Open(const TapeDocument& document) {
    // Only running the inputs tells which lines the tape will have, so the document is run on
    // a scratch record, which this one becomes when the whole of it was taken: a refusal found
    // halfway leaves this record as it was.  The scratch has no listener, so the notes and
    // selection put back are not heard one by one.
    TapeRecord scratch({}, interval_);
    if (std::optional<OpenRefusal> refusal = scratch.Become(document)) {
        return refusal;
    }
    TakeStateOf(scratch);
    if (listener_ != nullptr) {
        listener_->RecordReset();
    }
    return std::nullopt;
}

// The panel and the calculator were built on this record's own model and panel, so they are given
// the other's texts and registers, while the lists are swapped whole. The other record is left
// with a mixture and is only fit to be dropped.
void TapeRecord::TakeStateOf(TapeRecord& other) {
    using std::swap;
    panel_.Restore(other.panel_.Texts());
    calc_.RestoreRegisters(other.calc_.Registers());
    swap(inputs_, other.inputs_);
    swap(amounts_, other.amounts_);
    swap(checkpoints_, other.checkpoints_);
    swap(history_, other.history_);
    nextId_ = other.nextId_;
    edited_ = other.edited_;
    // Last, so that the tape's listeners find the record whole.
    model_.SwapLines(other.model_);
}

// The order matters: marks, notes and the selection name lines that exist only once the inputs
// have run.
std::optional<OpenRefusal> TapeRecord::Become(const TapeDocument& document) {
    BecomeBase(document.base);
    if (std::optional<OpenRefusal> refusal = BecomeInputs(document)) {
        return refusal;
    }
    return BecomeMarked(document);
}

// Like Reset, but without telling the record's listener, which hears of an opened document once,
// when it is whole.
void TapeRecord::BecomeBase(const BaseState& base) {
    StartAgain(base.panel, base.registers);
    model_.Reset(base.tape);
    checkpoints_.front().tape = model_.WritingPosition();
}

// Runs the inputs without entering them in the history, so they cannot be undone one by one. Those
// before a refused one stay in the record, which is why this works on a scratch.
std::optional<OpenRefusal> TapeRecord::BecomeInputs(const TapeDocument& piece) {
    const std::size_t before = inputs_.Size();
    for (std::size_t i = 0; i < piece.inputs.size(); ++i) {
        const std::optional<Input> input = InputOf(piece, piece.inputs[i]);
        if (!input) {
            const InputKind kind = piece.inputs[i].kind;
            // The place is counted from the document's first input: with 100 inputs taken before,
            // a fault at i = 3 is told as input 103.
            return OpenRefusal{OpenRefusal::Part::kInput, before + i,
                               kind == InputKind::kKey        ? OpenFault::kKey
                               : kind == InputKind::kSetEntry ? OpenFault::kAmount
                                                              : OpenFault::kDecimals};
        }
        inputs_.PushBack(*input);
        Run(*input);
        KeepCheckpoint(inputs_.Size());
    }
    return std::nullopt;
}

std::optional<OpenRefusal> TapeRecord::BecomeMarked(const TapeDocument& document) {
    // The ids were given in order, and no correction has moved an input since: the tape's
    // keys rise with its lines.
    const auto lineOf = [&](const DocumentLine& line) -> std::optional<engine::TapeIndex> {
        // A base line is named by its ordinal alone. Any other is named by its input's place in
        // the document, which is turned into the id that input was given here.
        if (line.input == DocumentLine::kBaseLines) {
            return model_.FindInOrder(LineKey{kNoInput, line.ordinal});
        }
        if (line.input >= inputs_.Size()) {
            return std::nullopt;
        }
        return model_.FindInOrder(LineKey{inputs_[line.input].id, line.ordinal});
    };
    for (std::size_t i = 0; i < document.marks.size(); ++i) {
        const std::optional<engine::TapeIndex> line = lineOf(document.marks[i].line);
        if (!line) {
            return OpenRefusal{OpenRefusal::Part::kMark, i, OpenFault::kNoSuchLine};
        }
        model_.PutMark(*line, document.marks[i].mark);
    }
    for (std::size_t i = 0; i < document.notes.size(); ++i) {
        const std::optional<engine::TapeIndex> line = lineOf(document.notes[i].line);
        if (!line) {
            return OpenRefusal{OpenRefusal::Part::kNote, i, OpenFault::kNoSuchLine};
        }
        // The line was found just above, so the only refusal left is a note that is too long.
        if (model_.SetNote(*line, document.notes[i].text)) {
            return OpenRefusal{OpenRefusal::Part::kNote, i, OpenFault::kNoteTooLong};
        }
    }
    engine::TapeIndex selected = engine::kNoTapeLine;
    if (document.selected) {
        const std::optional<engine::TapeIndex> line = lineOf(*document.selected);
        if (!line) {
            return OpenRefusal{OpenRefusal::Part::kSelected, 0, OpenFault::kNoSuchLine};
        }
        selected = *line;
    }
    // Also done when the document selects nothing, so that a selection left by the base or the
    // inputs does not stay.
    panel_.SelectTapeLine(selected);
    return std::nullopt;
}

// Ranges are checked before an id is taken, so a refused key or setting uses none up. Print is
// refused because PressKey never records it. An amount gets its id and its place in amounts_ from
// SetEntryInput.
std::optional<Input> TapeRecord::InputOf(const TapeDocument& document, const DocumentInput& input) {
    switch (input.kind) {
        case InputKind::kKey:
            if (input.value < 0 || input.value >= engine::key::kCount ||
                input.value == engine::key::kPrint) {
                return std::nullopt;
            }
            return Input::Of(nextId_++, InputKind::kKey, input.value);
        case InputKind::kSetEntry: {
            std::variant<Input, EditRefusal> entry =
                SetEntryInput(document.AmountOf(input), engine::NumberMarks{});
            if (std::holds_alternative<EditRefusal>(entry)) {
                return std::nullopt;
            }
            return std::get<Input>(entry);
        }
        case InputKind::kDecimals:
            if (input.value < engine::kFixedMin || input.value > engine::kFloat) {
                return std::nullopt;
            }
            return Input::Of(nextId_++, InputKind::kDecimals, input.value);
    }
    return std::nullopt;
}

// Gives the place of the first input needed to write the present tape again after its base lines.
// It takes the first line whose input is still in the list, then steps back over the inputs that
// built that key's entry. With no such line the answer is the number of inputs, so nothing is left
// to run.
std::size_t TapeRecord::FirstRerunInput() const {
    for (engine::TapeIndex line = 0; line < model_.Size(); ++line) {
        const InputId id = model_.Key(line).input;
        if (id == kNoInput) {
            continue;
        }
        // Ids rise with the inputs unless a correction put a newer one among older ones, so
        // halving mostly finds it; else the search from the end does.
        std::size_t at = 0;
        for (std::size_t high = inputs_.Size(); at < high;) {
            const std::size_t middle = at + (high - at) / 2;
            if (inputs_[middle].id < id) {
                at = middle + 1;
            } else {
                high = middle;
            }
        }
        std::optional<std::size_t> position = at;
        // Halving may miss when ids are out of order. With ids 1, 2, 9, 3, looking for 3 ends at
        // place 2, which holds 9, so PositionOf searches and finds place 3.
        if (at >= inputs_.Size() || inputs_[at].id != id) {
            position = PositionOf(id);
        }
        if (position) {
            while (*position > 0 && BuildsEntry(inputs_[*position - 1])) {
                --*position;
            }
            return *position;
        }
    }
    return inputs_.Size();
}

// The checkpoints rise by input, so the one before the first that lies past the input is wanted.
// With checkpoints at 0, 50 and 100, input 99 gives 50 and input 100 gives 100. The lines are
// those of the tape at that moment, from its last clear on, with their keys at the same places.
TapeRecord::CheckpointState TapeRecord::CheckpointAtOrBefore(std::size_t input) const {
    const auto after = std::upper_bound(
        checkpoints_.begin(), checkpoints_.end(), input,
        [](std::size_t at, const Checkpoint& checkpoint) { return at < checkpoint.input; });
    // The first checkpoint is at no input, so one is at or before any.
    const Checkpoint& at = *std::prev(after);
    CheckpointState state{at.input, BaseState{{}, at.panel, at.registers}, {}};
    state.state.tape.reserve(at.tape.end - at.tape.start);
    state.keys.reserve(at.tape.end - at.tape.start);
    for (std::size_t line = at.tape.start; line < at.tape.end; ++line) {
        state.state.tape.push_back(model_.Logged(line));
        state.keys.push_back(model_.LoggedKey(line));
    }
    return state;
}

// Takes a kept undo history into a record that has none, or refuses and leaves the record as it
// was. All checks come before the history, marks and notes are changed; only amounts and ids are
// touched earlier, and Unrestored puts those back.
bool TapeRecord::RestoreHistory(const KeptHistory& kept) {
    // A nextId below this record's own would let ids already in use be given out again.
    if (history_.CanUndo() || history_.CanRedo() || kept.nextId < nextId_ ||
        !Fits(kept.undo, inputs_.Size()) || !Fits(kept.redo, inputs_.Size())) {
        return false;
    }
    for (const HistoryStack* stack : {&kept.undo, &kept.redo}) {
        for (const Input& input : stack->aside) {
            if (!CouldHold(input, kept.amounts.size(), kept.nextId)) {
                return false;
            }
        }
    }
    // Each amount must read back as itself, as a replay pastes it.
    const std::size_t amountsBefore = amounts_.Size();
    const InputId idBefore = nextId_;
    // SetEntryInput serves to check the amount and store its text. The ids it takes on the way are
    // not used: nextId_ is set to the kept one at the end.
    for (const std::string& amount : kept.amounts) {
        if (std::holds_alternative<EditRefusal>(SetEntryInput(amount, engine::NumberMarks{})) ||
            amounts_.Back() != amount) {
            return Unrestored(amountsBefore, idBefore);
        }
    }
    // Kept inputs name amounts by place in the kept list, which now stands after the record's own.
    // With 5 amounts here before, kept place 2 becomes 7. The stack comes by value, so the kept
    // one is not changed.
    const auto placed = [amountsBefore](HistoryStack stack) {
        for (Input& input : stack.aside) {
            if (input.kind == InputKind::kSetEntry) {
                input.SetText(input.Text() + static_cast<std::uint32_t>(amountsBefore));
            }
        }
        return stack;
    };
    // A line of the base is named by its place among the base's lines.
    const std::size_t baseLines = checkpoints_.front().tape.end;
    const auto named = [&](LineKey key) {
        return key.input == kNoInput ? key.ordinal < baseLines : key.input < kept.nextId;
    };
    // Marks and notes are all checked before the first is put aside, because Unrestored cannot
    // take them back.
    for (const auto& [key, mark] : kept.marks) {
        if (!named(key)) {
            return Unrestored(amountsBefore, idBefore);
        }
    }
    for (const auto& [key, note] : kept.notes) {
        if (!named(key) || note.empty() || NoteCharacters(note) > kNoteMaxCharacters) {
            return Unrestored(amountsBefore, idBefore);
        }
    }
    // Nothing can refuse from here on.
    history_ = UndoHistory::Of(placed(kept.undo), placed(kept.redo));
    nextId_ = kept.nextId;
    // A key with both a mark and a note gets them in two calls; the second leaves alone what the
    // first put there.
    for (const auto& [key, mark] : kept.marks) {
        model_.KeepAside(key, mark, std::nullopt);
    }
    for (const auto& [key, note] : kept.notes) {
        model_.KeepAside(key, std::nullopt, note);
    }
    return true;
}

// Takes back the amounts and ids used since the given moment. The result is always false, for
// RestoreHistory to return directly.
bool TapeRecord::Unrestored(std::size_t amounts, InputId nextId) {
    amounts_.Truncate(amounts);
    nextId_ = nextId;
    return false;
}

// Tells the line the panel holds as selected after the call, not the one asked for, so the
// listener hears what took effect.
void TapeRecord::SelectLine(engine::TapeIndex line) {
    panel_.SelectTapeLine(line);
    Tell(OperationKind::kSelectLine, panel_.Texts().selected);
}

// Does again an operation in the form in which the listener was told of it, and returns whether it
// was done. Amounts are read with the neutral marks, because the texts told come from amounts_,
// which holds them in that form. The corrections return a refusal or nothing, hence the negations.
bool TapeRecord::Apply(const Operation& operation) {
    const engine::NumberMarks neutral;
    switch (operation.kind) {
        case OperationKind::kPressKey:
            // Print was heard as the selection it made; doing it again would print.
            if (operation.value == engine::key::kPrint) {
                return false;
            }
            PressKey(operation.value);
            return true;
        case OperationKind::kPasteEntry:
            return !PasteEntry(operation.text, neutral);
        case OperationKind::kSetDecimals:
            // Checked here because SetDecimals ignores a value out of range without a word. A
            // value equal to the present setting counts as done, though it records nothing.
            if (operation.value < engine::kFixedMin || operation.value > engine::kFloat) {
                return false;
            }
            SetDecimals(operation.value);
            return true;
        case OperationKind::kEditAmount:
            return !EditAmount(operation.line, operation.text, neutral);
        case OperationKind::kChangeSign:
            return !ChangeSign(operation.line);
        case OperationKind::kVoidItem:
            return !VoidItem(operation.line);
        case OperationKind::kInsertItemBefore:
            return !InsertItemBefore(operation.line, operation.text, neutral, operation.value);
        case OperationKind::kUndo:
            return Undo();
        case OperationKind::kRedo:
            return Redo();
        case OperationKind::kSetNote:
            return !model_.SetNote(operation.line, operation.text);
        case OperationKind::kSelectLine:
            SelectLine(operation.line);
            return true;
        case OperationKind::kAppendItems:
            return AppendHeardItems(operation.text);
    }
    return false;
}

void TapeRecord::Tell(OperationKind kind, engine::TapeIndex line, std::int16_t value,
                      std::string text) const {
    if (listener_ != nullptr) {
        listener_->OperationDone(Operation{kind, line, value, std::move(text)});
    }
}

// Turns the model's news of a note into an operation. A removed note is told as an empty text,
// which SetNote takes as a removal when the operation is applied again.
void TapeRecord::NoteRelay::NoteChanged(engine::TapeIndex index) {
    const std::string* note = record_.model_.Note(index);
    record_.Tell(OperationKind::kSetNote, index, 0, note != nullptr ? *note : std::string());
}

// Print leaves no input behind, so no replay prints again and there is nothing to undo; every
// other key is recorded and then told.
void TapeRecord::PressKey(engine::KeyNumber key) {
    if (key == engine::key::kPrint) {
        // Printing reads the tape to its end: the last line is selected while it prints.
        SelectLine(model_.WrittenCount() - 1);
        if (printHook_) {
            printHook_();
        }
        return;
    }
    Record(Input::Of(nextId_++, InputKind::kKey, key));
    Tell(OperationKind::kPressKey, engine::kNoTapeLine, key);
}

std::optional<engine::PasteRefusal> TapeRecord::PasteEntry(std::string_view text,
                                                           const engine::NumberMarks& marks) {
    std::variant<Input, EditRefusal> input = SetEntryInput(text, marks);
    if (auto* refusal = std::get_if<EditRefusal>(&input)) {
        return std::move(refusal->amount);
    }
    const Input& pasted = std::get<Input>(input);
    Record(pasted);
    // The stored text is told, not the one pasted, so that it reads the same whatever marks the
    // user's numbers have.
    Tell(OperationKind::kPasteEntry, engine::kNoTapeLine, 0, amounts_[pasted.Text()]);
    return std::nullopt;
}

// Adds a whole list of amounts, or none of it. Every amount is read before the first one runs, and
// the lot is one edit in the history, so a single undo takes it all back.
std::optional<AppendRefusal> TapeRecord::AppendItems(
    std::span<const engine::PastedAmount> amounts) {
    if (amounts.empty()) {
        return AppendRefusal{};
    }
    const std::size_t amountsBefore = amounts_.Size();
    const InputId idBefore = nextId_;
    std::vector<Input> items;
    items.reserve(2 * amounts.size());
    std::string heard;
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        // The sign becomes the key: -12.5 is entered as 12.5 and subtract, 3 as 3 and add.
        std::string_view entry = amounts[i].entry;
        const bool negative = entry.starts_with('-');
        if (negative) {
            entry.remove_prefix(1);
        }
        std::variant<Input, EditRefusal> input = SetEntryInput(entry, engine::NumberMarks{});
        auto* refusal = std::get_if<EditRefusal>(&input);
        // What is left once the sign is taken must be the size of the item, not a sign again.
        if (refusal == nullptr && amounts_.Back().starts_with('-')) {
            input = EditRefusal{EditFault::kAmount,
                                engine::PasteRefusal{engine::PasteFault::kNotANumber,
                                                     engine::PasteExcerpt(amounts[i].entry)}};
            refusal = std::get_if<EditRefusal>(&input);
        }
        if (refusal != nullptr) {
            // Drops the texts and ids of this amount and of those read before it. No input has run
            // yet, so the tape needs no repair.
            amounts_.Truncate(amountsBefore);
            nextId_ = idBefore;
            return AppendRefusal{AppendFault::kAmount, i, std::move(refusal->amount)};
        }
        items.push_back(std::get<Input>(input));
        items.push_back(Input::Of(nextId_++, InputKind::kKey,
                                  negative ? engine::key::kSubtract : engine::key::kAdd));
        if (i > 0) {
            heard += '\n';
        }
        if (negative) {
            heard += '-';
        }
        // The stored text is heard with its sign put back in front, one amount a line, as
        // AppendHeardItems splits it.
        heard += amounts_.Back();
    }
    const std::size_t position = inputs_.Size();
    for (const Input& input : items) {
        inputs_.PushBack(input);
        Run(input);
        KeepCheckpoint(inputs_.Size());
    }
    // Nothing was removed and two inputs an amount were added, from the place where the list ended
    // before.
    history_.Did(position, {}, items.size());
    Tell(OperationKind::kAppendItems, engine::kNoTapeLine, 0, std::move(heard));
    return std::nullopt;
}

bool TapeRecord::AppendHeardItems(std::string_view text) {
    // The entries as heard, sign and all: AppendItems reads nothing else, so it makes the
    // same items again, a "-0" included.
    std::vector<engine::PastedAmount> amounts;
    // The test is <= so that an empty piece at the end is passed on as well, not dropped. For 5
    // and -3 joined by a newline, the pieces start at 0 and 2, and at = 5 is past the size of 4.
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        amounts.push_back(engine::PastedAmount{0.0, std::string(text.substr(at, end - at))});
        at = end + 1;
    }
    return !AppendItems(amounts);
}

// A setting that is already in force makes no input, so it adds no undo step that would change
// nothing.
void TapeRecord::SetDecimals(std::int16_t decimals) {
    if (decimals < engine::kFixedMin || decimals > engine::kFloat ||
        decimals == calc_.Registers().intDP) {
        return;
    }
    Record(Input::Of(nextId_++, InputKind::kDecimals, decimals));
    Tell(OperationKind::kSetDecimals, engine::kNoTapeLine, decimals);
}

// Makes the test with which each correction starts, without changing anything. ChangeSign asks
// more: its line must also come from an add or subtract key.
std::optional<EditRefusal> TapeRecord::CheckEditable(engine::TapeIndex line) const {
    std::variant<Target, EditRefusal> target = FindTarget(line);
    if (auto* refusal = std::get_if<EditRefusal>(&target)) {
        return std::move(*refusal);
    }
    return std::nullopt;
}

// Replaces the inputs that built the entry by a single one that sets it. The key after them stays
// with its id, so its line keeps its key and note and is marked when its text changes.
std::optional<EditRefusal> TapeRecord::EditAmount(engine::TapeIndex line, std::string_view amount,
                                                  const engine::NumberMarks& marks) {
    std::variant<Target, EditRefusal> target = FindTarget(line);
    if (auto* refusal = std::get_if<EditRefusal>(&target)) {
        return std::move(*refusal);
    }
    std::variant<Input, EditRefusal> input = SetEntryInput(amount, marks);
    if (auto* refusal = std::get_if<EditRefusal>(&input)) {
        return std::move(*refusal);
    }
    const Target& t = std::get<Target>(target);
    // Taken before the replay, after which the index may belong to another line.
    edited_ = model_.Key(line);
    const Input with[] = {std::get<Input>(input)};
    // If three digits at places 4 to 6 come before the key at 7, places 4 to 6 are replaced. If
    // nothing built the entry, the count is 0 and the amount is only put in before the key.
    Correct(t.runStart, t.input - t.runStart, with);
    Tell(OperationKind::kEditAmount, line, 0, amounts_[with[0].Text()]);
    return std::nullopt;
}

std::optional<EditRefusal> TapeRecord::ChangeSign(engine::TapeIndex line) {
    std::variant<Target, EditRefusal> target = FindTarget(line);
    if (auto* refusal = std::get_if<EditRefusal>(&target)) {
        return std::move(*refusal);
    }
    const Target& t = std::get<Target>(target);
    Input changed = inputs_[t.input];
    if (changed.value != engine::key::kAdd && changed.value != engine::key::kSubtract) {
        return EditRefusal{EditFault::kNotAddOrSubtract, {}};
    }
    // The same input, with the same id: its line keeps its note and is marked as changed.
    changed.value = changed.value == engine::key::kAdd ? engine::key::kSubtract : engine::key::kAdd;
    edited_ = model_.Key(line);
    const Input with[] = {changed};
    // Only the key is replaced; the inputs that built its entry stay in the list.
    Correct(t.input, 1, with);
    Tell(OperationKind::kChangeSign, line);
    return std::nullopt;
}

std::optional<EditRefusal> TapeRecord::VoidItem(engine::TapeIndex line) {
    std::variant<Target, EditRefusal> target = FindTarget(line);
    if (auto* refusal = std::get_if<EditRefusal>(&target)) {
        return std::move(*refusal);
    }
    const Target& t = std::get<Target>(target);
    edited_ = model_.Key(line);
    // Takes the entry and its key: with the run from 4 and the key at 7, 7 + 1 - 4 = 4 inputs go.
    Correct(t.runStart, t.input + 1 - t.runStart, {});
    Tell(OperationKind::kVoidItem, line);
    return std::nullopt;
}

std::optional<EditRefusal> TapeRecord::InsertItemBefore(engine::TapeIndex line,
                                                        std::string_view amount,
                                                        const engine::NumberMarks& marks,
                                                        engine::KeyNumber key) {
    std::variant<Target, EditRefusal> target = FindTarget(line);
    if (auto* refusal = std::get_if<EditRefusal>(&target)) {
        return std::move(*refusal);
    }
    // Checked before the amount is read, so that a refused key leaves no text behind in amounts_.
    if (!ShowsEntry(key)) {
        return EditRefusal{EditFault::kNotAnItemKey, {}};
    }
    std::variant<Input, EditRefusal> entry = SetEntryInput(amount, marks);
    if (auto* refusal = std::get_if<EditRefusal>(&entry)) {
        return std::move(*refusal);
    }
    const Input keyInput = Input::Of(nextId_++, InputKind::kKey, key);
    // The first line of the new key is the one that shows the amount, hence ordinal 0.
    edited_ = LineKey{keyInput.id, 0};
    const Input with[] = {std::get<Input>(entry), keyInput};
    // Goes in before the first input of the target's entry. Put directly before its key, it would
    // come between the entry and the key that uses it.
    Correct(std::get<Target>(target).runStart, 0, with);
    Tell(OperationKind::kInsertItemBefore, line, key, amounts_[with[0].Text()]);
    return std::nullopt;
}

// The history changes the list itself and returns what it replaced, and the replay then brings the
// tape into line. It does not count as a correction, so lines that come back get no mark for being
// new.
bool TapeRecord::Undo() {
    std::optional<Splice> splice = history_.Undo(inputs_);
    if (!splice) {
        return false;
    }
    Replay(*splice, false);
    Tell(OperationKind::kUndo);
    return true;
}

// Lines that a redo brings back find the marks they had, since marks are kept by line key while
// the line is off the tape.
bool TapeRecord::Redo() {
    std::optional<Splice> splice = history_.Redo(inputs_);
    if (!splice) {
        return false;
    }
    Replay(*splice, false);
    Tell(OperationKind::kRedo);
    return true;
}

std::optional<std::size_t> TapeRecord::PositionOf(InputId id) const {
    // Corrections are mostly near the end.
    for (std::size_t i = inputs_.Size(); i > 0; --i) {
        if (inputs_[i - 1].id == id) {
            return i - 1;
        }
    }
    return std::nullopt;
}

std::variant<TapeRecord::Target, EditRefusal> TapeRecord::FindTarget(engine::TapeIndex line) const {
    if (line < 0 || line >= model_.Size()) {
        return EditRefusal{EditFault::kNoSuchLine, {}};
    }
    const LineKey key = model_.Key(line);
    const std::optional<std::size_t> position =
        key.input == kNoInput ? std::nullopt : PositionOf(key.input);
    // Base lines have no input here, so there is nothing to correct and run again.
    if (!position) {
        return EditRefusal{EditFault::kRestoredLine, {}};
    }
    // The first line of +, -, x, / and = shows the entry as it was when the key was pressed;
    // every other line is computed.
    const Input& input = inputs_[*position];
    if (input.kind != InputKind::kKey || key.ordinal != 0 || !ShowsEntry(input.value)) {
        return EditRefusal{EditFault::kComputedLine, {}};
    }
    std::size_t runStart = *position;
    while (runStart > 0 && BuildsEntry(inputs_[runStart - 1])) {
        --runStart;
    }
    return Target{*position, runStart};
}

// Reads an amount, stores its text and returns the input that sets it. Success takes an id and a
// place in amounts_ at once, so a caller that gives the input up must put both back, as
// AppendItems does.
std::variant<Input, EditRefusal> TapeRecord::SetEntryInput(std::string_view amount,
                                                           const engine::NumberMarks& marks) {
    std::variant<engine::PastedAmount, engine::PasteRefusal> reading =
        engine::ReadPastedAmount(amount, marks);
    if (auto* refusal = std::get_if<engine::PasteRefusal>(&reading)) {
        return EditRefusal{EditFault::kAmount, std::move(*refusal)};
    }
    std::string entry = std::move(std::get<engine::PastedAmount>(reading).entry);
    // A replay pastes the amount again with the neutral marks: it must read the same.
    const std::variant<engine::PastedAmount, engine::PasteRefusal> again =
        engine::ReadPastedAmount(entry, engine::NumberMarks{});
    if (const auto* same = std::get_if<engine::PastedAmount>(&again);
        !same || same->entry != entry) {
        return EditRefusal{EditFault::kAmount,
                           engine::PasteRefusal{engine::PasteFault::kNotANumber, entry}};
    }
    // Tested before the push, so a refusal leaves the list as it was.
    if (amounts_.Size() >= kMaxAmounts) {
        return EditRefusal{EditFault::kAmount,
                           engine::PasteRefusal{engine::PasteFault::kTapeFull, {}}};
    }
    amounts_.PushBack(std::move(entry));
    return Input::Entry(nextId_++, static_cast<std::uint32_t>(amounts_.Size() - 1));
}

// The checkpoint comes last because it must hold the state after the input, under the number of
// inputs run so far.
void TapeRecord::Record(Input input) {
    inputs_.PushBack(input);
    history_.Did(inputs_.Size() - 1, {}, 1);
    Run(input);
    KeepCheckpoint(inputs_.Size());
}

// Runs one input, new or replayed. BeginInput and EndInput must enclose the calculator's work: the
// first gives the lines their key, the second lets a rewrite pass over old lines that the input no
// longer writes.
void TapeRecord::Run(const Input& input) {
    const bool hadLines = model_.WrittenCount() > 0;
    model_.BeginInput(input.id);
    switch (input.kind) {
        case InputKind::kKey:
            calc_.PressKey(input.value);
            break;
        case InputKind::kSetEntry:
            // Read once already when it was recorded, so it is taken again.
            static_cast<void>(calc_.PasteEntry(amounts_[input.Text()], engine::NumberMarks{}));
            break;
        case InputKind::kDecimals:
            calc_.SetDecimals(input.value);
            break;
    }
    model_.EndInput();
    // True only when this input emptied a tape that had lines, so clearing an empty tape asks for
    // no checkpoint. Each run sets it anew, and KeepCheckpoint must read it before the next one.
    cleared_ = hadLines && model_.WrittenCount() == 0;
}

void TapeRecord::KeepCheckpoint(std::size_t inputsRun) {
    // Inputs are run one after another from the last checkpoint, so this keeps one every
    // `interval_` inputs without a division at every input.  One is also kept where the tape
    // was cleared: a kept tape starts there, without the lines before.
    const std::size_t last = checkpoints_.back().input;
    // With an interval of 50 and the last checkpoint at 100, the next is due at 150. A clear at
    // 120 puts one there, and the next is then due at 170.
    if (inputsRun >= last + interval_ || (cleared_ && inputsRun > last)) {
        checkpoints_.push_back(
            Checkpoint{inputsRun, model_.WritingPosition(), calc_.Registers(), panel_.Texts()});
    }
}

// The history is given the removed inputs before they are moved into the splice, and the list
// already has its new content when the replay reads it.
void TapeRecord::Correct(std::size_t position, std::size_t count, std::span<const Input> with) {
    std::vector<Input> removed = ReplaceInputs(inputs_, position, count, with);
    history_.Did(position, removed, with.size());
    Replay(Splice{position, std::move(removed), with.size()}, true);
}

// Writes the tape again after the list has changed. With checkpoints at 0, 50 and 100 and a change
// at 70, the one at 100 goes, inputs 50 to 69 run to bring back the state while the model passes
// over their lines, and those from 70 on are written anew and compared.
void TapeRecord::Replay(const Splice& splice, bool correction) {
    // Later checkpoints hold states made by the old inputs. One exactly at the splice stays, as it
    // was taken before that input ran; the first, at 0, is never past the splice.
    while (checkpoints_.back().input > splice.position) {
        checkpoints_.pop_back();
    }
    const Checkpoint& from = checkpoints_.back();
    // Copied because KeepCheckpoint may add to the vector and leave the reference dangling; from
    // is not used once the loops begin.
    const std::size_t first = from.input;
    calc_.RestoreRegisters(from.registers);
    panel_.Restore(from.panel);
    model_.Rewind(from.tape);
    for (std::size_t i = first; i < splice.position; ++i) {
        Run(inputs_[i]);
        KeepCheckpoint(i + 1);
    }
    // An input replaced by one of the same id (+ made -) is not gone: its lines are matched.
    const auto inserted = [&](InputId id) {
        for (std::size_t at = splice.position; at < splice.position + splice.inserted; ++at) {
            if (inputs_[at].id == id) {
                return true;
            }
        }
        return false;
    };
    // A changed amount makes the inputs of its old entry gone; a changed sign makes none, as its
    // key keeps its id.
    std::vector<InputId> gone;
    for (const Input& input : splice.removed) {
        if (!inserted(input.id)) {
            gone.push_back(input.id);
        }
    }
    // Must come exactly between the two loops: the model takes aside everything after the lines
    // passed so far, and those have to be the lines from before the splice.
    model_.StartRewrite(std::move(gone), correction);
    // All later inputs run again, since their results may depend on the change. The checkpoints
    // dropped above are replaced on the way.
    for (std::size_t i = splice.position; i < inputs_.Size(); ++i) {
        Run(inputs_[i]);
        KeepCheckpoint(i + 1);
    }
    model_.FinishRewrite();
}

}  // namespace tallivo::tape
