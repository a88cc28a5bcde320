#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tape/input.h"

namespace tallivo::tape {

// A splice of the input list as made: at `position`, `removed` went out and `inserted` inputs
// came in.
struct Splice {
    std::size_t position = 0;
    std::vector<Input> removed;
    std::size_t inserted = 0;
};

// Replaces `count` inputs at `position` by `with`; gives back the ones replaced.
std::vector<Input> ReplaceInputs(InputList& inputs, std::size_t position, std::size_t count,
                                 std::span<const Input> with);

// Undo and Redo over the input list, as long as the run.  Each edit keeps only the inputs
// that are out of the list: an ordinary key press, a splice at the end that removed nothing,
// costs 12 bytes.
class UndoHistory {
  public:
    // Notes a splice just made; what could be redone is forgotten.
    void Did(std::size_t position, std::span<const Input> removed, std::size_t inserted);
    // Makes the inverse of the last edit on `inputs`, or nothing when there is none.
    std::optional<Splice> Undo(InputList& inputs) { return Move(undo_, redo_, inputs); }
    std::optional<Splice> Redo(InputList& inputs) { return Move(redo_, undo_, inputs); }

    [[nodiscard]] bool CanUndo() const { return !undo_.edits.Empty(); }
    [[nodiscard]] bool CanRedo() const { return !redo_.edits.Empty(); }
    [[nodiscard]] std::size_t UndoDepth() const { return undo_.edits.Size(); }

  private:
    struct Edit {
        std::uint32_t position;
        std::uint32_t inList;  // inputs the edit put into the list
        std::uint32_t aside;   // inputs it took out, the last ones of the stack's aside
    };
    struct Stack {
        ChunkedVector<Edit> edits;
        std::vector<Input> aside;
    };
    static std::optional<Splice> Move(Stack& from, Stack& to, InputList& inputs);

    Stack undo_;
    Stack redo_;
};

}  // namespace tallivo::tape
