/*
 * Holds the tape in memory; selecting and clearing keep the selected index either within the tape
 * or at kNoTapeLine.
 */
#include "engine/memory_panel.h"

namespace tallivo {

void MemoryPanel::ClearTape() {
    tape_.clear();
    selected_ = kNoTapeLine;
}

TapeIndex MemoryPanel::CountTapeLines() const {
    return static_cast<TapeIndex>(tape_.size());
}

void MemoryPanel::SelectTapeLine(TapeIndex index) {
    // On an empty tape PressKey passes -1, which ends up here as no selection.
    selected_ = (index >= 0 && index < CountTapeLines()) ? index : kNoTapeLine;
}

std::string MemoryPanel::ReadSelectedTapeLine() const {
    return selected_ == kNoTapeLine ? std::string{} : tape_[static_cast<std::size_t>(selected_)];
}

}  // namespace tallivo
