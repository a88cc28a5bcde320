// Usage: session_probe FILE DECIMALS KEYS
//        session_probe --link FILE
//
// Runs a tape record from an empty tape in the decimal setting DECIMALS on the keys KEYS, as
// the window does, and prints the largest n for which the stored session in FILE, its
// operations done again on a tape record, equals what the window shows after the first n
// keys: every tape line with its correction mark and note, the selected line, the entry,
// both indicators, the memory tooltip, every register bit for bit, and how far Undo and Redo
// can go.  Prints "none" and fails when no prefix matches, or when FILE is no valid session
// (a torn last record is allowed: it is dropped as at start).
//
// A key is a character the calculator takes, or one of the window's commands on the selected
// line by its shortcut: U Undo, R Redo, M Change + / -, D Void Item, N Add Note with the text
// kNote.
//
// With --link it prints the document the stored tape belongs to, "link PATH modified" or
// "link PATH saved" ("link none" without one), then "correctable N": how many of the tape's
// lines brought back can be corrected.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/keyboard_map.h"
#include "session/record_restorer.h"
#include "session/session_file.h"
#include "session/session_format.h"
#include "tape/tape_listener.h"
#include "tape/tape_record.h"
#include "tests/session/panel_state_difference.h"

namespace {

using tallivo::engine::TapeIndex;
using tallivo::tape::BaseState;
using tallivo::tape::TapeRecord;

// What session_kill.sh types into the note's dialog.
constexpr const char* kNote = "kill note";

// The lines with their marks and notes, and the undo history's reach.
std::string Annotations(const TapeRecord& record) {
    std::string text;
    for (TapeIndex line = 0; line < record.Tape().Size(); ++line) {
        if (const tallivo::tape::LineMark* mark = record.Tape().Mark(line)) {
            text += std::to_string(line) + " was [" + mark->was.value_or("-") + "]\n";
        }
        if (const std::string* note = record.Tape().Note(line)) {
            text += std::to_string(line) + " note [" + *note + "]\n";
        }
    }
    return text + "undo " + std::to_string(record.UndoDepth()) + " redo " +
           std::to_string(static_cast<int>(record.CanRedo()));
}

bool Matches(const TapeRecord& shown, const TapeRecord& stored) {
    const BaseState a = tallivo::session::ShownState(shown);
    const BaseState b = tallivo::session::ShownState(stored);
    return a.tape == b.tape && tallivo::session::test::PanelStateDifference(a, b).empty() &&
           Annotations(shown) == Annotations(stored);
}

// A tape record driven as the window's record controller drives it, with the line each
// command selects afterwards, since the next command works on the selected line.
class WindowReplay final : public tallivo::tape::TapeListener {
  public:
    explicit WindowReplay(std::int16_t decimals) : record_(Start(decimals)) {
        record_.AddTapeListener(this);
    }

    void Key(char key) {
        const TapeIndex selected = record_.Panel().selected;
        linesFrom_.reset();
        switch (key) {
            case 'U':
                MoveInHistory(record_.Undo());
                break;
            case 'R':
                MoveInHistory(record_.Redo());
                break;
            case 'M':
                if (!record_.ChangeSign(selected)) {
                    Select(record_.EditedLine().value_or(selected));
                }
                break;
            case 'D':
                // The line now at the voided one's place, or the last line.
                if (!record_.VoidItem(selected)) {
                    Select(std::min(selected, record_.Tape().Size() - 1));
                }
                break;
            case 'N':
                if (selected >= 0 && selected < record_.Tape().Size()) {
                    static_cast<void>(record_.SetNote(selected, kNote));
                }
                break;
            default:
                if (const auto typed =
                        tallivo::engine::KeyForCharacter(static_cast<unsigned char>(key))) {
                    record_.PressKey(*typed);
                }
                break;
        }
    }
    [[nodiscard]] const TapeRecord& Record() const { return record_; }

    void LineAppended(TapeIndex index) override { Lower(index); }
    void TapeCleared() override { linesFrom_.reset(); }
    void LinesReplaced(TapeIndex first) override { Lower(first); }
    void NoteChanged(TapeIndex /*index*/) override {}

  private:
    static BaseState Start(std::int16_t decimals) {
        BaseState start;
        start.registers.intDP = decimals;
        return start;
    }
    void Lower(TapeIndex line) { linesFrom_ = std::min(linesFrom_.value_or(line), line); }
    void Select(TapeIndex line) {
        if (line >= 0 && line < record_.Tape().Size() && line != record_.Panel().selected) {
            record_.SelectLine(line);
        }
    }
    // Where an edit was made again or taken back above the last line, that line is selected.
    void MoveInHistory(bool moved) {
        const TapeIndex first = linesFrom_.value_or(0);
        if (moved && first > 0 && first < record_.Tape().Size() - 1) {
            Select(first);
        }
    }
    TapeRecord record_;
    std::optional<TapeIndex> linesFrom_;
};

int PrintLink(const char* path) {
    const tallivo::session::FileContents file = tallivo::session::ReadSessionFile(path);
    TapeRecord stored;
    tallivo::session::RecordRestorer restorer(stored);
    const tallivo::session::LoadedSession loaded =
        tallivo::session::LoadSession(file.bytes, restorer);
    if (file.kind != tallivo::session::FileContents::Kind::kRead ||
        loaded.fault != tallivo::session::SessionFault::kNone) {
        std::puts("none: the file is no valid session");
        return 1;
    }
    restorer.Finish(loaded.session);
    if (loaded.link) {
        std::printf("link %s %s\n", loaded.link->path.c_str(),
                    loaded.link->modified ? "modified" : "saved");
    } else {
        std::puts("link none");
    }
    int correctable = 0;
    for (TapeIndex line = 0; line < stored.Tape().Size(); ++line) {
        correctable += stored.CheckEditable(line) ? 0 : 1;
    }
    std::printf("correctable %d\n", correctable);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && std::string(argv[1]) == "--link") {
        return PrintLink(argv[2]);
    }
    if (argc != 4) {
        std::fputs("usage: session_probe FILE DECIMALS KEYS | --link FILE\n", stderr);
        return 2;
    }
    const tallivo::session::FileContents file = tallivo::session::ReadSessionFile(argv[1]);
    if (file.kind != tallivo::session::FileContents::Kind::kRead) {
        std::printf("none: the file could not be read (%s)\n", file.reason.c_str());
        return 1;
    }
    TapeRecord stored;
    tallivo::session::RecordRestorer restorer(stored);
    const tallivo::session::LoadedSession loaded =
        tallivo::session::LoadSession(file.bytes, restorer);
    if (loaded.fault != tallivo::session::SessionFault::kNone) {
        std::puts("none: the file is no valid session");
        return 1;
    }
    restorer.Finish(loaded.session);
    WindowReplay window(static_cast<std::int16_t>(std::atoi(argv[2])));
    const std::string keys = argv[3];
    int found = Matches(window.Record(), stored) ? 0 : -1;
    for (std::size_t n = 0; n < keys.size(); ++n) {
        window.Key(keys[n]);
        if (Matches(window.Record(), stored)) {
            found = static_cast<int>(n + 1);
        }
    }
    if (found < 0) {
        // What was stored, to compare by hand with the keys.
        const BaseState shown = tallivo::session::ShownState(stored);
        std::printf("none: stored entry [%s] operator [%s] memory [%s] selected %d, tape:\n",
                    shown.panel.entry.c_str(), shown.panel.operatorText.c_str(),
                    shown.panel.memoryText.c_str(), shown.panel.selected);
        for (const std::string& line : shown.tape) {
            std::printf("  [%s]\n", line.c_str());
        }
        std::printf("%s\n", Annotations(stored).c_str());
        return 1;
    }
    std::printf("%d\n", found);
    return 0;
}
