#include "ui/tape/note_rows.h"

#include <algorithm>

namespace tallivo::ui {

void NoteRows::Set(int line, bool noted) {
    const auto at = std::lower_bound(noted_.begin(), noted_.end(), line);
    const bool has = at != noted_.end() && *at == line;
    if (noted && !has) {
        noted_.insert(at, line);
    } else if (!noted && has) {
        noted_.erase(at);
    }
}

void NoteRows::Truncate(int count) {
    noted_.erase(std::lower_bound(noted_.begin(), noted_.end(), count), noted_.end());
}

bool NoteRows::Has(int line) const {
    return std::binary_search(noted_.begin(), noted_.end(), line);
}

int NoteRows::RowOfLine(int line) const {
    if (noted_.empty()) {
        return line;
    }
    const auto above = std::lower_bound(noted_.begin(), noted_.end(), line) - noted_.begin();
    return line + static_cast<int>(above);
}

// The note of the i-th noted line n takes row n + i + 1, which grows with i; so the notes at
// or above `row` are found by bisection, and the rest of the rows are lines.
NoteRows::Shown NoteRows::AtRow(int row) const {
    int low = 0;
    int high = Size();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (noted_[static_cast<std::size_t>(middle)] + middle + 1 <= row) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    // `low` notes lie at or above `row`.
    if (low > 0 && noted_[static_cast<std::size_t>(low - 1)] + low == row) {
        return {noted_[static_cast<std::size_t>(low - 1)], true};
    }
    return {row - low, false};
}

}  // namespace tallivo::ui
