#pragma once

#include <vector>

namespace tallivo::ui {

// The rows of the paper: each line takes one, and a line with a note takes one more under it
// for the note.  Kept as the sorted list of the lines with a note, so a tape without notes
// maps rows to lines at no cost, and with k notes a row is found in O(log k).
class NoteRows {
  public:
    void Clear() { noted_.clear(); }
    // Line `line` has a note, or not.
    void Set(int line, bool noted);
    // Forgets the notes of the lines from `count` on.
    void Truncate(int count);
    [[nodiscard]] bool Has(int line) const;
    [[nodiscard]] int Size() const { return static_cast<int>(noted_.size()); }

    // The row line `line` is drawn in: its own number plus the notes above it.
    [[nodiscard]] int RowOfLine(int line) const;
    // What row `row` shows: a line, or the note under it.
    struct Shown {
        int line = 0;
        bool note = false;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    [[nodiscard]] Shown AtRow(int row) const;

  private:
    std::vector<int> noted_;  // ascending
};

}  // namespace tallivo::ui
