// The stored session as the base state and the operations since: long seeded random runs of
// keys, pastes, corrections, notes, selections, undo and redo, stored and read back into a
// record of their own, which must then equal the original in everything, undo and redo
// included.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "session/operation_codec.h"
#include "session/operation_log.h"
#include "session/record_restorer.h"
#include "session/session_file.h"
#include "session/session_format.h"
#include "tape/kept_tape.h"
#include "tests/support/version1_writer.h"
#include "tests/tape/record_operations.h"

namespace tallivo::session {
namespace {

using tape::TapeRecord;
using tape::test::Difference;
using tape::test::ShownBy;

tape::BaseState RestoredBase() {
    tape::BaseState base;
    base.tape = {"        12.50 +", "         7.00 +", "        19.50 *", ""};
    base.panel.entry = "3.";
    base.panel.operatorText = "M";
    base.panel.selected = 2;
    base.registers.dblTotal = 19.5;
    base.registers.dblMemory = -0.0;
    base.registers.intDP = 2;
    base.registers.strFormat = "0.00";
    return base;
}

// "" when both records show, number and undo alike; else the first difference.
std::string RecordDifference(const TapeRecord& a, const TapeRecord& b) {
    if (std::string d = Difference(ShownBy(a), ShownBy(b)); !d.empty()) {
        return d;
    }
    if (a.Inputs().Size() != b.Inputs().Size() ||
        !std::equal(a.Inputs().begin(), a.Inputs().end(), b.Inputs().begin(),
                    [](const tape::Input& x, const tape::Input& y) {
                        return x.id == y.id && x.kind == y.kind && x.value == y.value;
                    })) {
        return "inputs differ";
    }
    for (engine::TapeIndex line = 0; line < a.Tape().Size(); ++line) {
        if (!(a.Tape().Key(line) == b.Tape().Key(line))) {
            return "line key of line " + std::to_string(line) + " differs";
        }
    }
    // A record brought back keeps the newest steps of its history only.
    const auto depth = [](const TapeRecord& r) {
        return std::min(r.UndoDepth(), tape::kKeptUndoSteps);
    };
    if (depth(a) != depth(b) || a.CanRedo() != b.CanRedo()) {
        return "undo history differs";
    }
    return "";
}

// The file a keeper writes: the base state and every operation heard since.
std::string StoredFile(const TapeRecord& record, const OperationLog& log) {
    std::string file;
    AppendBaseFile(file, record.Base());
    return file + log.Records();
}

// Runs the operations of `seed` on `record`, telling `after` the count run after each.
template <typename After>
void RunSeeded(TapeRecord& record, unsigned seed, int count, const After& after) {
    std::mt19937 rng(seed);
    for (int i = 0; i < count; ++i) {
        const auto tag = static_cast<std::uint8_t>(rng());
        const auto raw = static_cast<std::uint16_t>(rng());
        if (tag % 23 == 0) {
            record.SelectLine(static_cast<engine::TapeIndex>(raw % 8) - 1);
        } else {
            tape::test::RunOperation(record, nullptr, tag, raw);
        }
        after(i + 1);
    }
}

TEST(StoredOperations, GiveBackTheRecordWithItsUndoHistory) {
    constexpr int kRuns = 30;
    constexpr int kOperationsPerRun = 300;
    for (int run = 0; run < kRuns; ++run) {
        const std::size_t interval = 1 + run % 7;
        TapeRecord record({}, interval);
        OperationLog log;
        record.SetOperationListener(&log);
        record.Reset(run % 2 == 0 ? RestoredBase() : tape::BaseState{});
        RunSeeded(record, 1618 + static_cast<unsigned>(run), kOperationsPerRun, [](int) {});
        const std::string file = StoredFile(record, log);
        // The same checkpoints: an undo takes the selection from the one it starts at.
        TapeRecord back({}, interval);
        RecordRestorer restorer(back);
        const LoadedSession loaded = LoadSession(file, restorer);
        ASSERT_EQ(loaded.fault, SessionFault::kNone) << "run " << run;
        restorer.Finish(loaded.session);
        ASSERT_EQ(RecordDifference(back, record), "") << "run " << run;
        // The history came back too: every step back and forward again is the same.
        while (record.CanUndo()) {
            ASSERT_TRUE(back.Undo()) << "run " << run;
            record.Undo();
            ASSERT_EQ(RecordDifference(back, record), "") << "run " << run << ", undone";
        }
        EXPECT_FALSE(back.CanUndo());
        while (record.Redo()) {
            ASSERT_TRUE(back.Redo());
            ASSERT_EQ(RecordDifference(back, record), "") << "run " << run << ", redone";
        }
        EXPECT_FALSE(back.CanRedo());
    }
}

TEST(StoredOperations, KeepTheBaseTheRecordStartedFrom) {
    TapeRecord record;
    const tape::BaseState base = RestoredBase();
    record.Reset(base);
    tape::test::RunScript(record, "1 2 + 3 * = C 4 +");
    ASSERT_TRUE(!record.EditAmount(record.Tape().Size() - 1, "5", engine::NumberMarks{}));
    const tape::BaseState kept = record.Base();
    EXPECT_EQ(kept.tape, base.tape);
    EXPECT_EQ(kept.panel, base.panel);
    EXPECT_EQ(kept.registers.strFormat, base.registers.strFormat);
    EXPECT_EQ(kept.registers.dblTotal, base.registers.dblTotal);
}

// What a view hears while a session comes back.
class ViewNews final : public tape::TapeListener {
  public:
    void LineAppended(engine::TapeIndex /*index*/) override { ++appended; }
    void TapeCleared() override { ++appended; }
    void LinesReplaced(engine::TapeIndex first) override { replaced.push_back(first); }
    void NoteChanged(engine::TapeIndex /*index*/) override {}
    int appended = 0;
    std::vector<engine::TapeIndex> replaced;
};

// A view is told of a session's lines once it is whole, also when it is refused part-way.
TEST(StoredOperations, AreShownOnceWhole) {
    TapeRecord record;
    OperationLog log;
    record.SetOperationListener(&log);
    tape::test::RunScript(record, "1 + 2 + 3 + t C 4 + 5 =");
    ASSERT_TRUE(!record.ChangeSign(0));
    const std::string file = StoredFile(record, log);
    for (const bool whole : {true, false}) {
        TapeRecord back;
        ViewNews news;
        back.AddTapeListener(&news);
        {
            RecordRestorer restorer(back);
            std::string bytes = file;
            if (!whole) {
                AppendOperationRecord(bytes,
                                      {tape::OperationKind::kRedo, engine::kNoTapeLine, 0, ""});
            }
            const LoadedSession loaded = LoadSession(bytes, restorer);
            ASSERT_EQ(loaded.fault == SessionFault::kNone, whole);
            if (whole) {
                restorer.Finish(loaded.session);
            }
        }
        EXPECT_EQ(news.appended, 0) << whole;
        EXPECT_EQ(news.replaced, std::vector<engine::TapeIndex>{0}) << whole;
    }
}

// A file whose operations cannot all be done again is not the session it claims to be.
TEST(StoredOperations, ThatTheRecordRefusesMakeTheFileCorrupt) {
    struct Row {
        const char* name;
        tape::Operation operation;
    };
    const Row rows[] = {
        {"correction of a restored line", {tape::OperationKind::kChangeSign, 0, 0, ""}},
        {"undo with nothing done", {tape::OperationKind::kUndo, engine::kNoTapeLine, 0, ""}},
        {"the Print key",
         {tape::OperationKind::kPressKey, engine::kNoTapeLine, engine::key::kPrint, ""}},
        {"an amount that is none", {tape::OperationKind::kPasteEntry, engine::kNoTapeLine, 0, "x"}},
        {"a note on no line", {tape::OperationKind::kSetNote, 40, 0, "n"}},
        {"items of which one is none",
         {tape::OperationKind::kAppendItems, engine::kNoTapeLine, 0, "1\nx"}},
    };
    for (const Row& row : rows) {
        std::string file;
        AppendBaseFile(file, RestoredBase());
        AppendOperationRecord(file, row.operation);
        TapeRecord back;
        RecordRestorer restorer(back);
        EXPECT_EQ(LoadSession(file, restorer).fault, SessionFault::kCorrupt) << row.name;
    }
}

// Each kind keeps the fields it needs, texts of several lines whole.
TEST(StoredOperations, ReadBackAsTheyWereWritten) {
    const tape::Operation operations[] = {
        {tape::OperationKind::kPressKey, engine::kNoTapeLine, engine::key::kAdd, ""},
        {tape::OperationKind::kPasteEntry, engine::kNoTapeLine, 0, "1234.5"},
        {tape::OperationKind::kSetDecimals, engine::kNoTapeLine, 3, ""},
        {tape::OperationKind::kEditAmount, 7, 0, "-2"},
        {tape::OperationKind::kChangeSign, 3, 0, ""},
        {tape::OperationKind::kVoidItem, 0, 0, ""},
        {tape::OperationKind::kInsertItemBefore, 2, engine::key::kTimes, "1E+20"},
        {tape::OperationKind::kUndo, engine::kNoTapeLine, 0, ""},
        {tape::OperationKind::kRedo, engine::kNoTapeLine, 0, ""},
        {tape::OperationKind::kSetNote, 4, 0, "rent; March"},
        {tape::OperationKind::kSelectLine, engine::kNoTapeLine, 0, ""},
        {tape::OperationKind::kAppendItems, engine::kNoTapeLine, 0, "12.5\n-3\n0.1"},
    };
    for (const tape::Operation& operation : operations) {
        std::string payload;
        PutOperation(payload, operation);
        PayloadReader reader(payload);
        EXPECT_EQ(ReadOperation(reader), operation) << static_cast<int>(operation.kind);
    }
}

TEST(StoredOperations, ComeOnlyAfterTheBaseState) {
    std::string file = SessionHeader();
    AppendOperationRecord(
        file, tape::Operation{tape::OperationKind::kPressKey, engine::kNoTapeLine, 1, ""});
    TapeRecord back;
    RecordRestorer restorer(back);
    EXPECT_EQ(LoadSession(file, restorer).fault, SessionFault::kCorrupt);
}

// An older file is read as the base state it shows: its lines cannot be corrected.  A record
// that clears the tape leaves only the lines after it, and nothing the record held before the
// reading stays.
TEST(StoredOperations, VersionOneFileBecomesTheBaseState) {
    struct Row {
        const char* name;
        std::vector<TapeChange> changes;
        std::vector<std::string> shown;
    };
    const Row rows[] = {
        {"lines only",
         {{false, {"          1 +", "          2 +"}}},
         {"          1 +", "          2 +"}},
        {"a clear between",
         {{false, {"          9 +", "          8 +"}}, {true, {"          1 +", "          2 +"}}},
         {"          1 +", "          2 +"}},
        {"a clear at the end", {{false, {"          9 +"}}, {true, {}}}, {}},
    };
    for (const Row& row : rows) {
        std::string file = SessionHeader(kSessionVersion1);
        tape::PanelTexts panel;
        panel.selected = static_cast<engine::TapeIndex>(row.shown.size()) - 1;
        panel.entry = "2";
        for (const TapeChange& change : row.changes) {
            AppendRecord(file, change, panel, {});
        }
        TapeRecord back;
        tape::test::RunScript(back, "7 + 6 +");
        RecordRestorer restorer(back);
        const LoadedSession loaded = LoadSession(file, restorer);
        ASSERT_EQ(loaded.fault, SessionFault::kNone) << row.name;
        EXPECT_EQ(loaded.version, kSessionVersion1);
        restorer.Finish(loaded.session);
        EXPECT_EQ(ShownState(back).tape, row.shown) << row.name;
        EXPECT_EQ(back.Panel().selected, panel.selected) << row.name;
        EXPECT_EQ(back.Panel().entry, "2") << row.name;
        EXPECT_TRUE(row.shown.empty() || back.CheckEditable(0).has_value()) << row.name;
        EXPECT_FALSE(back.CanUndo()) << row.name;
        EXPECT_TRUE(back.Inputs().Empty()) << row.name;
    }
}

// Appends each operation's record to the journal as the window's keeper does.
class JournalWriter final : public tape::OperationListener {
  public:
    explicit JournalWriter(SessionJournal& journal) : journal_(journal) {}
    void OperationDone(const tape::Operation& operation) override {
        std::string record;
        AppendOperationRecord(record, operation);
        journal_.Append(record);
    }
    void RecordReset() override {}

  private:
    SessionJournal& journal_;
};

// Counts the operations heard.
class Counter final : public tape::OperationListener {
  public:
    void OperationDone(const tape::Operation& /*operation*/) override { ++heard; }
    void RecordReset() override { heard = 0; }
    std::size_t heard = 0;
};

// A process that stores corrections, notes, selections, undo and redo as they are made, its
// file rewritten on the journal's thread now and then, killed with SIGKILL at a random moment:
// the file then holds exactly the record after some number of its operations.
TEST(StoredOperations, KilledWhileStoringHoldAPrefixOfThem) {
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "session-kill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/session";
    constexpr int kRounds = 16;
    constexpr int kOperations = 20000;
    constexpr unsigned kKillWithinMs = 30;
    std::mt19937 rng(77);
    int midStream = 0;
    for (int round = 0; round < kRounds; ++round) {
        const unsigned seed = 1000 + static_cast<unsigned>(round);
        // The child says here when its first file is in place, so the kill lands among the
        // operations however long that first fsync took.
        int written[2];
        ASSERT_EQ(::pipe(written), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(written[0]);
            TapeRecord record;
            record.Reset(RestoredBase());
            SessionJournal journal;
            std::string fresh;
            AppendBaseFile(fresh, record.Base());
            if (!journal.Replace(path, fresh) || ::write(written[1], "w", 1) != 1) {
                std::_Exit(2);
            }
            ::close(written[1]);
            JournalWriter writer(journal);
            record.SetOperationListener(&writer);
            RunSeeded(record, seed, kOperations, [&journal](int done) {
                if (done % 2000 == 0) {
                    journal.StartRewrite();
                }
            });
            journal.Close();
            std::_Exit(0);
        }
        ::close(written[1]);
        char byte = 0;
        const bool firstFileWritten = ::read(written[0], &byte, 1) == 1;
        ::close(written[0]);
        if (firstFileWritten) {
            std::this_thread::sleep_for(std::chrono::milliseconds(rng() % kKillWithinMs));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(firstFileWritten) << "round " << round << ", status " << status;
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "round " << round;
        TapeRecord back;
        RecordRestorer restorer(back);
        const StoredSession stored = LoadSessionFile(path, restorer);
        ASSERT_EQ(stored.kind, StoredSession::Kind::kLoaded) << "round " << round;
        ASSERT_EQ(stored.loaded.fault, SessionFault::kNone) << "round " << round;
        restorer.Finish(stored.loaded.session);

        TapeRecord again;
        Counter counter;
        again.SetOperationListener(&counter);
        again.Reset(RestoredBase());
        bool found = stored.loaded.operations == 0;
        if (found) {
            EXPECT_EQ(RecordDifference(back, again), "") << "round " << round;
        }
        RunSeeded(again, seed, kOperations, [&](int /*done*/) {
            if (!found && counter.heard == stored.loaded.operations) {
                found = true;
                EXPECT_EQ(RecordDifference(back, again), "")
                    << "round " << round << ", " << counter.heard << " operations";
            }
        });
        EXPECT_TRUE(found) << "round " << round;
        midStream +=
            stored.loaded.operations > 0 && counter.heard > stored.loaded.operations ? 1 : 0;
        fs::remove(path);
    }
    fs::remove_all(folder);
    // Proves something only if the kills landed while operations were being stored.
    EXPECT_GE(midStream, kRounds / 2);
}

}  // namespace
}  // namespace tallivo::session
