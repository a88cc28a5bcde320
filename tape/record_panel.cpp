/*
 * Clearing the tape drops the selection too, and selecting outside the written lines, such as
 * index 5 of 5 lines, sets none, for which reading gives an empty string.
 */
#include "tape/record_panel.h"

namespace tallivo::tape {

void RecordPanel::ClearTape() {
    model_.Clear();
    texts_.selected = engine::kNoTapeLine;
}

void RecordPanel::SelectTapeLine(engine::TapeIndex index) {
    texts_.selected = (index >= 0 && index < CountTapeLines()) ? index : engine::kNoTapeLine;
}

std::string RecordPanel::ReadSelectedTapeLine() const {
    return texts_.selected == engine::kNoTapeLine ? std::string{} : model_.Written(texts_.selected);
}

}  // namespace tallivo::tape
