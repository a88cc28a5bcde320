#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/keys.h"
#include "engine/panel.h"

namespace tallivo::speech {

// What the panel shows, as far as the words for a key need it.
struct PanelView {
    std::string entry;
    bool memory = false;  // the memory indicator is on
    TapeIndex tapeLines = 0;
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
    // `written` holds the lines the key added to the tape, in order; `typed` is the character
    // typed for the key, or 0 when the key was clicked or pressed through its action.
    [[nodiscard]] std::string For(const PanelView& before, const PanelView& after,
                                  std::span<const std::string> written, CharCode typed);
    // After a paste, which replaces the entry: the entry's new content.
    [[nodiscard]] std::string ForPaste(const std::string& entry);
    // After a correction, an undo or a redo: the edited line as it reads now (none when it is
    // gone), then "total" and the last total line on the tape, or the display where the tape
    // has no total.
    [[nodiscard]] std::string ForCorrection(std::optional<std::string_view> editedLine,
                                            std::optional<std::string_view> lastTotal,
                                            std::string_view display);

  private:
    // The entry shown is empty, or one the user heard or typed since a key last put a result
    // there, so a character typed onto it needs no more than the key echo.
    bool entryKnown_ = true;
};

// A tape line as it is spoken: without the spaces that line its amount up on the paper; empty
// for the separator and the empty line.
[[nodiscard]] std::string SpokenLine(std::string_view line);

// A line the calculator computed as a total: a sub total, a grand total or a result.
[[nodiscard]] bool IsTotalLine(std::string_view line);
// The last of `count` lines that is a total, searched from the end; `line` gives line `row`.
[[nodiscard]] std::optional<TapeIndex> LastTotalLine(
    TapeIndex count, const std::function<std::string_view(TapeIndex row)>& line);

// What a screen reader is told about a tape line besides its text: "blank line" for the empty
// line, its note, and for a line a correction changed "corrected, was" and its earlier text,
// or "added by a correction" for a line that was not there before.  Parts are joined with
// ", "; empty when there is nothing to say.
struct LineAnnotation {
    const std::string* note = nullptr;
    bool corrected = false;
    const std::string* was = nullptr;  // with `corrected`: null for a line a correction added
};
[[nodiscard]] std::string LineDescription(std::string_view line, const LineAnnotation& annotation);

}  // namespace tallivo::speech
