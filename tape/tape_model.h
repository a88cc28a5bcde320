#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/panel.h"
#include "engine/tape_line.h"
#include "tape/chunked_vector.h"
#include "tape/input.h"
#include "tape/tape_listener.h"

namespace tallivo::tape {

// Which line: the input that wrote it and its place among that input's lines.  Stays the same
// when inputs before it are inserted or removed, so notes and marks are kept by it.
struct LineKey {
    InputId input = kNoInput;
    std::uint32_t ordinal = 0;

    friend bool operator==(const LineKey&, const LineKey&) = default;
};

struct LineKeyHash {
    std::size_t operator()(const LineKey& key) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t{key.input} << 32) | key.ordinal);
    }
};

struct TapeLine {
    std::string text;  // exactly as the calculator wrote it
    LineKey key;
};

// The mark of a line that a correction changed or brought: its text before the first change,
// or none for a line that was not there before.
struct LineMark {
    std::optional<std::string> was;
};

inline constexpr std::size_t kNoteMaxCharacters = 200;

// A note's length as its limit counts it: Unicode code points of its UTF-8, so an emoji is one
// and a combining mark is one of its own.
[[nodiscard]] std::size_t NoteCharacters(std::string_view utf8) noexcept;

enum class NoteRefusal {
    kNoSuchLine,
    kTooLong,  // more than kNoteMaxCharacters characters
};

// The tape: its lines as the calculator wrote them, each with its kind, the input that wrote
// it, a correction mark and a note.  Start lines come as text alone; their kind is recognised
// once, as they come in (stored_line.h).
//
// Every line ever written stays in one log; the tape is the log from where the last Clear All
// left it.  So a replay can go back to any earlier moment of the run and write the lines again
// from there.  Marks and notes are kept by line key: a line that a replay removes keeps its
// note aside, and gets it back when an undo brings the line back.
class TapeModel {
  public:
    explicit TapeModel(const std::vector<std::string>& startLines = {});
    TapeModel(const TapeModel&) = delete;
    TapeModel& operator=(const TapeModel&) = delete;

    // Each listener hears of every change, in the order they were added.
    void AddListener(TapeListener* listener) { listeners_.push_back(listener); }
    // While held, the listeners hear of no change of lines (notes they still hear); Release
    // tells them once that every line was replaced.  A stored session done again line by
    // line is shown at once when it is whole.
    void HoldLineNews() { held_ = true; }
    void ReleaseLineNews();
    // Starts again from `startLines`, as a stored session comes back: no marks, no notes, and
    // the listeners hear that every line was replaced.
    void Reset(const std::vector<std::string>& startLines);
    // Takes `other`'s lines, marks, notes and writing state, and leaves it this model's old
    // ones: a tape written on a scratch model is taken in whole.  The listeners stay, and hear
    // that every line was replaced.
    void SwapLines(TapeModel& other);
    // One more start line, as a stored session is read a line at a time: only after a Reset
    // and before any input is written.
    void AppendStartLine(std::string_view line);

    [[nodiscard]] engine::TapeIndex Size() const {
        return static_cast<engine::TapeIndex>(log_.Size() - start_);
    }
    [[nodiscard]] const std::string& Text(engine::TapeIndex index) const { return At(index).text; }
    [[nodiscard]] LineKey Key(engine::TapeIndex index) const { return At(index).key; }
    [[nodiscard]] engine::tape_line::LineKind Kind(engine::TapeIndex index) const {
        return kinds_[start_ + static_cast<std::size_t>(index)];
    }
    // The amount of an amount line, a view into its text; empty for any other line.  The
    // kind alone says where it starts: after the kind's prefix.
    [[nodiscard]] std::string_view Amount(engine::TapeIndex index) const {
        return engine::tape_line::AmountIn(Text(index), Kind(index));
    }
    // Null when the line has none.
    // Whether any line has a mark or a note.
    [[nodiscard]] bool HasMarksOrNotes() const { return !marks_.empty() || !notes_.empty(); }
    [[nodiscard]] const LineMark* Mark(engine::TapeIndex index) const;
    [[nodiscard]] const std::string* Note(engine::TapeIndex index) const;
    // Whether any line, on the tape or taken aside by a replay, has a mark or a note.
    [[nodiscard]] bool Annotated() const { return !marks_.empty() || !notes_.empty(); }
    // Line `at` of the log of every line written, the start lines first.
    [[nodiscard]] const std::string& Logged(std::size_t at) const { return log_[at].text; }
    [[nodiscard]] LineKey LoggedKey(std::size_t at) const { return log_[at].key; }
    // The line with `key` on the tape now, searched from the end.
    [[nodiscard]] std::optional<engine::TapeIndex> Find(LineKey key) const;

    // Line `index` gets `mark`, as a saved tape is opened: marks are otherwise only made by a
    // correction's rewrite.
    void PutMark(engine::TapeIndex index, LineMark mark);
    // Every mark and note by its line's key, also those of lines a replay took off the tape.
    [[nodiscard]] const std::unordered_map<LineKey, LineMark, LineKeyHash>& Marks() const {
        return marks_;
    }
    [[nodiscard]] const std::unordered_map<LineKey, std::string, LineKeyHash>& Notes() const {
        return notes_;
    }
    // The line with `key` has `mark` and `note` (none: it has none), wherever it is: a kept
    // tape puts back what lines an undo brings back had.  Unheard, as the line may be off the
    // tape; one on it has them already.
    void KeepAside(LineKey key, std::optional<LineMark> mark, std::optional<std::string> note);
    // The line with `key` on a tape whose keys rise with its lines, as they do on a tape
    // whose inputs were never corrected: found by halving.
    [[nodiscard]] std::optional<engine::TapeIndex> FindInOrder(LineKey key) const;

    // Sets the note of line `index`; an empty text removes it.  Length in Unicode characters
    // of the UTF-8 text; a longer note is refused rather than cut, so nothing typed is lost
    // without the user knowing.
    std::optional<NoteRefusal> SetNote(engine::TapeIndex index, std::string_view note);

    // Writing, through the calculator's panel.  Each input's lines are written between
    // BeginInput and EndInput.  A line is given by its parts; its text is
    // tape_line::Text(kind, amount).
    void BeginInput(InputId id);
    void Append(engine::tape_line::LineKind kind, std::string_view amount);
    void Clear();
    void EndInput();
    // The tape as the calculator sees it while it writes, also in a replay.
    [[nodiscard]] engine::TapeIndex WrittenCount() const;
    [[nodiscard]] const std::string& Written(engine::TapeIndex index) const;

    // Where the writing stands: the end of the log written so far and the start of the tape.
    struct Position {
        std::size_t end = 0;
        std::size_t start = 0;
    };
    [[nodiscard]] Position WritingPosition() const;

    // A replay: Rewind to a position the log passed before; the inputs up to the splice write
    // exactly what they wrote before, so their lines are only passed over.  StartRewrite at
    // the splice takes the rest of the log aside; the lines written from there are matched by
    // key with the old ones, and a changed text gets a mark.  `gone` are the inputs the splice
    // removed for good; a correction also marks lines that had no old match.  FinishRewrite
    // tells the listener the first line that changed.
    void Rewind(Position at);
    void StartRewrite(std::vector<InputId> gone, bool correction);
    void FinishRewrite();

  private:
    enum class Mode { kAppend, kSkip, kRewrite };

    [[nodiscard]] const TapeLine& At(engine::TapeIndex index) const {
        return log_[start_ + static_cast<std::size_t>(index)];
    }
    void Push(TapeLine line, engine::tape_line::LineKind kind) {
        log_.PushBack(std::move(line));
        kinds_.PushBack(kind);
    }
    void RewriteLine(engine::tape_line::LineKind kind, std::string_view amount, LineKey key);
    void Remark(LineKey key, const std::string& before, std::string_view after);
    void Changed() { firstChange_ = std::min(firstChange_, log_.Size()); }
    [[nodiscard]] bool Gone(InputId id) const;
    void Load(const std::vector<std::string>& startLines);
    // Puts `line` at the end of the log as a start line, keyed by its place.
    void PushStartLine(std::string_view line);
    template <typename Call>
    void TellLines(const Call& call) const {
        if (!held_) {
            Tell(call);
        }
    }
    template <typename Call>
    void Tell(const Call& call) const {
        for (TapeListener* listener : listeners_) {
            call(*listener);
        }
    }

    ChunkedVector<TapeLine> log_;
    // Each logged line's kind, apart from the lines: a byte a line here, where beside the
    // text and key it would round every line up by eight.
    ChunkedVector<engine::tape_line::LineKind> kinds_;
    std::size_t start_ = 0;
    LineKey next_;
    Mode mode_ = Mode::kAppend;
    std::size_t cursor_ = 0;  // skipping: the end of the lines passed over

    std::vector<TapeLine> old_;  // rewriting: the lines taken aside, and the next to match
    std::vector<engine::tape_line::LineKind> oldKinds_;  // their kinds
    std::size_t oldAt_ = 0;
    std::vector<InputId> gone_;
    bool correction_ = false;
    std::size_t startBefore_ = 0;
    std::size_t firstChange_ = 0;

    std::unordered_map<LineKey, LineMark, LineKeyHash> marks_;
    std::unordered_map<LineKey, std::string, LineKeyHash> notes_;
    std::vector<TapeListener*> listeners_;
    bool held_ = false;
};

}  // namespace tallivo::tape
