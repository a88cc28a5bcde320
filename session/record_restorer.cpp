/*
 * Rebuilds a tape record from the pieces of a stored session. The base comes as lines closed by
 * BaseRead, as a whole document through DocumentRead, or in parts through DocumentBegun,
 * DocumentInputsRead and DocumentEnded. begun_ says that a base was started and started_ that it
 * is complete; operations and history are refused before that. Finish comes last.
 */
#include "session/record_restorer.h"

#include "tape/kept_tape.h"

namespace tallivo::session {

void RecordRestorer::BeginBase() {
    if (!begun_) {
        begun_ = true;
        record_.HoldLineNews();
        record_.StartBase();
    }
}

void RecordRestorer::ClearTape() {
    if (begun_) {
        // The line news is already held, so only the base starts again.
        record_.StartBase();
    } else {
        BeginBase();
    }
}

void RecordRestorer::AppendLine(std::string_view line) {
    BeginBase();
    record_.AppendBaseLine(line);
}

std::size_t RecordRestorer::LineCount() const {
    // Operations applied after the base can change the tape's size, so the count saved when the
    // base was read is given.
    if (started_) {
        return baseLines_;
    }
    return begun_ ? static_cast<std::size_t>(record_.Tape().Size()) : 0;
}

void RecordRestorer::BaseRead(const tape::PanelTexts& panel, const engine::Registers& registers) {
    BeginBase();
    baseLines_ = static_cast<std::size_t>(record_.Tape().Size());
    started_ = true;
    record_.EndBase(panel, registers);
}

bool RecordRestorer::Apply(const tape::Operation& operation) {
    return started_ && record_.Apply(operation);
}

bool RecordRestorer::DocumentRead(const tape::TapeDocument& document) {
    // Open gives a value when it fails. Both flags then stay unset, so a plain base can still be
    // started.
    if (begun_ || record_.Open(document)) {
        return false;
    }
    begun_ = true;
    started_ = true;
    baseLines_ = document.base.tape.size();
    return true;
}

bool RecordRestorer::DocumentBegun(const tape::BaseState& base) {
    if (begun_) {
        return false;
    }
    begun_ = true;
    baseLines_ = base.tape.size();
    opening_.emplace(record_.StartOpening(base));
    return true;
}

bool RecordRestorer::DocumentInputsRead(const tape::TapeDocument& piece) {
    return opening_ && !opening_->RunInputs(piece);
}

bool RecordRestorer::DocumentEnded(const tape::TapeDocument& rest) {
    if (!opening_ || opening_->End(rest)) {
        return false;
    }
    record_.Open(std::move(*opening_));
    opening_.reset();
    started_ = true;
    return true;
}

bool RecordRestorer::HistoryRead(const tape::KeptHistory& history) {
    return started_ && record_.RestoreHistory(history);
}

void RecordRestorer::Finish(const tape::BaseState& shown) {
    // No base was completed: the lines appended so far are kept and closed with the shown panel
    // and registers; the lines in `shown` are not used.
    if (!started_) {
        BaseRead(shown.panel, shown.registers);
    }
    record_.KeepNewestSteps(tape::kKeptUndoSteps);
    record_.ReleaseLineNews();
}

tape::BaseState ShownState(const tape::TapeRecord& record) {
    tape::BaseState state;
    const tape::TapeModel& tape = record.Tape();
    state.tape.reserve(static_cast<std::size_t>(tape.Size()));
    for (engine::TapeIndex line = 0; line < tape.Size(); ++line) {
        state.tape.push_back(tape.Text(line));
    }
    state.panel = record.Panel();
    state.registers = record.Registers();
    return state;
}

bool StartedFromDocument(const tape::TapeRecord& record) {
    // A document of base lines alone may still carry notes or marks.
    return !record.Inputs().Empty() || record.Tape().Annotated();
}

}  // namespace tallivo::session
