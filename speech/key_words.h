#pragma once

#include <span>
#include <string>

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

  private:
    // The entry shown is empty, or one the user heard or typed since a key last put a result
    // there, so a character typed onto it needs no more than the key echo.
    bool entryKnown_ = true;
};

// A tape line as it is spoken: without the spaces that line its amount up on the paper; empty
// for the separator and the empty line.
[[nodiscard]] std::string SpokenLine(std::string_view line);

}  // namespace tallivo::speech
