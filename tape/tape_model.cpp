/*
 * Keeps the log of tape lines and the marks and notes that go with them, writing in one of three
 * modes. Appending pushes lines and tells the listeners, skipping only moves a cursor over lines
 * that a replay writes unchanged, and rewriting matches new lines with the old ones taken aside. A
 * replay goes Rewind, the inputs before the splice, StartRewrite, the inputs from there on,
 * FinishRewrite. Log positions count from the first line ever written, a TapeIndex from start_.
 * The log and the kinds are pushed and truncated together, so one position serves both.
 */
#include "tape/tape_model.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "tape/stored_line.h"

namespace tallivo::tape {
namespace {

// No change seen yet: as the largest value, it gives way to the first position that Changed
// compares with it.
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

}  // namespace

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx). An e with acute is C3
// A9: C3 masks to C0 and counts, A9 masks to 80 and does not, so the length is 1.
std::size_t NoteCharacters(std::string_view utf8) noexcept {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

TapeModel::TapeModel(const std::vector<std::string>& startLines) {
    Load(startLines);
}

void TapeModel::Load(const std::vector<std::string>& startLines) {
    log_.Clear();
    kinds_.Clear();
    for (const std::string& line : startLines) {
        PushStartLine(line);
    }
}

// The ordinal is the log's size before the push, so the third start line gets the key {kNoInput,
// 2}.
void TapeModel::PushStartLine(std::string_view line) {
    Push({std::string(line), LineKey{kNoInput, static_cast<std::uint32_t>(log_.Size())}},
         KindOfStoredLine(line));
}

void TapeModel::AppendStartLine(std::string_view line) {
    PushStartLine(line);
    TellLines([index = Size() - 1](TapeListener& l) { l.LineAppended(index); });
}

// The fields of a replay left out here, such as firstChange_, are set by Rewind and StartRewrite
// before they are read. The listeners are told last, when marks and notes are gone too.
void TapeModel::Reset(const std::vector<std::string>& startLines) {
    Load(startLines);
    start_ = 0;
    next_ = {};
    mode_ = Mode::kAppend;
    cursor_ = 0;
    old_ = {};
    oldKinds_ = {};
    oldAt_ = 0;
    gone_.clear();
    marks_.clear();
    notes_.clear();
    TellLines([](TapeListener& l) { l.LinesReplaced(0); });
}

// held_ and the listeners are not swapped, and only this model's listeners are told.
void TapeModel::SwapLines(TapeModel& other) {
    using std::swap;
    swap(log_, other.log_);
    swap(kinds_, other.kinds_);
    swap(start_, other.start_);
    swap(next_, other.next_);
    swap(mode_, other.mode_);
    swap(cursor_, other.cursor_);
    swap(old_, other.old_);
    swap(oldKinds_, other.oldKinds_);
    swap(oldAt_, other.oldAt_);
    swap(gone_, other.gone_);
    swap(correction_, other.correction_);
    swap(startBefore_, other.startBefore_);
    swap(firstChange_, other.firstChange_);
    swap(marks_, other.marks_);
    swap(notes_, other.notes_);
    TellLines([](TapeListener& l) { l.LinesReplaced(0); });
}

void TapeModel::ReleaseLineNews() {
    if (held_) {
        held_ = false;
        Tell([](TapeListener& l) { l.LinesReplaced(0); });
    }
}

const LineMark* TapeModel::Mark(engine::TapeIndex index) const {
    if (marks_.empty()) {
        return nullptr;
    }
    const auto found = marks_.find(Key(index));
    return found == marks_.end() ? nullptr : &found->second;
}

const std::string* TapeModel::Note(engine::TapeIndex index) const {
    if (notes_.empty()) {
        return nullptr;
    }
    const auto found = notes_.find(Key(index));
    return found == notes_.end() ? nullptr : &found->second;
}

// i is one past the line looked at, so the unsigned count can stop at a start_ of 0. Lines before
// the last clear are not found.
std::optional<engine::TapeIndex> TapeModel::Find(LineKey key) const {
    for (std::size_t i = log_.Size(); i > start_; --i) {
        if (log_[i - 1].key == key) {
            return static_cast<engine::TapeIndex>(i - 1 - start_);
        }
    }
    return std::nullopt;
}

void TapeModel::PutMark(engine::TapeIndex index, LineMark mark) {
    marks_[Key(index)] = std::move(mark);
    TellLines([index](TapeListener& l) { l.LinesReplaced(index); });
}

// An absent mark or note leaves what the key already has, so the two may come in separate calls.
void TapeModel::KeepAside(LineKey key, std::optional<LineMark> mark,
                          std::optional<std::string> note) {
    if (mark) {
        marks_.insert_or_assign(key, std::move(*mark));
    }
    if (note) {
        notes_.insert_or_assign(key, std::move(*note));
    }
}

// Finds the first key not before the wanted one, by input and then ordinal. With keys {5,0},
// {5,1}, {7,0} and {6,0} wanted, low goes to 2, where {7,0} differs, so there is none.
std::optional<engine::TapeIndex> TapeModel::FindInOrder(LineKey key) const {
    const auto before = [](const LineKey& a, const LineKey& b) {
        return a.input != b.input ? a.input < b.input : a.ordinal < b.ordinal;
    };
    engine::TapeIndex low = 0;
    engine::TapeIndex high = Size();
    while (low < high) {
        const engine::TapeIndex middle = low + (high - low) / 2;
        if (before(Key(middle), key)) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low < Size() && Key(low) == key) {
        return low;
    }
    return std::nullopt;
}

std::optional<NoteRefusal> TapeModel::SetNote(engine::TapeIndex index, std::string_view note) {
    if (index < 0 || index >= Size()) {
        return NoteRefusal::kNoSuchLine;
    }
    if (NoteCharacters(note) > kNoteMaxCharacters) {
        return NoteRefusal::kTooLong;
    }
    if (note.empty()) {
        notes_.erase(Key(index));
    } else {
        notes_[Key(index)] = note;
    }
    Tell([index](TapeListener& l) { l.NoteChanged(index); });
    return std::nullopt;
}

void TapeModel::BeginInput(InputId id) {
    next_ = LineKey{id, 0};
    if (mode_ != Mode::kRewrite) {
        return;
    }
    // Old lines of removed inputs are passed over first; left at the front, they would keep every
    // later line from matching.
    while (oldAt_ < old_.size() && Gone(old_[oldAt_].key.input)) {
        Changed();
        ++oldAt_;
    }
}

void TapeModel::Append(engine::tape_line::LineKind kind, std::string_view amount) {
    const LineKey key = next_;
    ++next_.ordinal;
    switch (mode_) {
        case Mode::kAppend:
            Push({engine::tape_line::Text(kind, amount), key}, kind);
            TellLines([index = Size() - 1](TapeListener& l) { l.LineAppended(index); });
            break;
        // The line is in the log from the first run, so it is neither built nor told again.
        case Mode::kSkip:
            ++cursor_;
            break;
        case Mode::kRewrite:
            RewriteLine(kind, amount, key);
            break;
    }
}

void TapeModel::Clear() {
    // While skipping, the log still holds lines past the cursor, so its size is not where the
    // writing stands.
    start_ = mode_ == Mode::kSkip ? cursor_ : log_.Size();
    if (mode_ == Mode::kAppend) {
        TellLines([](TapeListener& l) { l.TapeCleared(); });
    }
}

void TapeModel::EndInput() {
    if (mode_ != Mode::kRewrite) {
        return;
    }
    // Lines the input wrote before and no longer writes.
    while (oldAt_ < old_.size() && old_[oldAt_].key.input == next_.input) {
        Changed();
        ++oldAt_;
    }
}

engine::TapeIndex TapeModel::WrittenCount() const {
    const std::size_t end = mode_ == Mode::kSkip ? cursor_ : log_.Size();
    return static_cast<engine::TapeIndex>(end - start_);
}

const std::string& TapeModel::Written(engine::TapeIndex index) const {
    return At(index).text;
}

TapeModel::Position TapeModel::WritingPosition() const {
    return Position{mode_ == Mode::kSkip ? cursor_ : log_.Size(), start_};
}

// The log stays whole until StartRewrite; the present start_ is kept for FinishRewrite to compare.
void TapeModel::Rewind(Position at) {
    startBefore_ = start_;
    mode_ = Mode::kSkip;
    cursor_ = at.end;
    start_ = at.start;
}

void TapeModel::StartRewrite(std::vector<InputId> gone, bool correction) {
    old_.clear();
    old_.reserve(log_.Size() - cursor_);
    oldKinds_.clear();
    oldKinds_.reserve(log_.Size() - cursor_);
    // With 10 lines and the cursor at 7, three lines go to old_ and the log is cut to 7.
    for (std::size_t at = cursor_; at < log_.Size(); ++at) {
        old_.push_back(std::move(log_[at]));
        oldKinds_.push_back(kinds_[at]);
    }
    log_.Truncate(cursor_);
    kinds_.Truncate(cursor_);
    oldAt_ = 0;
    gone_ = std::move(gone);
    correction_ = correction;
    firstChange_ = kNone;
    mode_ = Mode::kRewrite;
}

void TapeModel::FinishRewrite() {
    if (oldAt_ < old_.size()) {
        Changed();
    }
    old_ = {};
    oldKinds_ = {};
    gone_.clear();
    mode_ = Mode::kAppend;
    // A moved start shifts every index, so the whole tape is told. Otherwise the log position
    // becomes an index: a change at 14 with start_ 10 is told as 4.
    if (start_ != startBefore_) {
        TellLines([](TapeListener& l) { l.LinesReplaced(0); });
    } else if (firstChange_ != kNone) {
        const auto first =
            static_cast<engine::TapeIndex>(firstChange_ > start_ ? firstChange_ - start_ : 0);
        TellLines([first](TapeListener& l) { l.LinesReplaced(first); });
    }
}

void TapeModel::RewriteLine(engine::tape_line::LineKind kind, std::string_view amount,
                            LineKey key) {
    // The same kind and amount make the same text, so an unchanged line is kept without
    // making its text again.
    if (oldAt_ < old_.size() && old_[oldAt_].key == key) {
        const engine::tape_line::LineKind oldKind = oldKinds_[oldAt_];
        TapeLine& old = old_[oldAt_++];
        if (oldKind == kind && engine::tape_line::AmountIn(old.text, kind) == amount) {
            Push(std::move(old), kind);
            return;
        }
        Changed();
        std::string text = engine::tape_line::Text(kind, amount);
        Remark(key, old.text, text);
        Push({std::move(text), key}, kind);
        return;
    }
    // No old line has this key. oldAt_ stays, as the old line there may belong to a later input.
    Changed();
    if (correction_) {
        marks_.try_emplace(key);
    }
    Push({engine::tape_line::Text(kind, amount), key}, kind);
}

// Keeps the oldest text: 5 made 7 is marked with 5, 7 made 9 still has 5, and 9 made 5 loses the
// mark. An undo comes through here too.
void TapeModel::Remark(LineKey key, const std::string& before, std::string_view after) {
    const auto found = marks_.find(key);
    if (found == marks_.end()) {
        marks_.emplace(key, LineMark{before});
    } else if (found->second.was && *found->second.was == after) {
        // Back to what it was before any correction: no longer a changed line.
        marks_.erase(found);
    }
}

bool TapeModel::Gone(InputId id) const {
    return std::find(gone_.begin(), gone_.end(), id) != gone_.end();
}

}  // namespace tallivo::tape
