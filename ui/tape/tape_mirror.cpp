#include "ui/tape/tape_mirror.h"

#include <string_view>
#include <vector>

#include "tape/tape_model.h"
#include "ui/tape/tape_view.h"

namespace tallivo::ui {

void TapeMirror::LineAppended(TapeIndex index) {
    view_.Append(std::string_view(model_.text(index)));
}

void TapeMirror::TapeCleared() {
    view_.Clear();
}

void TapeMirror::LinesReplaced(TapeIndex first) {
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<std::size_t>(model_.size() - first));
    for (TapeIndex row = first; row < model_.size(); ++row) {
        lines.emplace_back(model_.text(row));
    }
    view_.ReplaceFrom(first, lines);
}

void TapeMirror::NoteChanged(TapeIndex index) {
    view_.NoteChanged(index);
}

}  // namespace tallivo::ui
