#include "session/record_restorer.h"

#include <utility>

namespace tallivo::session {

void RecordRestorer::BaseRead(const PanelState& panel) {
    baseLines_ = lines_.size();
    started_ = true;
    record_.tape().HoldLineNews();
    record_.Reset(BaseStateOf(std::exchange(lines_, {}), panel));
}

bool RecordRestorer::Apply(const tape::Operation& operation) {
    return started_ && record_.Apply(operation);
}

void RecordRestorer::Finish(const PanelState& panel) {
    if (!started_) {
        BaseRead(panel);
    }
    record_.tape().ReleaseLineNews();
}

SessionState ShownState(const tape::TapeRecord& record) {
    SessionState state;
    const tape::TapeModel& tape = record.tape();
    state.tape.reserve(static_cast<std::size_t>(tape.size()));
    for (TapeIndex line = 0; line < tape.size(); ++line) {
        state.tape.push_back(tape.text(line));
    }
    const tape::PanelTexts& panel = record.panel();
    state.panel = PanelState{panel.selected,   panel.entry,         panel.operatorText,
                             panel.memoryText, panel.memoryTooltip, record.registers()};
    return state;
}

}  // namespace tallivo::session
