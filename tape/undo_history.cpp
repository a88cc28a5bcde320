/*
 * Takes splices of the input list back and makes them again. Each of the two stacks pairs its
 * edits with one flat run of inputs set aside, and the last edit owns the last inputs of that run,
 * so both must grow and shrink together. Undo and Redo are one move with the stacks swapped: pop
 * an edit, splice its inputs back in, push the inverse on the other stack. Did only notes a splice
 * already made, and the positions noted fit the list only while edits are taken in strict last-in,
 * first-out order.
 */
#include "tape/undo_history.h"

#include <algorithm>

namespace tallivo::tape {

// `position + count` must not pass the end of the list, and `with` must not view the list itself,
// which is overwritten while `with` is read. With a `count` of 1 and three inputs in `with`, one
// is overwritten, then the list is cut behind it and gets the other two and the saved rest.
std::vector<Input> ReplaceInputs(InputList& inputs, std::size_t position, std::size_t count,
                                 std::span<const Input> with) {
    std::vector<Input> replaced;
    replaced.reserve(count);
    for (std::size_t at = position; at < position + count; ++at) {
        replaced.push_back(inputs[at]);
    }
    // Overwrite what both have in common; the inputs after the splice move only when the
    // count changes, and then once.
    const std::size_t common = std::min(count, with.size());
    for (std::size_t n = 0; n < common; ++n) {
        inputs[position + n] = with[n];
    }
    if (count != with.size()) {
        std::vector<Input> after;
        after.reserve(inputs.Size() - position - count);
        for (std::size_t at = position + count; at < inputs.Size(); ++at) {
            after.push_back(inputs[at]);
        }
        inputs.Truncate(position + common);
        inputs.Append(with.subspan(common));
        inputs.Append(after);
    }
    return replaced;
}

void UndoHistory::Did(std::size_t position, std::span<const Input> removed, std::size_t inserted) {
    undo_.edits.PushBack(Edit{static_cast<std::uint32_t>(position),
                              static_cast<std::uint32_t>(inserted),
                              static_cast<std::uint32_t>(removed.size())});
    undo_.aside.insert(undo_.aside.end(), removed.begin(), removed.end());
    redo_.edits.Clear();
    redo_.aside.clear();
}

std::optional<Splice> UndoHistory::Move(Stack& from, Stack& to, InputList& inputs) {
    if (from.edits.Empty()) {
        return std::nullopt;
    }
    const Edit edit = from.edits.Back();
    from.edits.PopBack();
    const auto aside = from.aside.end() - static_cast<std::ptrdiff_t>(edit.aside);
    Splice splice{
        edit.position,
        ReplaceInputs(inputs, edit.position, edit.inList, std::span(aside, from.aside.end())),
        edit.aside};
    // The erase waits until here because the splice above reads these inputs through a span over
    // `from.aside`.
    from.aside.erase(aside, from.aside.end());
    to.aside.insert(to.aside.end(), splice.removed.begin(), splice.removed.end());
    // The counts change places: an edit with 3 in the list and 1 aside comes back as 1 in the list
    // and 3 aside.
    to.edits.PushBack(Edit{edit.position, edit.aside, edit.inList});
    return splice;
}

HistoryStack UndoHistory::Tail(const Stack& stack, std::size_t count) {
    HistoryStack tail;
    const std::size_t first = stack.edits.Size() - std::min(count, stack.edits.Size());
    std::size_t aside = 0;
    // The inputs aside have no index of their own; the sum over the edits taken tells how many
    // belong to them.
    for (std::size_t at = first; at < stack.edits.Size(); ++at) {
        tail.edits.push_back(stack.edits[at]);
        aside += stack.edits[at].aside;
    }
    tail.aside.assign(stack.aside.end() - static_cast<std::ptrdiff_t>(aside), stack.aside.end());
    return tail;
}

UndoHistory::Stack UndoHistory::StackOf(const HistoryStack& kept) {
    Stack stack;
    stack.edits.Append(kept.edits);
    stack.aside = kept.aside;
    return stack;
}

UndoHistory UndoHistory::Of(const HistoryStack& undo, const HistoryStack& redo) {
    UndoHistory history;
    history.undo_ = StackOf(undo);
    history.redo_ = StackOf(redo);
    return history;
}

void UndoHistory::KeepNewest(std::size_t count) {
    if (undo_.edits.Size() > count) {
        // The copy through Tail drops the inputs of the forgotten edits as well as the edits.
        undo_ = StackOf(Tail(undo_, count));
    }
    if (redo_.edits.Size() > count) {
        redo_ = StackOf(Tail(redo_, count));
    }
}

}  // namespace tallivo::tape
