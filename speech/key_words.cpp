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
bool EchoSaysChange(const std::string& before, const std::string& after, CharCode typed) {
    if (typed <= 0x20 || typed >= 0x7f) {
        return false;
    }
    return after.size() == before.size() + 1 && after.starts_with(before) &&
           after.back() == static_cast<char>(typed);
}

}  // namespace

std::string SpokenLine(std::string_view line) {
    if (line == tape_line::kSeparator) {
        return {};
    }
    std::string spoken;
    bool space = false;
    for (const char c : line) {
        if (c == ' ') {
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
                          std::span<const std::string> written, CharCode typed) {
    std::string words;
    if (after.tapeLines < before.tapeLines) {
        Add(words, vocabulary_.tapeCleared);
    }
    for (const std::string& line : written) {
        Add(words, SpokenLine(line));
    }
    if (!words.empty()) {
        // A result in the display: a digit typed now extends it, which the echo does not say.
        entryKnown_ = after.entry.empty();
    } else if (after.entry != before.entry) {
        if (!(entryKnown_ && EchoSaysChange(before.entry, after.entry, typed))) {
            Add(words, after.entry.empty() ? vocabulary_.blank : after.entry);
        }
        entryKnown_ = true;
    }
    if (after.memory != before.memory) {
        Add(words, after.memory ? vocabulary_.memory : vocabulary_.memoryCleared);
    }
    return words;
}

std::string KeyWords::ForPaste(const std::string& entry) {
    entryKnown_ = true;
    return entry.empty() ? vocabulary_.blank : entry;
}

}  // namespace tallivo::speech
