// A version 2 file, its base state and the operations since, cut anywhere or damaged: a cut
// loads the record after every whole operation before it, and a damaged byte is told as
// such, never loaded as a session that differs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "session/operation_log.h"
#include "session/record_restorer.h"
#include "session/session_format.h"
#include "tests/tape/record_state.h"

namespace tallivo::session {
namespace {

using tape::TapeRecord;
using tape::test::Shown;
using tape::test::ShownBy;

// What a record shows and can undo, with its marks and notes.
struct State {
    Shown shown;
    std::size_t undoDepth = 0;
    bool canRedo = false;
};

State StateOf(const TapeRecord& record) {
    return State{ShownBy(record), record.UndoDepth(), record.CanRedo()};
}

std::string StateDifference(const State& a, const State& b) {
    if (std::string d = tape::test::Difference(a.shown, b.shown); !d.empty()) {
        return d;
    }
    return a.undoDepth == b.undoDepth && a.canRedo == b.canRedo ? "" : "undo history differs";
}

// A file written as the keeper writes it: a restored base, then keys, a paste, corrections,
// a note, a selection, appended items, undo and redo, one record each.
struct OperationFile {
    std::string file;
    std::vector<State> states;      // after 0, 1, 2 ... operations
    std::vector<std::size_t> ends;  // where the file ends after 0, 1, 2 ... operations

    OperationFile() {
        TapeRecord record;
        OperationLog log;
        record.SetOperationListener(&log);
        tape::BaseState base;
        base.tape = {" +   5.00", " ---------------", " ST   5.00", ""};
        base.panel.entry = "5.00";
        base.panel.selected = 3;
        base.registers.dblTotal = 5.0;
        base.registers.intDP = 2;
        record.Reset(base);
        AppendBaseFile(file, record.Base());
        Snap(record);
        const std::vector<std::function<bool(TapeRecord&)>> operations = {
            [](TapeRecord& r) { return Typed(r, "1"); },
            [](TapeRecord& r) { return Typed(r, "2"); },
            [](TapeRecord& r) { return Typed(r, "+"); },
            [](TapeRecord& r) { return Typed(r, "@3"); },
            [](TapeRecord& r) { return Typed(r, "p:1,234.50"); },
            [](TapeRecord& r) { return Typed(r, "-"); },
            [](TapeRecord& r) { return Typed(r, "s"); },
            [](TapeRecord& r) { return !r.EditAmount(4, "7.25", engine::NumberMarks{}); },
            [](TapeRecord& r) { return !r.ChangeSign(5); },
            [](TapeRecord& r) { return !r.SetNote(5, "petty cash"); },
            [](TapeRecord& r) {
                return !r.InsertItemBefore(4, "3", engine::NumberMarks{}, engine::key::kAdd);
            },
            [](TapeRecord& r) { return r.Undo(); },
            [](TapeRecord& r) { return r.Undo(); },
            [](TapeRecord& r) { return r.Redo(); },
            [](TapeRecord& r) { return !r.VoidItem(4); },
            [](TapeRecord& r) {
                r.SelectLine(2);
                return true;
            },
            [](TapeRecord& r) { return Typed(r, "9"); },
            [](TapeRecord& r) { return Typed(r, "="); },
            [](TapeRecord& r) {
                const engine::PastedAmount items[] = {{12.5, "12.5"}, {-3, "-3"}, {0.1, "0.1"}};
                return !r.AppendItems(items);
            },
            [](TapeRecord& r) { return r.Undo(); },
            [](TapeRecord& r) { return r.Redo(); },
        };
        for (std::size_t i = 0; i < operations.size(); ++i) {
            const std::size_t before = log.Records().size();
            EXPECT_TRUE(operations[i](record)) << "operation " << i << " refused";
            EXPECT_GT(log.Records().size(), before) << "operation " << i << " not heard";
            file.append(log.Records(), before);
            Snap(record);
        }
    }
    static bool Typed(TapeRecord& record, std::string_view token) {
        tape::test::RunScript(record, token);
        return true;
    }
    void Snap(const TapeRecord& record) {
        states.push_back(StateOf(record));
        ends.push_back(file.size());
    }
};

struct Loaded {
    LoadedSession loaded;
    State state;
};

Loaded Load(std::string_view file) {
    TapeRecord back;
    RecordRestorer restorer(back);
    Loaded result{LoadSession(file, restorer), {}};
    if (result.loaded.fault == SessionFault::kNone) {
        restorer.Finish(result.loaded.session);
    }
    result.state = StateOf(back);
    return result;
}

TEST(OperationFile, CutAnywhereLoadsTheOperationsBeforeTheCut) {
    const OperationFile written;
    std::size_t operations = 0;
    for (std::size_t cut = written.ends[0]; cut <= written.file.size(); ++cut) {
        while (operations + 1 < written.ends.size() && written.ends[operations + 1] <= cut) {
            ++operations;
        }
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        const Loaded back = Load(std::string_view(written.file).substr(0, cut));
        ASSERT_EQ(back.loaded.fault, SessionFault::kNone);
        EXPECT_EQ(back.loaded.tornTail, cut != written.ends[operations]);
        EXPECT_EQ(back.loaded.validLength, written.ends[operations]);
        EXPECT_EQ(back.loaded.operations, operations);
        EXPECT_EQ(StateDifference(back.state, written.states[operations]), "");
    }
}

// Every bit of every record, flipped one at a time: the file is corrupt, but for the CRC and
// payload of the last record, which a kill may have left half written: a torn tail, after
// which the operations before it load.  A record's length is checked against its copy first,
// so a damaged length is damage also in the last record.
TEST(OperationFile, DamagedByteIsToldNotLoaded) {
    const OperationFile written;
    const std::size_t last = written.ends[written.ends.size() - 2];
    for (std::size_t at = kSessionHeaderSize; at < written.file.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string file = written.file;
            file[at] = static_cast<char>(file[at] ^ (1 << bit));
            SCOPED_TRACE("bit " + std::to_string(bit) + " of byte " + std::to_string(at));
            const Loaded back = Load(file);
            if (at < last + 8) {
                ASSERT_EQ(back.loaded.fault, SessionFault::kCorrupt);
                continue;
            }
            ASSERT_EQ(back.loaded.fault, SessionFault::kNone);
            EXPECT_TRUE(back.loaded.tornTail);
            EXPECT_EQ(back.loaded.validLength, last);
            EXPECT_EQ(StateDifference(back.state, written.states[written.states.size() - 2]), "");
        }
    }
}

}  // namespace
}  // namespace tallivo::session
