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

// One edit of a history: at `position` it put `inList` inputs into the list and set `aside`
// inputs aside, the last ones of its stack's aside.
struct HistoryEdit {
    std::uint32_t position = 0;
    std::uint32_t inList = 0;
    std::uint32_t aside = 0;
};

// The newest edits of one side of a history, the oldest first, with the inputs they set
// aside: what a kept tape holds of it across runs.
struct HistoryStack {
    std::vector<HistoryEdit> edits;
    std::vector<Input> aside;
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

    // The newest `count` edits Undo, or Redo, would take, with what they set aside.
    [[nodiscard]] HistoryStack UndoTail(std::size_t count) const { return Tail(undo_, count); }
    [[nodiscard]] HistoryStack RedoTail(std::size_t count) const { return Tail(redo_, count); }
    // A history of the edits kept, as UndoTail and RedoTail gave them.
    [[nodiscard]] static UndoHistory Of(const HistoryStack& undo, const HistoryStack& redo);
    // Forgets all but the newest `count` edits on either side.
    void KeepNewest(std::size_t count);

  private:
    using Edit = HistoryEdit;
    struct Stack {
        ChunkedVector<Edit> edits;
        std::vector<Input> aside;
    };
    static std::optional<Splice> Move(Stack& from, Stack& to, InputList& inputs);
    [[nodiscard]] static HistoryStack Tail(const Stack& stack, std::size_t count);
    static Stack StackOf(const HistoryStack& kept);

    Stack undo_;
    Stack redo_;
};

}  // namespace tallivo::tape
