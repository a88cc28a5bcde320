#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/keys.h"
#include "engine/panel.h"
#include "engine/tape_line.h"
#include "translations/source_text.h"

namespace tallivo::speech {

// What the panel shows, as far as the words for a key need it.
struct PanelView {
    std::string entry;
    bool memory = false;  // the memory indicator is on
    engine::TapeIndex tapeLines = 0;
};

// The words of the reader's own, as opposed to the tape's lines and the entry, which are said
// as the calculator wrote them.  English here; the window gives them in the user's language.
struct Vocabulary {
    std::string tapeCleared = TALLIVO_TEXT("Speech", "tape cleared");
    std::string blank = TALLIVO_TEXT("Speech", "blank");
    std::string memory = TALLIVO_TEXT("Speech", "memory");
    std::string memoryCleared = TALLIVO_TEXT("Speech", "memory cleared");
    // Before the last total after a correction: "total GT 15.00".
    std::string total = TALLIVO_TEXT("Speech", "total");
};

// Puts what a key press brought about into the words a screen reader says after it, once:
//   - the tape lines with text that the key wrote, in order (the separator and the empty
//     line say nothing), or "tape cleared";
//   - when the key wrote no line: the display's new content ("blank" when empty), unless the
//     key only typed its own character onto an entry the user already knows, which the
//     screen reader's key echo says exactly;
//   - "memory" and "memory cleared" when the memory indicator turns on and off.
// Parts are joined with ", "; a key that changed none of these gets no words.
class KeyWords {
  public:
    explicit KeyWords(Vocabulary vocabulary = {}) : vocabulary_(std::move(vocabulary)) {}

    // `written` holds the lines the key added to the tape, in order; `typed` is the character
    // typed for the key, or 0 when the key was clicked or pressed through its action.
    [[nodiscard]] std::string For(const PanelView& before, const PanelView& after,
                                  std::span<const std::string> written, engine::CharCode typed);
    // After a paste, which replaces the entry: the entry's new content.
    [[nodiscard]] std::string ForPaste(const std::string& entry);
    // After a correction, an undo or a redo: the edited line as it reads now (none when it is
    // gone), then "total" and the last total line on the tape, or the display where the tape
    // has no total.
    [[nodiscard]] std::string ForCorrection(std::optional<std::string_view> editedLine,
                                            std::optional<std::string_view> lastTotal,
                                            std::string_view display);

  private:
    Vocabulary vocabulary_;
    // The entry shown is empty, or one the user heard or typed since a key last put a result
    // there, so a character typed onto it needs no more than the key echo.
    bool entryKnown_ = true;
};

// A tape line as it is spoken: without the spaces that line its amount up on the paper; empty
// for the separator and the empty line.
[[nodiscard]] std::string SpokenLine(std::string_view line);

// A line the calculator computed as a total: a sub total, a grand total or a result.
[[nodiscard]] bool IsTotalLine(engine::tape_line::LineKind kind);
// The last of `count` lines that is a total, searched from the end; `kind` gives line `row`'s.
[[nodiscard]] std::optional<engine::TapeIndex> LastTotalLine(
    engine::TapeIndex count,
    const std::function<engine::tape_line::LineKind(engine::TapeIndex row)>& kind);

// What a screen reader is told about a tape line besides its text: "blank line" for the empty
// line, its note, and for a line a correction changed "corrected, was" and its earlier text,
// or "added by a correction" for a line that was not there before.  Parts are joined with
// ", "; empty when there is nothing to say.
struct LineAnnotation {
    const std::string* note = nullptr;
    bool corrected = false;
    const std::string* was = nullptr;  // with `corrected`: null for a line a correction added
};
// Its words, in English here; the window gives them in the user's language.
struct LineVocabulary {
    std::string blankLine = TALLIVO_TEXT("Tape", "blank line");
    std::string correctedWas = TALLIVO_TEXT("Tape", "corrected, was");
    std::string addedByCorrection = TALLIVO_TEXT("Tape", "added by a correction");
};
[[nodiscard]] std::string LineDescription(std::string_view line, const LineAnnotation& annotation,
                                          const LineVocabulary& vocabulary = {});

}  // namespace tallivo::speech
