// The stored session's file: written whole or not at all, user-only, appended and resumed,
// read without blocking whatever stands at its path, moved aside and forgotten.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "session/session_file.h"
#include "session/session_format.h"
#include "tests/support/without_root.h"

namespace tallivo::session::test {
namespace {

namespace fs = std::filesystem;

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
        AppendSessionFile(file, SessionState{std::move(lines), {}});
        return file;
    }

    fs::path folder_;
    std::string path_;
};

TEST_F(SessionFileTest, ReplaceWritesAUserOnlyFileAndLeavesNoFreshOne) {
    ::umask(022);
    SessionJournal journal;
    const std::string file = SessionWithLines({"a", "b"});
    ASSERT_TRUE(journal.Replace(path_, file));
    EXPECT_EQ(Contents(path_), file);
    EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(path_ + ".new"));
    EXPECT_EQ(journal.size(), file.size());
}

TEST_F(SessionFileTest, AppendsGoAfterTheFileAndReadBack) {
    SessionJournal journal;
    ASSERT_TRUE(journal.Replace(path_, SessionWithLines({"a"})));
    std::string record;
    AppendRecord(record, TapeChange{false, {"b", "c"}}, PanelState{});
    ASSERT_TRUE(journal.Append(record));
    EXPECT_TRUE(journal.unsynced());
    EXPECT_TRUE(journal.Sync());
    EXPECT_FALSE(journal.unsynced());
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
    AppendRecord(record, TapeChange{false, {"more"}}, PanelState{});
    ASSERT_TRUE(journal.Append(record));
    EXPECT_EQ(LoadSession(Contents(path_)).session.tape, (std::vector<std::string>{"new", "more"}));
}

TEST_F(SessionFileTest, ResumeCutsATornRecordBeforeAppending) {
    const std::string file = SessionWithLines({"a"});
    std::string torn;
    AppendRecord(torn, TapeChange{false, {"lost"}}, PanelState{});
    std::ofstream(path_, std::ios::binary) << file << torn.substr(0, torn.size() / 2);
    const LoadedSession loaded = LoadSession(Contents(path_));
    ASSERT_EQ(loaded.fault, SessionFault::kNone);
    ASSERT_TRUE(loaded.tornTail);

    SessionJournal journal;
    ASSERT_TRUE(journal.Resume(path_, loaded.validLength));
    std::string record;
    AppendRecord(record, TapeChange{false, {"b"}}, PanelState{});
    ASSERT_TRUE(journal.Append(record));
    const LoadedSession again = LoadSession(Contents(path_));
    ASSERT_EQ(again.fault, SessionFault::kNone);
    EXPECT_FALSE(again.tornTail);
    EXPECT_EQ(again.session.tape, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SessionFileTest, MissingFileIsMissing) {
    EXPECT_EQ(ReadSessionFile(path_).kind, FileContents::Kind::kMissing);
}

TEST_F(SessionFileTest, FifoIsUnreadableWithoutBlocking) {
    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadSessionFile(path_).kind, FileContents::Kind::kUnreadable);
    SessionJournal journal;
    EXPECT_FALSE(journal.Resume(path_, 0));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
}

TEST_F(SessionFileTest, FolderIsUnreadable) {
    fs::create_directory(path_);
    const FileContents read = ReadSessionFile(path_);
    EXPECT_EQ(read.kind, FileContents::Kind::kUnreadable);
    EXPECT_FALSE(read.reason.empty());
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
                  if (!journal.needsReplace()) {
                      return "a failed Replace left no Replace needed";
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
