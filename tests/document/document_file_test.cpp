// The saved tape's file: odd files are refused at once with the reason, a write replaces the
// file whole or leaves it as it was.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "document/document_file.h"
#include "document/document_format.h"
#include "saved_tapes.h"
#include "tests/support/without_root.h"

namespace tallivo::document::test {
namespace fs = std::filesystem;
namespace {

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so a shorter text leaves no tail of an earlier one, and closes the file on
// return, which the read-only remount in AReadOnlyDiskIsNamed depends on.
void Put(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every name in `folder` with its kind and size: what a refused read must leave alone.
std::map<std::string, std::pair<int, std::uintmax_t>> Listing(const fs::path& folder) {
    std::map<std::string, std::pair<int, std::uintmax_t>> listing;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // The link itself is looked at, not its target, so the link to /dev/zero is listed as a
        // link. Nothing is opened either, which could block on a FIFO.
        const fs::file_status status = entry.symlink_status();
        listing[entry.path().filename().string()] = {
            static_cast<int>(status.type()),
            status.type() == fs::file_type::regular ? entry.file_size() : 0};
    }
    return listing;
}

// What opening the file at `path` into `record` ends in: "opened", or where and why not.
std::string Open(const std::string& path, tape::TapeRecord& record) {
    // Each step runs only when the one before it succeeded, and the prefix of the result names the
    // step that refused: the file on disk, its text, or the record that takes the document.
    // `record` is first touched in the last step.
    auto bytes = ReadDocumentFile(path);
    if (const auto* error = std::get_if<FileError>(&bytes)) {
        return "file: " + std::string(FileFaultText(error->fault));
    }
    auto document = ReadDocument(std::get<std::string>(bytes));
    if (const auto* error = std::get_if<DocumentError>(&document)) {
        return "text: " + std::string(FaultText(error->fault));
    }
    if (const std::optional<tape::OpenRefusal> refusal =
            record.Open(std::get<tape::TapeDocument>(document))) {
        return "tape: input " + std::to_string(refusal->index) + " fault " +
               std::to_string(static_cast<int>(refusal->fault));
    }
    return "opened";
}

// Gives each test a fresh folder, with `path_` naming a file in it that does not exist yet. A test
// that mounts something sets `mount_` and `mounted_`, and TearDown undoes it.
class Folder : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "document-test-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's, so `pattern` has to be writable and is
        // the folder's path only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = (folder_ / "work.tallivo").string();
    }
    void TearDown() override {
        // The mount goes first, as a mount point cannot be removed while in use. MNT_DETACH takes
        // it out of the tree even when something still holds it open.
        if (mounted_) {
            ::umount2(mount_.c_str(), MNT_DETACH);
        }
        // A test may have taken the folder's write permission away, and without it the entries
        // inside could not be removed.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }

    fs::path folder_;
    std::string path_;
    fs::path mount_;
    bool mounted_ = false;
};

// `make` puts the odd thing at the path it is given, and `outcome` is the exact string Open must
// return for it.
struct OddFile {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::string outcome;
};

void PrintTo(const OddFile& c, std::ostream* os) {
    *os << c.name;
}

std::string Valid() {
    return WriteDocument(SavedTape("@2 5 + 6 +", "7 + s"));
}

// The valid document with `records` before its end.
std::string With(std::string_view records) {
    const std::string valid = Valid();
    // The last four bytes are `end` and its line feed. `records` must bring its own line feeds, or
    // `end` would join its last line.
    return valid.substr(0, valid.size() - 4) + std::string(records) + "end\n";
}

class OddFiles : public Folder, public testing::WithParamInterface<OddFile> {};

// The valid row shows the rest are refused for what they hold, not for where they stand.
TEST_P(OddFiles, AreRefusedAtOnceAndChangeNothing) {
    const OddFile& c = GetParam();
    c.make(path_);
    // The record already holds a tape, so a refused open that had replaced or emptied part of it
    // would show in the comparison below.
    tape::TapeRecord record;
    tape::test::RunScript(record, "@2 4 + 5 + s");
    const tape::test::Shown shown = tape::test::ShownBy(record);
    const auto listing = Listing(folder_);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Open(path_, record), c.outcome);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    if (c.outcome != "opened") {
        EXPECT_EQ(tape::test::Difference(tape::test::ShownBy(record), shown), "");
    }
    EXPECT_EQ(Listing(folder_), listing);
}

// The prefix Open gives a refusal by ReadDocument. A row that expects it shows that the file was
// read from disk and only its text was refused.
const std::string kBad = "text: ";

// Rows with `file:` are refused before their text is looked at, those with `text:` by the parser.
// The two `tape:` rows are well-formed text, so the refusal comes from TapeRecord::Open, with the
// index of the input and the number of the fault. For the link, the kind of its target counts:
// /dev/zero never ends.
INSTANTIATE_TEST_SUITE_P(
    Rows, OddFiles,
    testing::Values(
        OddFile{"Valid", [](const std::string& p) { Put(p, Valid()); }, "opened"},
        OddFile{"Missing", [](const std::string&) {},
                "file: " + std::string(FileFaultText(FileFault::kNotFound))},
        OddFile{"Empty", [](const std::string& p) { Put(p, ""); },
                kBad + std::string(FaultText(DocumentFault::kEmpty))},
        OddFile{"NewerVersion", [](const std::string& p) { Put(p, "Tallivo tape 2\nend\n"); },
                kBad + std::string(FaultText(DocumentFault::kNewerVersion))},
        OddFile{"BinaryJunk",
                [](const std::string& p) {
                    std::string junk;
                    // 131 is odd, so the bytes run through all 256 values before they repeat: 7,
                    // 138, 13 and so on, 16 rounds in 4096 bytes. The formula gives the same junk
                    // in every run.
                    for (int i = 0; i < 4096; ++i) {
                        junk += static_cast<char>((i * 131 + 7) % 256);
                    }
                    Put(p, junk);
                },
                kBad + std::string(FaultText(DocumentFault::kNotATape))},
        OddFile{"InvalidUtf8", [](const std::string& p) { Put(p, With("amount \"\xFF\"\n")); },
                kBad + std::string(FaultText(DocumentFault::kInvalidUtf8))},
        OddFile{"UnknownInput", [](const std::string& p) { Put(p, With("key Sqrt\n")); },
                kBad + std::string(FaultText(DocumentFault::kUnknownKey))},
        OddFile{"AnAmountTheCalculatorRefuses",
                [](const std::string& p) { Put(p, With("amount \"12..3\"\nkey +\n")); },
                "tape: input 5 fault 1"},
        OddFile{"PrintAsAnInput", [](const std::string& p) { Put(p, With("key Print\n")); },
                "tape: input 5 fault 0"},
        OddFile{"NoteOver200Characters",
                [](const std::string& p) {
                    // 201 is one more than the longest note allowed. The `+` comes first because a
                    // note has to follow an input that wrote a line.
                    Put(p, With("key +\nnote 0 \"" + std::string(201, 'x') + "\"\n"));
                },
                kBad + std::string(FaultText(DocumentFault::kNoteTooLong))},
        OddFile{"SparseGibibyte",
                [](const std::string& p) {
                    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                    ASSERT_GE(fd, 0);
                    // Extending by ftruncate writes no data: the file reports 1,073,741,824 bytes
                    // but takes next to no room on a disk that supports holes.
                    ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);
                    ::close(fd);
                },
                "file: " + std::string(FileFaultText(FileFault::kTooLarge))},
        OddFile{"TenMillionLinesOfAmounts",
                [](const std::string& p) {
                    const std::string head = Valid().substr(0, Valid().size() - 4);
                    std::string chunk;
                    // Each of these lines is 17 bytes, so 100,000 of them, written 100 times
                    // below, make 170 MB while only 1.7 MB is held in memory.
                    for (int i = 0; i < 100000; ++i) {
                        chunk += "amount \"1234.56\"\n";
                    }
                    std::ofstream out(p, std::ios::binary);
                    out << head;
                    for (int i = 0; i < 100; ++i) {
                        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
                    }
                    out << "end\n";
                },
                "file: " + std::string(FileFaultText(FileFault::kTooLarge))},
        OddFile{"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
                "file: " + std::string(FileFaultText(FileFault::kNotARegularFile))},
        OddFile{"Folder", [](const std::string& p) { fs::create_directory(p); },
                "file: " + std::string(FileFaultText(FileFault::kNotARegularFile))},
        OddFile{"LinkToDevZero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
                "file: " + std::string(FileFaultText(FileFault::kNotARegularFile))}),
    [](const auto& tested) { return std::string(tested.param.name); });

using DocumentFile = Folder;

// A thousand lines of eight digits each, every digit keyed, measured and taken a thousand
// times: a million such lines fit in half the limit.
TEST(DocumentSize, AMillionTypedLinesFitWithRoomToSpare) {
    tape::TapeRecord record;
    for (int line = 0; line < 1000; ++line) {
        tape::test::RunScript(record, "1 2 3 4 5 . 6 7 +");
    }
    const std::size_t bytes = WriteDocument(tape::DocumentOf(record)).size();
    EXPECT_LT(bytes * 1000, kMaxDocumentBytes / 2);
}

TEST_F(DocumentFile, CutShortAtAnyByteIsRefused) {
    const std::string valid = Valid();
    for (std::size_t length = 0; length < valid.size(); ++length) {
        Put(path_, std::string_view(valid).substr(0, length));
        // A new record each time, so a tape size of 0 shows that this cut left nothing half
        // opened.
        tape::TapeRecord record;
        const std::string outcome = Open(path_, record);
        ASSERT_TRUE(outcome.starts_with(kBad)) << "cut at " << length << ": " << outcome;
        ASSERT_EQ(record.Tape().Size(), 0);
    }
}

// Root reads any file whatever its permission bits: the read is tried without root's rights.
TEST_F(DocumentFile, AFileWithoutReadPermissionIsRefused) {
    Put(path_, Valid());
    ASSERT_EQ(::chmod(path_.c_str(), 0200), 0);
    ASSERT_TRUE(tallivo::test::GiveToNobody(folder_.string()));
    ASSERT_TRUE(tallivo::test::GiveToNobody(path_));
    const std::string path = path_;
    // The lambda answers in text: empty for the one refusal expected, fault and errno both, and
    // otherwise what happened instead, which the failed comparison then prints.
    EXPECT_EQ(tallivo::test::RunWithoutRoot([path]() -> std::string {
                  const auto read = ReadDocumentFile(path);
                  const auto* error = std::get_if<FileError>(&read);
                  if (error == nullptr) {
                      return "it was read";
                  }
                  return *error == FileError{FileFault::kNoPermission, EACCES}
                             ? ""
                             : "refused as " + std::string(FileFaultText(error->fault));
              }),
              "");
}

TEST_F(DocumentFile, AWriteReplacesTheFileWhole) {
    Put(path_, "old");
    const std::string bytes = Valid();
    ASSERT_EQ(WriteDocumentFile(path_, bytes), std::nullopt);
    EXPECT_EQ(Slurp(path_), bytes);
    // One name in the folder: no temporary file was left beside the new one.
    EXPECT_EQ(Listing(folder_).size(), 1U);
    const auto read = ReadDocumentFile(path_);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), bytes);
}

TEST_F(DocumentFile, AVanishedFolderIsNamed) {
    const std::string path = (folder_ / "gone" / "work.tallivo").string();
    // The folder `gone` is never made. The write must report that, not create it, and the listing
    // below shows that it left nothing in the parent.
    EXPECT_EQ(WriteDocumentFile(path, Valid()), (FileError{FileFault::kNotFound, ENOENT}));
    EXPECT_TRUE(Listing(folder_).empty());
}

TEST_F(DocumentFile, AFolderWithoutWritePermissionKeepsTheOldFile) {
    Put(path_, "old");
    ASSERT_TRUE(tallivo::test::GiveToNobody(folder_.string()));
    ASSERT_TRUE(tallivo::test::GiveToNobody(path_));
    // The folder's mode changes last, once the file is in place. 0555 still allows listing and
    // reading, but no adding, removing or renaming of entries. The file's own bits stay as they
    // were, so the refusal expected here is the folder's.
    ASSERT_EQ(::chmod(folder_.c_str(), 0555), 0);
    const std::string path = path_;
    EXPECT_EQ(tallivo::test::RunWithoutRoot([path]() -> std::string {
                  const std::optional<FileError> error = WriteDocumentFile(path, "new");
                  if (!error) {
                      return "it was written";
                  }
                  return *error == FileError{FileFault::kNoPermission, EACCES}
                             ? ""
                             : "refused as " + std::string(FileFaultText(error->fault));
              }),
              "");
    EXPECT_EQ(Slurp(path_), "old");
    EXPECT_EQ(Listing(folder_).size(), 1U);
}

// A small file system mounted for the test; only root can.
class SmallDisk : public Folder {
  protected:
    // The result is kept in `mounted_`, which is what makes TearDown unmount. When the mount
    // fails, `disk` stays an ordinary folder and is removed with the rest.
    bool Mount(unsigned long flags) {
        mount_ = folder_ / "disk";
        fs::create_directory(mount_);
        mounted_ = ::mount("tmpfs", mount_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | flags,
                           "size=64k,mode=0700") == 0;
        return mounted_;
    }
    // Whether the case can run; fails it where root is required.
    bool Mounted() {
        if (mounted_) {
            return true;
        }
        // ADD_FAILURE does not end the function, so the caller still gets false and skips the
        // rest, with the failure on record.
        if (tallivo::test::RootCasesRequired()) {
            ADD_FAILURE() << "no small file system could be mounted";
        }
        return false;
    }
};

TEST_F(SmallDisk, AFullDiskKeepsTheOldFileAndLeavesNothingBehind) {
    Mount(0);
    if (!Mounted()) {
        GTEST_SKIP() << "a full disk needs root, to mount a small file system";
    }
    const std::string path = (mount_ / "work.tallivo").string();
    Put(path, "old");
    // 256 KiB is four times the 64 KiB the disk holds, so the new text cannot fit, with or without
    // the old file.
    const std::string large(256 * 1024, 'x');
    EXPECT_EQ(WriteDocumentFile(path, large), (FileError{FileFault::kDiskFull, ENOSPC}));
    EXPECT_EQ(Slurp(path), "old");
    // Whatever was written before the disk filled up must be gone, leaving only the old file.
    EXPECT_EQ(Listing(mount_).size(), 1U);
}

TEST_F(SmallDisk, AReadOnlyDiskIsNamed) {
    Mount(0);
    if (!Mounted()) {
        GTEST_SKIP() << "a read-only disk needs root, to mount a file system";
    }
    const std::string path = (mount_ / "work.tallivo").string();
    Put(path, "old");
    // The disk is writable until here because the old file had to be put on it. MS_REMOUNT changes
    // the mount in place and keeps its files; it would fail while one of them was open for
    // writing.
    ASSERT_EQ(::mount("tmpfs", mount_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
    EXPECT_EQ(WriteDocumentFile(path, "new"), (FileError{FileFault::kReadOnly, EROFS}));
    EXPECT_EQ(Slurp(path), "old");
    EXPECT_EQ(Listing(mount_).size(), 1U);
}

}  // namespace
}  // namespace tallivo::document::test
