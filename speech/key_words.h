#pragma once

#include <span>
#include <string>
#include <utility>

#include "engine/keys.h"
#include "engine/panel.h"
#include "translations/source_text.h"

namespace tallivo::speech {

// What the panel shows, as far as the words for a key need it.
struct PanelView {
    std::string entry;
    bool memory = false;  // the memory indicator is on
    TapeIndex tapeLines = 0;
};

// The words of the reader's own, as opposed to the tape's lines and the entry, which are said
// as the calculator wrote them.  English here; the window gives them in the user's language.
struct Vocabulary {
    std::string tapeCleared = TALLIVO_TEXT("Speech", "tape cleared");
    std::string blank = TALLIVO_TEXT("Speech", "blank");
    std::string memory = TALLIVO_TEXT("Speech", "memory");
    std::string memoryCleared = TALLIVO_TEXT("Speech", "memory cleared");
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
                                  std::span<const std::string> written, CharCode typed);
    // After a paste, which replaces the entry: the entry's new content.
    [[nodiscard]] std::string ForPaste(const std::string& entry);

  private:
    Vocabulary vocabulary_;
    // The entry shown is empty, or one the user heard or typed since a key last put a result
    // there, so a character typed onto it needs no more than the key echo.
    bool entryKnown_ = true;
};

// A tape line as it is spoken: without the spaces that line its amount up on the paper; empty
// for the separator and the empty line.
[[nodiscard]] std::string SpokenLine(std::string_view line);

}  // namespace tallivo::speech
