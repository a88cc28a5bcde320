#include "tests/support/tape_change_panel.h"

#include <utility>

namespace tallivo::session {

void TapeChangePanel::AppendTapeLine(std::string_view text) {
    panel_.AppendTapeLine(text);
    if (noting_) {
        change_.appended.emplace_back(text);
    }
}

void TapeChangePanel::ClearTape() {
    panel_.ClearTape();
    if (noting_) {
        change_.cleared = true;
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
