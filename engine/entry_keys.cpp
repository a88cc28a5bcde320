// Keys that build and edit the entry as text: digits, 00, the point, Clear Entry, Backspace.
#include "engine/key_actions.h"

namespace tallivo::engine::actions {

void AppendDigits(Panel& panel, std::string_view digits) {
    std::string working = panel.ReadEntry();
    working += digits;
    panel.WriteEntry(working);
}

void DecimalPoint(Panel& panel) {
    std::string working = panel.ReadEntry();
    if (working.find('.') != std::string::npos) {
        return;
    }
    working += '.';
    panel.WriteEntry(working);
}

void ClearEntry(Panel& panel) {
    panel.WriteEntry("");
}

void Backspace(Panel& panel) {
    std::string entry = panel.ReadEntry();
    if (entry.empty()) {
        return;
    }
    entry.pop_back();
    panel.WriteEntry(entry);
}

}  // namespace tallivo::engine::actions
