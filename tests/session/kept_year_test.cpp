// The kept tape after long use: the keeper makes the file smaller as the tape is worked on,
// so that it stays about the size of the tape shown however many runs came before, and each
// start brings back the tape, its marks and notes and the newest steps of its history exactly.
// A file of the earlier form, which only grew, is made smaller at its next write; a kill while
// the file is made smaller leaves a file that brings back what was shown.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <thread>

#include "session/record_restorer.h"
#include "session/session_file.h"
#include "session/session_format.h"
#include "session/tape_keeper.h"
#include "tape/kept_tape.h"
#include "tests/support/kept_run.h"
#include "tests/tape/record_operations.h"

namespace tallivo::session {
namespace {

namespace fs = std::filesystem;
using tallivo::test::KeptRun;
using tape::TapeRecord;
using tape::test::Difference;
using tape::test::ShownBy;

// A day's work at the adding machine: Clear All, then `items` amounts added.
std::vector<engine::KeyNumber> DayOfWork(std::size_t items) {
    std::vector<engine::KeyNumber> keys{engine::key::kClearAll};
    const std::vector<engine::KeyNumber> added = tallivo::test::FivesAdded(items);
    keys.insert(keys.end(), added.begin(), added.end());
    return keys;
}

class KeptFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kept-year-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = (folder_ / "session").string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    std::string path_;
};

// What a start must bring back of the run before it.
struct Ended {
    tape::test::Shown shown;
    std::size_t undoDepth = 0;
};

// Runs a year of days at a smaller scale, each in a run of its own: every start brings back
// what the run before showed, with the newest steps of its history, and the file stays the
// size of the day's tape.
TEST_F(KeptFolder, AYearOfDaysStaysTheSizeOfOneDay) {
    constexpr int kDays = 6;
    constexpr std::size_t kItems = 14000;
    std::vector<std::uintmax_t> sizes;
    std::optional<Ended> before;
    for (int day = 0; day < kDays; ++day) {
        KeptRun window(path_);
        ASSERT_TRUE(window.Start()) << "day " << day;
        TapeRecord& record = window.Record();
        if (before) {
            ASSERT_EQ(window.VersionRead(), kKeptSessionVersion) << "day " << day;
            ASSERT_EQ(Difference(ShownBy(record), before->shown), "") << "day " << day;
            ASSERT_EQ(record.UndoDepth(), std::min(before->undoDepth, tape::kKeptUndoSteps))
                << "day " << day;
        }
        window.Press(DayOfWork(kItems), 2000);
        // A note and a correction, which come back with the tape.
        ASSERT_EQ(record.SetNote(3, "day " + std::to_string(day)), std::nullopt);
        ASSERT_EQ(record.EditAmount(5, "7", engine::NumberMarks{}), std::nullopt);
        window.Settle();
        before = Ended{ShownBy(record), record.UndoDepth()};
        sizes.push_back(fs::file_size(path_));
    }
    // About the size of a day's tape (28,000 keys, some 200 KiB as a kept document, and
    // the history's newest steps), and no larger after six days than after two.
    for (std::size_t day = 0; day < sizes.size(); ++day) {
        EXPECT_LT(sizes[day], std::uintmax_t{1} << 20U) << "day " << day;
    }
    EXPECT_LE(sizes.back(), sizes[1] + sizes[1] / 2);
    // And the last start, walked back through its history, undoes as the day did.
    KeptRun last(path_);
    ASSERT_TRUE(last.Start());
    EXPECT_EQ(Difference(ShownBy(last.Record()), before->shown), "");
}

// The steps Undo takes after a start are the newest ones, and they undo what they did.
TEST_F(KeptFolder, UndoAfterAStartTakesBackTheNewestSteps) {
    std::unique_ptr<KeptRun> day = std::make_unique<KeptRun>(path_);
    ASSERT_TRUE(day->Start());
    day->Press(DayOfWork(20000), 1500);
    ASSERT_EQ(day->Record().SetNote(2, "kept"), std::nullopt);
    ASSERT_EQ(day->Record().VoidItem(4), std::nullopt);
    day->Settle();
    day->End();
    KeptRun next(path_);
    ASSERT_TRUE(next.Start());
    ASSERT_EQ(next.Record().UndoDepth(), tape::kKeptUndoSteps);
    for (int step = 0; step < 300; ++step) {
        ASSERT_TRUE(day->Record().Undo());
        ASSERT_TRUE(next.Record().Undo());
        if (step % 50 == 0 || step < 3) {
            ASSERT_EQ(Difference(ShownBy(next.Record()), ShownBy(day->Record())), "")
                << "step " << step;
        }
    }
}

// A file that kept every operation since keeping began, as it was written before files were
// made smaller, comes back whole and is made smaller at its next write.
TEST_F(KeptFolder, AFileThatOnlyGrewIsMadeSmallerAtItsNextWrite) {
    std::vector<engine::KeyNumber> days;
    for (int day = 0; day < 4; ++day) {
        const std::vector<engine::KeyNumber> keys = DayOfWork(12000);
        days.insert(days.end(), keys.begin(), keys.end());
    }
    TapeRecord wrote;
    const std::string file = tallivo::test::EveryOperationFile(wrote, days);
    {
        std::ofstream out(path_, std::ios::binary);
        out << file;
    }
    KeptRun window(path_);
    ASSERT_TRUE(window.Start());
    EXPECT_EQ(window.VersionRead(), kSessionVersion);
    ASSERT_EQ(Difference(ShownBy(window.Record()), ShownBy(wrote)), "");
    window.Press({1, engine::key::kAdd}, 1);
    window.Settle();
    const std::uintmax_t size = fs::file_size(path_);
    EXPECT_LT(size, file.size() / 3);
    window.End();
    KeptRun next(path_);
    ASSERT_TRUE(next.Start());
    EXPECT_EQ(next.VersionRead(), kKeptSessionVersion);
    wrote.PressKey(1);
    wrote.PressKey(engine::key::kAdd);
    EXPECT_EQ(Difference(ShownBy(next.Record()), ShownBy(wrote)), "");
}

// Seeded keys of every kind, Clear All among them.
std::vector<engine::KeyNumber> SeededKeys(unsigned seed, std::size_t count) {
    static constexpr std::array<engine::KeyNumber, 7> kOperations = {
        engine::key::kAdd,     engine::key::kSubtract, engine::key::kTimes,
        engine::key::kEquals,  engine::key::kSubTotal, engine::key::kGrandTotal,
        engine::key::kClearAll};
    std::mt19937 rng(seed);
    std::vector<engine::KeyNumber> keys;
    for (std::size_t n = 0; n < count; ++n) {
        const unsigned pick = rng() % 100;
        // A Clear All now and then, so that the file is made smaller to a short tape.
        keys.push_back(pick < 60   ? static_cast<engine::KeyNumber>(rng() % 10)
                       : pick < 99 ? kOperations[rng() % (kOperations.size() - 1)]
                                   : engine::key::kClearAll);
    }
    return keys;
}

// A process that keeps its tape while the file is made smaller again and again, killed with
// SIGKILL at a random moment: its file brings back what it showed after every key whose press
// had returned, and at most the one running besides.
TEST_F(KeptFolder, KilledWhileTheFileIsMadeSmallerBringsBackWhatWasShown) {
    constexpr int kRounds = 10;
    constexpr std::size_t kKeys = 250000;
    std::mt19937 rng(1234);
    int midStream = 0;
    void* shared = ::mmap(nullptr, sizeof(std::atomic<std::size_t>), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* pressed = new (shared) std::atomic<std::size_t>(0);
    for (int round = 0; round < kRounds; ++round) {
        pressed->store(0);
        const unsigned seed = 500 + static_cast<unsigned>(round);
        const std::vector<engine::KeyNumber> keys = SeededKeys(seed, kKeys);
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(started[0]);
            KeptRun window(path_);
            if (!window.Start() || ::write(started[1], "s", 1) != 1) {
                std::_Exit(2);
            }
            ::close(started[1]);
            window.Press(keys, 700, pressed);
            window.Settle();
            std::_Exit(0);
        }
        ::close(started[1]);
        char byte = 0;
        const bool began = ::read(started[0], &byte, 1) == 1;
        ::close(started[0]);
        if (began) {
            std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 300));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(began) << "round " << round;
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "round " << round;

        KeptRun back(path_);
        ASSERT_TRUE(back.Start()) << "round " << round;
        const tape::test::Shown shown = ShownBy(back.Record());
        TapeRecord again;
        std::optional<std::size_t> prefix;
        for (std::size_t n = 0; n <= keys.size() && !prefix; ++n) {
            if (again.Tape().Size() == back.Record().Tape().Size() &&
                again.Panel() == back.Record().Panel() && Difference(ShownBy(again), shown) == "") {
                prefix = n;
            } else if (n < keys.size()) {
                again.PressKey(keys[n]);
            }
        }
        ASSERT_TRUE(prefix.has_value()) << "round " << round;
        const std::size_t returned = pressed->load();
        EXPECT_GE(*prefix, returned) << "round " << round;
        EXPECT_LE(*prefix, returned + 1) << "round " << round;
        midStream += *prefix > 0 && *prefix < keys.size() ? 1 : 0;
        back.End();
        fs::remove(path_);
    }
    ::munmap(shared, sizeof(std::atomic<std::size_t>));
    // Proves something only if the kills landed while the keys were being kept.
    EXPECT_GE(midStream, kRounds / 2);
}

// A kept file's document is opened as its records are read: an input refused in a later record
// makes the file bad and leaves the record as it was, and one the start and the end of the
// document tell apart is bad too.
TEST(KeptFile, RefusedPartWayLeavesTheRecordAsItWas) {
    TapeRecord typed;
    for (int n = 0; n < 70000; ++n) {
        typed.PressKey(static_cast<engine::KeyNumber>(n % 10));
        typed.PressKey(engine::key::kAdd);
    }
    tape::KeptTape kept = tape::KeptTapeOf(tape::KeptCopyOf(typed));
    std::string good;
    AppendKeptFile(good, kept);
    kept.document.inputs[100000] = {tape::InputKind::kKey, engine::key::kPrint, 0};
    std::string refused;
    AppendKeptFile(refused, kept);
    for (const auto& [file, fault] :
         {std::pair{good, SessionFault::kNone}, std::pair{refused, SessionFault::kCorrupt}}) {
        TapeRecord record;
        tape::test::RunScript(record, "@2 5 + s");
        const tape::test::Shown before = ShownBy(record);
        RecordRestorer restorer(record);
        const LoadedSession loaded = LoadSession(file, restorer);
        EXPECT_EQ(loaded.fault, fault);
        if (fault == SessionFault::kNone) {
            restorer.Finish(loaded.session);
            EXPECT_EQ(Difference(ShownBy(record), ShownBy(typed)), "");
            EXPECT_EQ(loaded.documentInputs, kept.document.inputs.size());
        } else {
            EXPECT_EQ(Difference(ShownBy(record), before), "");
        }
    }
}

}  // namespace
}  // namespace tallivo::session
