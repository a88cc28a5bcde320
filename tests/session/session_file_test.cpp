// The stored session's file: written whole or not at all, user-only, appended and resumed,
// read without blocking whatever stands at its path, moved aside and forgotten.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "session/session_file.h"
#include "session/session_format.h"
#include "tests/support/version1_writer.h"
#include "tests/support/without_root.h"

namespace tallivo::session::test {
namespace {

namespace fs = std::filesystem;

// Appends `count` records of one numbered line each, enough for a rewrite that takes a while.
bool AppendNumberedLines(SessionJournal& journal, int count) {
    for (int n = 0; n < count; ++n) {
        std::string record;
        AppendRecord(record, TapeChange{false, {std::to_string(n)}}, {}, {});
        if (!journal.Append(record)) {
            return false;
        }
    }
    return true;
}

class SessionFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "session-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = (folder_ / "session").string();
    }
    void TearDown() override {
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }
    [[nodiscard]] std::string Contents(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::string SessionWithLines(std::vector<std::string> lines) {
        std::string file;
        AppendSessionFile(file, tape::BaseState{std::move(lines), {}, {}});
        return file;
    }

    fs::path folder_;
    std::string path_;
};

// A journal whose writer thread waits before its first job until Release(): a flush or
// rewrite started meanwhile is still running, however fast the disk.  Released before the
// journal goes, also when a check fails.
struct HeldJournal {
    HeldJournal() : journal([released = go.get_future().share()] { released.wait(); }) {}
    HeldJournal(const HeldJournal&) = delete;
    HeldJournal& operator=(const HeldJournal&) = delete;
    ~HeldJournal() { Release(); }
    void Release() {
        if (!released) {
            released = true;
            go.set_value();
        }
    }

    std::promise<void> go;
    bool released = false;
    SessionJournal journal;
};

constexpr auto kRewriteLimit = std::chrono::seconds(30);

// Whether the journal's rewrite or flush ends within kRewriteLimit.
bool RewriteEnds(const SessionJournal& journal) {
    const auto deadline = std::chrono::steady_clock::now() + kRewriteLimit;
    while (journal.Rewriting()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST_F(SessionFileTest, ReplaceWritesAUserOnlyFileAndLeavesNoFreshOne) {
    ::umask(022);
    SessionJournal journal;
    const std::string file = SessionWithLines({"a", "b"});
    ASSERT_TRUE(journal.Replace(path_, file));
    EXPECT_EQ(Contents(path_), file);
    EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(path_ + ".new"));
    EXPECT_EQ(journal.Size(), file.size());
}

TEST_F(SessionFileTest, AppendsGoAfterTheFileAndReadBack) {
    SessionJournal journal;
    ASSERT_TRUE(journal.Replace(path_, SessionWithLines({"a"})));
    std::string record;
    AppendRecord(record, TapeChange{false, {"b", "c"}}, {}, {});
    ASSERT_TRUE(journal.Append(record));
    EXPECT_TRUE(journal.Unsynced());
    EXPECT_TRUE(journal.Sync());
    EXPECT_FALSE(journal.Unsynced());
    const FileContents read = ReadSessionFile(path_);
    ASSERT_EQ(read.kind, FileContents::Kind::kRead);
    const LoadedSession loaded = LoadSession(read.bytes);
    ASSERT_EQ(loaded.fault, SessionFault::kNone);
    EXPECT_EQ(loaded.session.tape, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SessionFileTest, ReplaceOverAnOpenJournalKeepsAppendingToTheNewFile) {
    SessionJournal journal;
    ASSERT_TRUE(journal.Replace(path_, SessionWithLines({"old"})));
    ASSERT_TRUE(journal.Replace(path_, SessionWithLines({"new"})));
    std::string record;
    AppendRecord(record, TapeChange{false, {"more"}}, {}, {});
    ASSERT_TRUE(journal.Append(record));
    EXPECT_EQ(LoadSession(Contents(path_)).session.tape, (std::vector<std::string>{"new", "more"}));
}

TEST_F(SessionFileTest, ResumeCutsATornRecordBeforeAppending) {
    const std::string file = SessionWithLines({"a"});
    std::string torn;
    AppendRecord(torn, TapeChange{false, {"lost"}}, {}, {});
    std::ofstream(path_, std::ios::binary) << file << torn.substr(0, torn.size() / 2);
    const LoadedSession loaded = LoadSession(Contents(path_));
    ASSERT_EQ(loaded.fault, SessionFault::kNone);
    ASSERT_TRUE(loaded.tornTail);

    SessionJournal journal;
    ASSERT_TRUE(journal.Resume(path_, loaded.validLength));
    std::string record;
    AppendRecord(record, TapeChange{false, {"b"}}, {}, {});
    ASSERT_TRUE(journal.Append(record));
    const LoadedSession again = LoadSession(Contents(path_));
    ASSERT_EQ(again.fault, SessionFault::kNone);
    EXPECT_FALSE(again.tornTail);
    EXPECT_EQ(again.session.tape, (std::vector<std::string>{"a", "b"}));
}

// Bytes the process has read from files so far, and its peak memory.
struct Reading {
    long long bytesRead = 0;
    long peakKiB = 0;

    static Reading Now() {
        Reading now;
        std::ifstream io("/proc/self/io");
        std::string key;
        long long value = 0;
        while (io >> key >> value) {
            if (key == "rchar:") {
                now.bytesRead = value;
            }
        }
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        now.peakKiB = usage.ru_maxrss;
        return now;
    }
};

// Large files at the session path are judged by what they begin with, or read a piece at a
// time: never read whole, never held whole.
struct LargeFileCase {
    const char* name;
    bool validStart;              // a session of a few lines first, else nothing
    std::uint64_t claimedLength;  // then a record head claiming this long a payload, if not 0
    std::uint64_t zeros;          // then this many zero bytes, as a hole
    SessionFault fault;
    bool torn;
    std::uint64_t mayRead = 1 << 20;  // bytes it may take to judge
};

class LargeFile : public SessionFileTest, public ::testing::WithParamInterface<LargeFileCase> {};

TEST_P(LargeFile, IsJudgedWithoutReadingItWhole) {
    const LargeFileCase& row = GetParam();
    std::string start = row.validStart ? SessionWithLines({"a", "b"}) : std::string();
    if (row.claimedLength != 0) {
        start += SessionHeader(kSessionVersion1);
        const auto length = static_cast<std::uint32_t>(row.claimedLength);
        for (const std::uint32_t value : {length, ~length, 0U}) {
            for (int shift = 0; shift < 32; shift += 8) {
                start.push_back(static_cast<char>(value >> static_cast<unsigned>(shift)));
            }
        }
    }
    std::ofstream(path_, std::ios::binary) << start;
    fs::resize_file(path_, start.size() + row.zeros);

    const Reading before = Reading::Now();
    const StoredSession stored = LoadSessionFile(path_);
    const Reading after = Reading::Now();
    ASSERT_EQ(stored.kind, StoredSession::Kind::kLoaded);
    EXPECT_EQ(stored.loaded.fault, row.fault);
    if (row.fault == SessionFault::kNone) {
        EXPECT_EQ(stored.loaded.tornTail, row.torn);
        const std::vector<std::string> lines =
            row.validStart ? std::vector<std::string>{"a", "b"} : std::vector<std::string>{};
        EXPECT_EQ(stored.loaded.session.tape, lines);
        EXPECT_EQ(stored.loaded.validLength,
                  row.validStart ? SessionWithLines(lines).size() : kSessionHeaderSize);
    }
    EXPECT_LT(after.bytesRead - before.bytesRead, row.mayRead);
    EXPECT_LT(after.peakKiB - before.peakKiB, 2048);
}

INSTANTIATE_TEST_SUITE_P(
    AtTheSessionPath, LargeFile,
    ::testing::Values(
        LargeFileCase{"SparseGibibyte", false, 0, std::uint64_t{1} << 30U,
                      SessionFault::kNotASession, false},
        LargeFileCase{"HeaderThenHugeLength", false, 0xFFFFFFF0U, std::uint64_t{64} << 20U,
                      SessionFault::kCorrupt, false},
        LargeFileCase{"HeaderThenLongLengthCutShort", false, kMaxRecordLength, 1 << 20,
                      SessionFault::kNone, true},
        // A length a record may have must be checked to its end, but a piece at a time.
        LargeFileCase{"HeaderThenLongLengthOfZeros", false, kMaxRecordLength - 1, kMaxRecordLength,
                      SessionFault::kCorrupt, false, kMaxRecordLength + (1 << 20)},
        LargeFileCase{"SessionThen100MiBOfZeros", true, 0, std::uint64_t{100} << 20U,
                      SessionFault::kNone, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Zeros written out (no hole) after a session are still a torn tail, read a piece at a time.
TEST_F(SessionFileTest, WrittenZerosAfterTheSessionAreATornTail) {
    const std::string file = SessionWithLines({"a"});
    {
        std::ofstream out(path_, std::ios::binary);
        out << file;
        const std::string zeros(1 << 20, '\0');
        for (int n = 0; n < 20; ++n) {
            out << zeros;
        }
    }
    const Reading before = Reading::Now();
    const StoredSession stored = LoadSessionFile(path_);
    const Reading after = Reading::Now();
    ASSERT_EQ(stored.loaded.fault, SessionFault::kNone);
    EXPECT_TRUE(stored.loaded.tornTail);
    EXPECT_EQ(stored.loaded.validLength, file.size());
    EXPECT_LT(after.peakKiB - before.peakKiB, 2048);
}

// A rewrite runs while records go on being appended: the file ends up fresh (one record of
// lines and the panel, then the records appended meanwhile) and holds every record.
TEST_F(SessionFileTest, RewriteKeepsTheRecordsAppendedWhileItRuns) {
    HeldJournal held;
    SessionJournal& journal = held.journal;
    ASSERT_TRUE(journal.Replace(path_, SessionWithLines({})));
    std::vector<std::string> expected;
    std::size_t appended = 0;
    const auto append = [&](int n) {
        std::string record;
        expected.push_back(std::to_string(n));
        AppendRecord(record, TapeChange{false, {expected.back()}}, {}, {});
        appended += record.size();
        ASSERT_TRUE(journal.Append(record));
    };
    for (int n = 0; n < 20000; ++n) {
        append(n);
    }
    const std::size_t before = journal.Size();
    appended = 0;
    ASSERT_TRUE(journal.StartRewrite());
    EXPECT_FALSE(journal.StartRewrite()) << "one at a time";
    // Some come before the rewrite has read anything, more while it reads and writes.
    int n = 20000;
    while (n < 20100) {
        append(n++);
    }
    held.Release();
    const auto deadline = std::chrono::steady_clock::now() + kRewriteLimit;
    while (journal.Rewriting()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the rewrite did not end";
        append(n++);
    }
    append(n);
    // However many keys came while it ran (many, on a slow machine), the rewrite copied every
    // record: each may be an operation that the ones after it need.
    EXPECT_EQ(journal.Size(), before + appended);
    EXPECT_EQ(journal.Error(), 0);
    const StoredSession stored = LoadSessionFile(path_);
    ASSERT_EQ(stored.loaded.fault, SessionFault::kNone);
    EXPECT_FALSE(stored.loaded.tornTail);
    EXPECT_EQ(stored.loaded.session.tape, expected);
    EXPECT_EQ(stored.loaded.validLength, journal.Size());
    EXPECT_FALSE(fs::exists(path_ + ".new"));
}

// The journal goes while its rewrite runs: the rewrite ends first, its end is told once, and
// the file is the old one or the new one whole.
TEST_F(SessionFileTest, DestroyedWhileARewriteRunsLeavesAWholeFile) {
    std::atomic<int> ended = 0;
    std::size_t size = 0;
    {
        SessionJournal journal;
        journal.SetWriteEnded([&ended] { ++ended; });
        ASSERT_TRUE(journal.Replace(path_, SessionWithLines({})));
        ASSERT_TRUE(AppendNumberedLines(journal, 20000));
        size = journal.Size();
        ASSERT_TRUE(journal.StartRewrite());
    }
    EXPECT_EQ(ended, 1);
    const StoredSession stored = LoadSessionFile(path_);
    ASSERT_EQ(stored.loaded.fault, SessionFault::kNone);
    EXPECT_FALSE(stored.loaded.tornTail);
    EXPECT_EQ(stored.loaded.validLength, size);
    EXPECT_FALSE(fs::exists(path_ + ".new"));
}

// The journal is closed while its rewrite waits to start or runs: the rewrite is given up,
// its end is told once, the file is the old one or the new one whole and no fresh file is
// left beside it.
TEST_F(SessionFileTest, ClosedWhileARewriteRunsLeavesAWholeFile) {
    for (const bool waiting : {true, false}) {
        std::atomic<int> ended = 0;
        HeldJournal held;
        SessionJournal& journal = held.journal;
        journal.SetWriteEnded([&ended] { ++ended; });
        ASSERT_TRUE(journal.Replace(path_, SessionWithLines({})));
        ASSERT_TRUE(AppendNumberedLines(journal, 20000));
        const std::size_t size = journal.Size();
        if (!waiting) {
            held.Release();
        }
        ASSERT_TRUE(journal.StartRewrite());
        // Close waits for the rewrite: a waiting one is let go once Close is waiting too.
        std::thread releaser([&held, waiting] {
            if (waiting) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                held.Release();
            }
        });
        journal.Close();
        releaser.join();
        EXPECT_EQ(ended, 1) << waiting;
        EXPECT_FALSE(journal.IsOpen()) << waiting;
        const StoredSession stored = LoadSessionFile(path_);
        ASSERT_EQ(stored.loaded.fault, SessionFault::kNone) << waiting;
        EXPECT_FALSE(stored.loaded.tornTail) << waiting;
        EXPECT_EQ(stored.loaded.validLength, size) << waiting;
        EXPECT_FALSE(fs::exists(path_ + ".new")) << waiting;
    }
}

// A journal that could not write its file holds what it was given, and a rewrite stores it
// once the folder takes files again.
TEST_F(SessionFileTest, HeldRecordsAreStoredByTheNextRewrite) {
    // Root writes any folder: the journal runs in a child that has given up root.
    ASSERT_TRUE(tallivo::test::GiveToNobody(folder_.string()));
    const fs::path folder = folder_;
    const std::string path = path_;
    const std::string file = SessionWithLines({"a"});
    EXPECT_EQ(
        tallivo::test::RunWithoutRoot([&folder, &path, &file]() -> std::string {
            std::error_code error;
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, error);
            if (error) {
                return "the folder's write permission could not be taken away";
            }
            SessionJournal journal;
            if (journal.Replace(path, file) || journal.Error() != EACCES) {
                return "Replace did not fail for want of permission";
            }
            std::string record;
            AppendRecord(record, TapeChange{false, {"b"}}, {}, {});
            if (journal.Append(record)) {
                return "Append wrote into a folder without write permission";
            }
            fs::permissions(folder, fs::perms::owner_all, error);
            if (error || !journal.StartRewrite()) {
                return "no rewrite started once the folder took files again";
            }
            if (!RewriteEnds(journal)) {
                return "the rewrite did not end";
            }
            if (journal.Error() != 0) {
                return "the rewrite failed";
            }
            if (LoadSessionFile(path).loaded.session.tape != std::vector<std::string>{"a", "b"}) {
                return "the rewrite did not store the file and the held record";
            }
            return {};
        }),
        "");
}

// Records that could not be written (the file may grow no larger) are held; the rewrite reads
// the file, whose records cross its read-ahead pieces, and then the held ones, in order.
TEST_F(SessionFileTest, RewriteStoresTheFileAndThenTheHeldRecords) {
    SessionJournal journal;
    ASSERT_TRUE(journal.Replace(path_, SessionWithLines({})));
    std::vector<std::string> expected;
    const auto append = [&](int n) {
        std::string record;
        expected.push_back(std::string(n % 97, 'x') + std::to_string(n));
        AppendRecord(record, TapeChange{false, {expected.back()}}, {}, {});
        return journal.Append(record);
    };
    for (int n = 0; n < 5000; ++n) {
        ASSERT_TRUE(append(n));
    }
    ASSERT_GT(journal.Size(), std::size_t{2} << 18U) << "past two read-ahead pieces";
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = journal.Size();
    ::setrlimit(RLIMIT_FSIZE, &limit);
    for (int n = 5000; n < 5003; ++n) {
        EXPECT_FALSE(append(n));
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(journal.Error(), EFBIG);
    ASSERT_TRUE(journal.StartRewrite());
    ASSERT_TRUE(RewriteEnds(journal)) << "the rewrite did not end";
    EXPECT_EQ(journal.Error(), 0);
    EXPECT_EQ(LoadSessionFile(path_).loaded.session.tape, expected);
}

TEST_F(SessionFileTest, MissingFileIsMissing) {
    EXPECT_EQ(ReadSessionFile(path_).kind, FileContents::Kind::kMissing);
}

TEST_F(SessionFileTest, FifoIsUnreadableWithoutBlocking) {
    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadSessionFile(path_).kind, FileContents::Kind::kUnreadable);
    EXPECT_EQ(LoadSessionFile(path_).kind, StoredSession::Kind::kUnreadable);
    SessionJournal journal;
    EXPECT_FALSE(journal.Resume(path_, 0));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
}

TEST_F(SessionFileTest, FolderIsUnreadable) {
    fs::create_directory(path_);
    const FileContents read = ReadSessionFile(path_);
    EXPECT_EQ(read.kind, FileContents::Kind::kUnreadable);
    EXPECT_FALSE(read.reason.empty());
    const StoredSession loaded = LoadSessionFile(path_);
    EXPECT_EQ(loaded.kind, StoredSession::Kind::kUnreadable);
    EXPECT_FALSE(loaded.reason.empty());
}

// Root reads any file: the reading runs in a child that has given up root.
TEST_F(SessionFileTest, FileWithoutReadPermissionIsUnreadable) {
    ASSERT_TRUE(tallivo::test::GiveToNobody(folder_.string()));
    const std::string path = path_;
    const std::string file = SessionWithLines({"a"});
    EXPECT_EQ(tallivo::test::RunWithoutRoot([&path, &file]() -> std::string {
                  std::ofstream(path) << file;
                  std::error_code error;
                  fs::permissions(path, fs::perms::none, error);
                  if (error) {
                      return "the file's permissions could not be taken away";
                  }
                  if (ReadSessionFile(path).kind != FileContents::Kind::kUnreadable) {
                      return "a file without read permission was not unreadable";
                  }
                  return {};
              }),
              "");
}

TEST_F(SessionFileTest, MoveAsideNeverReplacesAnEarlierBadFile) {
    std::ofstream(path_) << "first";
    EXPECT_EQ(MoveAside(path_), path_ + ".bad");
    std::ofstream(path_) << "second";
    EXPECT_EQ(MoveAside(path_), path_ + ".bad.2");
    fs::create_directory(path_);
    EXPECT_EQ(MoveAside(path_), path_ + ".bad.3");
    EXPECT_EQ(Contents(path_ + ".bad"), "first");
    EXPECT_EQ(Contents(path_ + ".bad.2"), "second");
    EXPECT_TRUE(fs::is_directory(path_ + ".bad.3"));
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(SessionFileTest, ForgetDeletesTheSessionAndAnUnfinishedFreshFile) {
    std::ofstream(path_) << "session";
    std::ofstream(path_ + ".new") << "half";
    std::ofstream(path_ + ".bad") << "kept";
    EXPECT_TRUE(ForgetSession(path_));
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_FALSE(fs::exists(path_ + ".new"));
    EXPECT_TRUE(fs::exists(path_ + ".bad"));
    EXPECT_TRUE(ForgetSession(path_)) << "nothing stored is forgotten already";
}

// Root writes any folder: the writing runs in a child that has given up root.
TEST_F(SessionFileTest, ReplaceFailsInAFolderThatCannotBeWritten) {
    ASSERT_TRUE(tallivo::test::GiveToNobody(folder_.string()));
    const fs::path folder = folder_;
    const std::string path = path_;
    const std::string file = SessionWithLines({"a"});
    EXPECT_EQ(tallivo::test::RunWithoutRoot([&folder, &path, &file]() -> std::string {
                  std::error_code error;
                  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, error);
                  if (error) {
                      return "the folder's write permission could not be taken away";
                  }
                  SessionJournal journal;
                  if (journal.Replace(path, file)) {
                      return "Replace wrote into a folder without write permission";
                  }
                  if (!journal.NeedsRewrite()) {
                      return "a failed Replace left no rewrite needed";
                  }
                  if (journal.Append("x")) {
                      return "Append wrote after a failed Replace";
                  }
                  return {};
              }),
              "");
}

}  // namespace
}  // namespace tallivo::session::test
