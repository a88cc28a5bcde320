#include "tape/record_panel.h"

namespace tallivo::tape {

void RecordPanel::ClearTape() {
    model_.Clear();
    texts_.selected = kNoTapeLine;
}

void RecordPanel::SelectTapeLine(TapeIndex index) {
    texts_.selected = (index >= 0 && index < CountTapeLines()) ? index : kNoTapeLine;
}

std::string RecordPanel::ReadSelectedTapeLine() const {
    return texts_.selected == kNoTapeLine ? std::string{} : model_.written(texts_.selected);
}

}  // namespace tallivo::tape
