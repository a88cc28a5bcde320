// Usage: session_probe FILE DECIMALS KEYS
//
// Runs the calculator from an empty tape in the decimal setting DECIMALS on the typed
// characters KEYS, and prints the largest n for which the stored session in FILE, its
// operations done again on a tape record, equals what the window shows after the first n
// characters: every tape line, the selected line, the
// entry, both indicators, the memory tooltip and every register bit for bit.  Prints "none"
// and fails when no prefix matches, or when FILE is no valid session (a torn last record is
// allowed: it is dropped as at start).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/calculator.h"
#include "session/record_restorer.h"
#include "session/session_file.h"
#include "session/session_format.h"
#include "tape/tape_record.h"
#include "tests/session/memory_panel_state.h"
#include "tests/session/panel_state_difference.h"
#include "tests/support/memory_panel.h"

namespace {

bool Matches(const tallivo::MemoryPanel& panel, const tallivo::Calculator& calc,
             const tallivo::tape::BaseState& stored) {
    const tallivo::tape::BaseState shown = tallivo::session::test::StateOf(panel, calc);
    return shown.tape == stored.tape &&
           tallivo::session::test::PanelStateDifference(shown, stored).empty();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fputs("usage: session_probe FILE DECIMALS KEYS\n", stderr);
        return 2;
    }
    const tallivo::session::FileContents file = tallivo::session::ReadSessionFile(argv[1]);
    if (file.kind != tallivo::session::FileContents::Kind::kRead) {
        std::printf("none: the file could not be read (%s)\n", file.reason.c_str());
        return 1;
    }
    tallivo::tape::TapeRecord record;
    tallivo::session::RecordRestorer restorer(record);
    tallivo::session::LoadedSession loaded = tallivo::session::LoadSession(file.bytes, restorer);
    if (loaded.fault != tallivo::session::SessionFault::kNone) {
        std::puts("none: the file is no valid session");
        return 1;
    }
    restorer.Finish(loaded.session);
    loaded.session = tallivo::session::ShownState(record);
    tallivo::MemoryPanel panel;
    tallivo::Calculator calc(panel);
    calc.SetDecimals(static_cast<std::int16_t>(std::atoi(argv[2])));
    const std::string keys = argv[3];
    int found = Matches(panel, calc, loaded.session) ? 0 : -1;
    for (std::size_t n = 0; n < keys.size(); ++n) {
        auto code = static_cast<tallivo::CharCode>(static_cast<unsigned char>(keys[n]));
        calc.TranslateKey(code);
        if (Matches(panel, calc, loaded.session)) {
            found = static_cast<int>(n + 1);
        }
    }
    if (found < 0) {
        // What was stored, to compare by hand with the keys.
        std::printf("none: stored entry [%s] operator [%s] memory [%s] selected %d, tape:\n",
                    loaded.session.panel.entry.c_str(), loaded.session.panel.operatorText.c_str(),
                    loaded.session.panel.memoryText.c_str(), loaded.session.panel.selected);
        for (const std::string& line : loaded.session.tape) {
            std::printf("  [%s]\n", line.c_str());
        }
        return 1;
    }
    std::printf("%d\n", found);
    return 0;
}
