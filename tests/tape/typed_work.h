#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "record_edit.h"
#include "record_state.h"

namespace tallivo::tape::test {

// What a test typed, kept by the test itself in its own list: a correction is made on this
// list by the rules of the domain (a new amount replaces the keys that typed the entry, a
// void takes them out with the item's key, an insert goes before them), and the list is typed
// afresh into a calculator.  The record must show the same without ever being asked.
class TypedWork {
  public:
    TypedWork() { Run(); }

    // Every key but Print is work: printing changes nothing that typing again repeats.
    void Press(engine::KeyNumber key) {
        if (key != engine::key::kPrint) {
            Change(typed_.size(), 0, {Typed{Kind::kKey, key, {}}});
        }
    }
    void Paste(std::string_view amount) {
        Change(typed_.size(), 0, {Typed{Kind::kPaste, 0, std::string(amount)}});
    }
    // Only a setting in range that differs from the current one is work.
    void Decimals(std::int16_t decimals) {
        if (decimals >= engine::kFixedMin && decimals <= engine::kFloat &&
            decimals != shown_.registers.intDP) {
            Change(typed_.size(), 0, {Typed{Kind::kDecimals, decimals, {}}});
        }
    }

    // Whether a calculator refuses `amount` as a paste.
    [[nodiscard]] static bool RefusesAmount(std::string_view amount) {
        MemoryPanel panel;
        engine::Calculator calc(panel);
        return calc.PasteEntry(amount, engine::NumberMarks{}).has_value();
    }

    // The refusal `call` deserves on this work, none when it must be taken.
    [[nodiscard]] std::optional<EditFault> FaultOf(const EditCall& call) const {
        const std::variant<Item, EditFault> item = ItemOf(call.line);
        if (const auto* fault = std::get_if<EditFault>(&item)) {
            return *fault;
        }
        const engine::KeyNumber itemKey = typed_[std::get<Item>(item).key].value;
        if (call.edit == Edit::kSign && itemKey != engine::key::kAdd &&
            itemKey != engine::key::kSubtract) {
            return EditFault::kNotAddOrSubtract;
        }
        if (call.edit == Edit::kInsert && !IsItemKey(call.key)) {
            return EditFault::kNotAnItemKey;
        }
        if ((call.edit == Edit::kAmount || call.edit == Edit::kInsert) &&
            RefusesAmount(call.amount)) {
            return EditFault::kAmount;
        }
        return std::nullopt;
    }

    // Makes `call` on the list; it must be one FaultOf finds no fault with.
    void Correct(const EditCall& call) {
        const Item item = std::get<Item>(ItemOf(call.line));
        const Typed newAmount{Kind::kPaste, 0, std::string(call.amount)};
        switch (call.edit) {
            case Edit::kAmount:
                Change(item.runStart, item.key - item.runStart, {newAmount});
                break;
            case Edit::kSign: {
                Typed flipped = typed_[item.key];
                flipped.value =
                    flipped.value == engine::key::kAdd ? engine::key::kSubtract : engine::key::kAdd;
                Change(item.key, 1, {flipped});
                break;
            }
            case Edit::kVoid:
                Change(item.runStart, item.key + 1 - item.runStart, {});
                break;
            case Edit::kInsert:
                Change(item.runStart, 0, {newAmount, Typed{Kind::kKey, call.key, {}}});
                break;
        }
    }

    bool Undo() { return Move(undo_, redo_); }
    bool Redo() { return Move(redo_, undo_); }

    // What a fresh calculator shows after the list.
    [[nodiscard]] const test::Shown& Shown() const { return shown_; }

  private:
    enum class Kind { kKey, kPaste, kDecimals };
    struct Typed {
        Kind kind = Kind::kKey;
        std::int16_t value = 0;  // the key or the decimal setting
        std::string text;        // a paste's amount as typed
    };
    struct Splice {
        std::size_t position = 0;
        std::vector<Typed> out;
        std::vector<Typed> in;
    };
    // The keys of the typed entry and the key that wrote the item's line, as list positions.
    struct Item {
        std::size_t runStart = 0;
        std::size_t key = 0;
    };
    // A panel that notes which input of the list wrote each tape line, and its ordinal.
    class WriterPanel final : public engine::Panel {
      public:
        explicit WriterPanel(std::vector<std::pair<std::size_t, int>>& writers)
            : writers_(writers) {}
        [[nodiscard]] std::string ReadEntry() const override { return panel_.ReadEntry(); }
        void WriteEntry(std::string_view text) override { panel_.WriteEntry(text); }
        void WriteOperator(std::string_view text) override { panel_.WriteOperator(text); }
        void WriteMemoryIndicator(std::string_view text) override {
            panel_.WriteMemoryIndicator(text);
        }
        void WriteMemoryTooltip(std::string_view text) override { panel_.WriteMemoryTooltip(text); }
        void AppendTapeLine(engine::tape_line::LineKind kind, std::string_view amount) override {
            writers_.emplace_back(input_, ordinal_++);
            panel_.AppendTapeLine(kind, amount);
        }
        void ClearTape() override {
            writers_.clear();
            panel_.ClearTape();
        }
        [[nodiscard]] engine::TapeIndex CountTapeLines() const override {
            return panel_.CountTapeLines();
        }
        void SelectTapeLine(engine::TapeIndex index) override { panel_.SelectTapeLine(index); }
        [[nodiscard]] std::string ReadSelectedTapeLine() const override {
            return panel_.ReadSelectedTapeLine();
        }
        void StartInput(std::size_t input) {
            input_ = input;
            ordinal_ = 0;
        }
        [[nodiscard]] const MemoryPanel& Panel() const { return panel_; }

      private:
        MemoryPanel panel_;
        std::vector<std::pair<std::size_t, int>>& writers_;
        std::size_t input_ = 0;
        int ordinal_ = 0;
    };

    [[nodiscard]] static bool IsItemKey(engine::KeyNumber k) {
        return k == engine::key::kAdd || k == engine::key::kSubtract || k == engine::key::kTimes ||
               k == engine::key::kDivide || k == engine::key::kEquals;
    }
    [[nodiscard]] static bool TypesEntry(const Typed& typed) {
        if (typed.kind != Kind::kKey) {
            return typed.kind == Kind::kPaste;
        }
        const engine::KeyNumber k = typed.value;
        return (k >= engine::key::kDigit0 && k <= engine::key::kDigit9) ||
               k == engine::key::kDoubleZero || k == engine::key::kPoint ||
               k == engine::key::kBackspace || k == engine::key::kClearEntry;
    }

    // Only the first line of +, -, x, / and = shows an entered amount.
    [[nodiscard]] std::variant<Item, EditFault> ItemOf(engine::TapeIndex line) const {
        if (line < 0 || static_cast<std::size_t>(line) >= writers_.size()) {
            return EditFault::kNoSuchLine;
        }
        const auto [input, ordinal] = writers_[static_cast<std::size_t>(line)];
        if (ordinal != 0 || typed_[input].kind != Kind::kKey || !IsItemKey(typed_[input].value)) {
            return EditFault::kComputedLine;
        }
        std::size_t runStart = input;
        while (runStart > 0 && TypesEntry(typed_[runStart - 1])) {
            --runStart;
        }
        return Item{runStart, input};
    }

    void Change(std::size_t position, std::size_t count, std::vector<Typed> in) {
        Splice splice{position,
                      {typed_.begin() + static_cast<std::ptrdiff_t>(position),
                       typed_.begin() + static_cast<std::ptrdiff_t>(position + count)},
                      std::move(in)};
        Make(splice);
        undo_.push_back(std::move(splice));
        redo_.clear();
    }
    bool Move(std::vector<Splice>& from, std::vector<Splice>& to) {
        if (from.empty()) {
            return false;
        }
        Splice splice = std::move(from.back());
        from.pop_back();
        std::swap(splice.out, splice.in);
        Make(splice);
        to.push_back(std::move(splice));
        return true;
    }
    // Work added at the end is typed into the running calculator; any other change types the
    // whole list afresh.
    void Make(const Splice& splice) {
        const auto at = typed_.begin() + static_cast<std::ptrdiff_t>(splice.position);
        typed_.erase(at, at + static_cast<std::ptrdiff_t>(splice.out.size()));
        typed_.insert(typed_.begin() + static_cast<std::ptrdiff_t>(splice.position),
                      splice.in.begin(), splice.in.end());
        if (splice.out.empty() && splice.position + splice.in.size() == typed_.size()) {
            for (std::size_t i = splice.position; i < typed_.size(); ++i) {
                Type(i);
            }
            See();
        } else {
            Run();
        }
    }
    void Run() {
        writers_.clear();
        calc_.reset();
        panel_ = std::make_unique<WriterPanel>(writers_);
        calc_ = std::make_unique<engine::Calculator>(*panel_);
        for (std::size_t i = 0; i < typed_.size(); ++i) {
            Type(i);
        }
        See();
    }
    void Type(std::size_t i) {
        panel_->StartInput(i);
        const Typed& typed = typed_[i];
        switch (typed.kind) {
            case Kind::kKey:
                calc_->PressKey(typed.value);
                break;
            case Kind::kPaste:
                static_cast<void>(calc_->PasteEntry(typed.text, engine::NumberMarks{}));
                break;
            case Kind::kDecimals:
                calc_->SetDecimals(typed.value);
                break;
        }
    }
    void See() {
        const MemoryPanel& panel = panel_->Panel();
        shown_ = test::Shown{};
        shown_.tape = panel.Tape();
        shown_.parts = PartsSeenIn(shown_.tape);
        shown_.panel = PanelTexts{panel.Entry(), panel.OperatorText(), panel.MemoryText(),
                                  panel.MemoryTooltip(), panel.Selected()};
        shown_.registers = calc_->Registers();
    }

    std::vector<Typed> typed_;
    std::vector<Splice> undo_;
    std::vector<Splice> redo_;
    std::vector<std::pair<std::size_t, int>> writers_;  // per tape line: input and ordinal
    std::unique_ptr<WriterPanel> panel_;
    std::unique_ptr<engine::Calculator> calc_;
    test::Shown shown_;
};

}  // namespace tallivo::tape::test
