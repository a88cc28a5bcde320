#include "tape/kept_tape.h"

#include <algorithm>
#include <unordered_map>

namespace tallivo::tape {
namespace {

// The ids that the inputs set aside, and the lines with marks and notes, get once the document
// is opened: the id of the input in the list, or for one set aside a new one after all of
// those.
class KeptIds {
  public:
    KeptIds(const KeptCopy& copy, std::size_t first) {
        const bool baseSelected = copy.selected && copy.selected->input == kNoInput;
        if (!copy.marks.empty() || !copy.notes.empty() || baseSelected) {
            for (std::size_t line = 0; line < copy.checkpointKeys.size(); ++line) {
                base_.emplace(copy.checkpointKeys[line], static_cast<std::uint32_t>(line));
            }
        }
        for (const HistoryStack* stack : {&copy.undo, &copy.redo}) {
            for (const Input& input : stack->aside) {
                ids_.emplace(input.id, kNoInput);
                aside_.push_back(input.id);
            }
        }
        for (const auto& [key, mark] : copy.marks) {
            ids_.emplace(key.input, kNoInput);
        }
        for (const auto& [key, note] : copy.notes) {
            ids_.emplace(key.input, kNoInput);
        }
        if (copy.selected) {
            ids_.emplace(copy.selected->input, kNoInput);
        }
        ids_.erase(kNoInput);
        const InputList& inputs = copy.inputs;
        if (!ids_.empty()) {
            for (std::size_t at = first; at < inputs.Size(); ++at) {
                if (const auto found = ids_.find(inputs[at].id); found != ids_.end()) {
                    found->second = static_cast<InputId>(at - first + 1);
                }
            }
        }
        next_ = static_cast<InputId>(inputs.Size() - first + 1);
        // In the order they were set aside, so the same copy is kept the same.
        for (const InputId id : aside_) {
            if (InputId& mapped = ids_.at(id); mapped == kNoInput) {
                mapped = next_++;
            }
        }
    }

    // The id once opened, kNoInput for an input no longer anywhere.
    [[nodiscard]] InputId Of(InputId id) const { return ids_.at(id); }
    // The key of a line once opened; none for a line that no undo kept brings back.
    [[nodiscard]] std::optional<LineKey> Of(LineKey key) const {
        if (const auto line = base_.find(key); line != base_.end()) {
            return LineKey{kNoInput, line->second};
        }
        if (key.input == kNoInput) {
            return std::nullopt;
        }
        if (const InputId id = Of(key.input); id != kNoInput) {
            return LineKey{id, key.ordinal};
        }
        return std::nullopt;
    }
    [[nodiscard]] InputId Next() const { return next_; }

  private:
    std::unordered_map<InputId, InputId> ids_;
    std::unordered_map<LineKey, std::uint32_t, LineKeyHash> base_;
    std::vector<InputId> aside_;
    InputId next_ = kNoInput + 1;
};

}  // namespace

KeptCopy KeptCopyOf(const TapeRecord& record, std::size_t undoSteps) {
    KeptCopy copy;
    copy.inputs = record.Inputs();
    copy.amounts = record.Amounts();
    const engine::TapeIndex selected = record.Panel().selected;
    if (selected >= 0 && selected < record.Tape().Size()) {
        copy.selected = record.Tape().Key(selected);
    }
    copy.undo = record.History().UndoTail(undoSteps);
    copy.redo = record.History().RedoTail(undoSteps);
    // Neither a correction of a line shown nor a step of the history kept runs an input before
    // this one again.
    std::size_t first = record.FirstRerunInput();
    for (const HistoryStack* stack : {&copy.undo, &copy.redo}) {
        for (const HistoryEdit& edit : stack->edits) {
            first = std::min<std::size_t>(first, edit.position);
        }
    }
    TapeRecord::CheckpointState checkpoint = record.CheckpointAtOrBefore(first);
    copy.first = checkpoint.input;
    copy.checkpoint = std::move(checkpoint.state);
    copy.checkpointKeys = std::move(checkpoint.keys);
    copy.marks.assign(record.Tape().Marks().begin(), record.Tape().Marks().end());
    copy.notes.assign(record.Tape().Notes().begin(), record.Tape().Notes().end());
    return copy;
}

KeptTape KeptTapeOf(const KeptCopy& copy) {
    const std::size_t first = copy.first;
    KeptTape kept;
    TapeDocument& document = kept.document;
    document.base = copy.checkpoint;
    document.inputs.reserve(copy.inputs.Size() - first);
    copy.inputs.ForEachSpan(first, [&](std::span<const Input> inputs) {
        for (const Input& input : inputs) {
            if (input.kind == InputKind::kSetEntry) {
                document.AppendAmount(copy.amounts[input.Text()]);
            } else {
                document.inputs.push_back(DocumentInput{input.kind, input.value, 0});
            }
        }
    });

    const KeptIds ids(copy, first);
    // The document's inputs have the ids 1, 2, ... once opened.
    if (const std::optional<LineKey> selected =
            copy.selected ? ids.Of(*copy.selected) : std::nullopt) {
        document.selected = selected->input == kNoInput
                                ? DocumentLine{DocumentLine::kBaseLines, selected->ordinal}
                                : DocumentLine{std::size_t{selected->input} - 1, selected->ordinal};
    }
    KeptHistory& history = kept.history;
    const auto keep = [&](const HistoryStack& from, HistoryStack& to) {
        for (HistoryEdit edit : from.edits) {
            edit.position -= static_cast<std::uint32_t>(first);
            to.edits.push_back(edit);
        }
        for (Input input : from.aside) {
            input.id = ids.Of(input.id);
            if (input.kind == InputKind::kSetEntry) {
                history.amounts.push_back(copy.amounts[input.Text()]);
                input.SetText(static_cast<std::uint32_t>(history.amounts.size() - 1));
            }
            to.aside.push_back(input);
        }
    };
    keep(copy.undo, history.undo);
    keep(copy.redo, history.redo);
    history.nextId = ids.Next();
    for (const auto& [key, mark] : copy.marks) {
        if (const std::optional<LineKey> opened = ids.Of(key)) {
            history.marks.emplace_back(*opened, mark);
        }
    }
    for (const auto& [key, note] : copy.notes) {
        if (const std::optional<LineKey> opened = ids.Of(key)) {
            history.notes.emplace_back(*opened, note);
        }
    }
    // In key order, so that the same tape is kept the same.
    const auto byKey = [](const auto& a, const auto& b) {
        return a.first.input != b.first.input ? a.first.input < b.first.input
                                              : a.first.ordinal < b.first.ordinal;
    };
    std::sort(history.marks.begin(), history.marks.end(), byKey);
    std::sort(history.notes.begin(), history.notes.end(), byKey);
    return kept;
}

}  // namespace tallivo::tape
