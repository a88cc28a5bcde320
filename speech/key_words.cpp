/*
 * Turns changes of the panel and lines of the tape into phrases for a screen reader. Phrases of
 * several parts are gathered through Add, which puts ", " only between parts that are not empty,
 * and tape lines pass through SpokenLine first. entryKnown_ carries over from call to call:
 * whether a typed character may go unsaid depends on what the calls before announced, so they must
 * come in the order of the events.
 */
#include "speech/key_words.h"

#include "engine/tape_line.h"

namespace tallivo::speech {
namespace {

void Add(std::string& words, std::string_view part) {
    if (part.empty()) {
        return;
    }
    if (!words.empty()) {
        words += ", ";
    }
    words += part;
}

// The key echo says a typed character; the entry grew by exactly that character.
bool EchoSaysChange(const std::string& before, const std::string& after, engine::CharCode typed) {
    // Stops spaces, control codes and everything from 0x7f up, and with them the 0 of a key that
    // was not typed.
    if (typed <= 0x20 || typed >= 0x7f) {
        return false;
    }
    // "12" becoming "123" on a typed '3' passes; "123" becoming "1,234" on a '4' would not, as it
    // grows by two and no longer starts with the old text.
    return after.size() == before.size() + 1 && after.starts_with(before) &&
           after.back() == static_cast<char>(typed);
}

}  // namespace

std::string SpokenLine(std::string_view line) {
    if (line == engine::tape_line::kSeparatorText) {
        return {};
    }
    std::string spoken;
    bool space = false;
    for (const char c : line) {
        if (c == ' ') {
            // Only notes the gap: leading spaces are lost because spoken is still empty, trailing
            // ones because no character follows, and a run shrinks to one. "  GT   15.00 " gives
            // "GT 15.00".
            space = !spoken.empty();
            continue;
        }
        if (space) {
            spoken += ' ';
            space = false;
        }
        spoken += c;
    }
    return spoken;
}

std::string KeyWords::For(const PanelView& before, const PanelView& after,
                          std::span<const std::string> written, engine::CharCode typed) {
    std::string words;
    if (after.tapeLines < before.tapeLines) {
        Add(words, vocabulary_.tapeCleared);
    }
    for (const std::string& line : written) {
        Add(words, SpokenLine(line));
    }
    // Any part so far, "tape cleared" included, keeps a change of the entry from being said.
    if (!words.empty()) {
        // A result in the display: a digit typed now extends it, which the echo does not say.
        entryKnown_ = after.entry.empty();
    } else if (after.entry != before.entry) {
        if (!(entryKnown_ && EchoSaysChange(before.entry, after.entry, typed))) {
            Add(words, after.entry.empty() ? vocabulary_.blank : after.entry);
        }
        // Known either way now: the entry was just said whole, or the echo added the one character
        // the user lacked.
        entryKnown_ = true;
    }
    if (after.memory != before.memory) {
        Add(words, after.memory ? vocabulary_.memory : vocabulary_.memoryCleared);
    }
    return words;
}

std::string KeyWords::ForCorrection(std::optional<std::string_view> editedLine,
                                    std::optional<std::string_view> lastTotal,
                                    std::string_view display) {
    std::string words;
    if (editedLine) {
        Add(words, SpokenLine(*editedLine));
    }
    // Label and amount are joined before Add sees them, so no comma falls between the two.
    std::string total = vocabulary_.total + ' ';
    if (lastTotal) {
        total += SpokenLine(*lastTotal);
    } else {
        total += display.empty() ? std::string_view(vocabulary_.blank) : display;
    }
    Add(words, total);
    // The display was said only where the tape has no total; otherwise a digit typed onto a
    // result there must be followed by the whole entry.
    entryKnown_ = !lastTotal || display.empty();
    return words;
}

std::string KeyWords::ForPaste(const std::string& entry) {
    entryKnown_ = true;
    return entry.empty() ? vocabulary_.blank : entry;
}

bool IsTotalLine(engine::tape_line::LineKind kind) {
    return kind == engine::tape_line::LineKind::kSubTotal ||
           kind == engine::tape_line::LineKind::kGrandTotal ||
           kind == engine::tape_line::LineKind::kResult;
}

std::optional<engine::TapeIndex> LastTotalLine(
    engine::TapeIndex count,
    const std::function<engine::tape_line::LineKind(engine::TapeIndex row)>& kind) {
    // Asks for kinds from the last row down and stops at the first match, so the cost is the
    // distance to the last total, not the length of the tape.
    for (engine::TapeIndex row = count - 1; row >= 0; --row) {
        if (IsTotalLine(kind(row))) {
            return row;
        }
    }
    return std::nullopt;
}

std::string LineDescription(std::string_view line, const LineAnnotation& annotation,
                            const LineVocabulary& vocabulary) {
    std::string words;
    if (line.empty()) {
        Add(words, vocabulary.blankLine);
    }
    if (annotation.note != nullptr) {
        Add(words, *annotation.note);
    }
    if (annotation.corrected) {
        if (annotation.was == nullptr) {
            Add(words, vocabulary.addedByCorrection);
        } else {
            const std::string was = SpokenLine(*annotation.was);
            // An earlier text that was empty or the separator speaks as nothing, so the blank line
            // phrase stands in: "corrected, was blank line".
            Add(words, vocabulary.correctedWas + ' ' + (was.empty() ? vocabulary.blankLine : was));
        }
    }
    return words;
}

}  // namespace tallivo::speech
