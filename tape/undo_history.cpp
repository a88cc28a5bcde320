#include "tape/undo_history.h"

#include <algorithm>

namespace tallivo::tape {

std::vector<Input> ReplaceInputs(std::vector<Input>& inputs, std::size_t position,
                                 std::size_t count, std::span<const Input> with) {
    const auto first = inputs.begin() + static_cast<std::ptrdiff_t>(position);
    std::vector<Input> replaced(first, first + static_cast<std::ptrdiff_t>(count));
    // Overwrite what both have in common, so the inputs after the splice move only once.
    const std::size_t common = std::min(count, with.size());
    std::copy_n(with.begin(), common, first);
    const auto rest = first + static_cast<std::ptrdiff_t>(common);
    if (count > common) {
        inputs.erase(rest, rest + static_cast<std::ptrdiff_t>(count - common));
    } else {
        inputs.insert(rest, with.begin() + static_cast<std::ptrdiff_t>(common), with.end());
    }
    return replaced;
}

void UndoHistory::Did(std::size_t position, std::span<const Input> removed, std::size_t inserted) {
    undo_.edits.push_back(Edit{static_cast<std::uint32_t>(position),
                               static_cast<std::uint32_t>(inserted),
                               static_cast<std::uint32_t>(removed.size())});
    undo_.aside.insert(undo_.aside.end(), removed.begin(), removed.end());
    redo_.edits.clear();
    redo_.aside.clear();
}

std::optional<Splice> UndoHistory::Move(Stack& from, Stack& to, std::vector<Input>& inputs) {
    if (from.edits.empty()) {
        return std::nullopt;
    }
    const Edit edit = from.edits.back();
    from.edits.pop_back();
    const auto aside = from.aside.end() - static_cast<std::ptrdiff_t>(edit.aside);
    Splice splice{
        edit.position,
        ReplaceInputs(inputs, edit.position, edit.inList, std::span(aside, from.aside.end())),
        edit.aside};
    from.aside.erase(aside, from.aside.end());
    to.aside.insert(to.aside.end(), splice.removed.begin(), splice.removed.end());
    to.edits.push_back(Edit{edit.position, edit.aside, edit.inList});
    return splice;
}

}  // namespace tallivo::tape
