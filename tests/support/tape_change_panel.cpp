/*
 * Forwards each tape write to the wrapped panel first and, while noting is on, gathers it into one
 * pending change that TakeChange hands over, leaving an empty one.
 */
#include "tests/support/tape_change_panel.h"

#include <utility>

namespace tallivo::session {

void TapeChangePanel::AppendTapeLine(engine::tape_line::LineKind kind, std::string_view amount) {
    panel_.AppendTapeLine(kind, amount);
    if (noting_) {
        change_.appended.push_back(engine::tape_line::Text(kind, amount));
    }
}

void TapeChangePanel::ClearTape() {
    panel_.ClearTape();
    if (noting_) {
        change_.cleared = true;
        // Lines noted before the clear are no longer on the tape.
        change_.appended.clear();
    }
}

void TapeChangePanel::SetNoting(bool noting) {
    noting_ = noting;
    change_ = TapeChange{};
}

TapeChange TapeChangePanel::TakeChange() {
    return std::exchange(change_, TapeChange{});
}

}  // namespace tallivo::session
