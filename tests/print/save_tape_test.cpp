// The tape saved as a file in each of its forms, read back with readers that are not ours,
// and saves that fail part-way or cannot start.
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include "print/print_interaction.h"
#include "print/save_tape.h"
#include "tests/print/pdf_reader.h"
#include "tests/print/print_fixture.h"
#include "tests/print/short_folder.h"
#include "tests/support/without_root.h"

namespace tallivo::print::test {
namespace {

using tapefile::FileFormat;

// Every shape of line, and text no key writes, which must come through whole all the same.
const std::vector<std::string> kTape{
    " +   12.00",
    " -   -12.50",
    " ---------------",
    " ST   -0.50",
    "",
    " *   12.00",
    " *   3.00",
    " =   36.00",
    "",
    " /   1e+308",
    "note, \"a\" b",
    " GT   \xe2\x82\xac 1",
    " +   ",
    "",
};

// Fixed, so that the suggested name is known in full: "Tallivo tape 2026-12-15 1430".
const QDateTime kNow(QDate(2026, 12, 15), QTime(14, 30));

QByteArray ReadAll(const QString& file) {
    QFile in(file);
    // Not fatal, as ASSERT cannot be used in a function that returns a value. A file that does not
    // open is reported and then read as empty.
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
    return in.readAll();
}

// The rows of a CSV file as Python's csv module reads it.
std::vector<QStringList> ReadCsv(const QString& file) {
    QProcess python;
    // The script's path is set by the build through TALLIVO_READ_CSV. It gets the CSV file as its
    // argument and must print a JSON array of rows, each an array of strings.
    python.start(QStringLiteral("python3"), {QStringLiteral(TALLIVO_READ_CSV), file});
    // Also false when python3 cannot be started, not only after the 30 seconds.
    EXPECT_TRUE(python.waitForFinished(30'000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::vector<QStringList> rows;
    // Output that is not a JSON array gives no rows at all, so the caller's comparison fails
    // rather than this loop.
    for (const auto& row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        rows.push_back(row.toVariant().toStringList());
    }
    return rows;
}

// What a file of `format` holding kTape reads back as: the text's lines, the CSV's rows
// joined by "|", or the PDF's visible lines.
QStringList ReadBack(FileFormat format, const QString& file) {
    QStringList read;
    switch (format) {
        case FileFormat::kTallivo:
        case FileFormat::kText:
            // Splitting only at line feeds keeps a stray carriage return visible in the
            // comparison. The last line's end leaves one more empty string: "a\nb\n" reads as "a",
            // "b", "".
            read = QString::fromUtf8(ReadAll(file)).split(u'\n');
            break;
        case FileFormat::kCsv:
            for (const QStringList& row : ReadCsv(file)) {
                // An empty field still shows by its bar: the fields "+", "12.00" and "" become
                // "+|12.00|". This is unambiguous only while no tested field contains a bar.
                read.append(row.join(u'|'));
            }
            break;
        case FileFormat::kPdf:
            read = AllLineTexts(ReadPdfPages(file));
            break;
    }
    return read;
}

// The counterpart of ReadBack() for kTape: both must describe a form in the same way, or the
// comparison fails though the file is right.
QStringList Expected(FileFormat format) {
    QStringList expected;
    switch (format) {
        case FileFormat::kTallivo:
            // The sheet plays no part here: the bytes come from the stub writer, so this form only
            // proves that the writer's file ends up under the chosen name.
            expected = QStringList{QString::fromLatin1(kDocumentText)};
            break;
        case FileFormat::kText:
            for (const std::string& line : kTape) {
                expected.append(QString::fromStdString(line));
            }
            expected.append(QString());  // after the last line's end
            break;
        case FileFormat::kCsv:
            // Ten rows for the fourteen lines of kTape: the separator and the three empty lines
            // give none. Text without an operation goes whole into the first column, and an
            // operation without an amount keeps its row with the second column empty.
            expected = QStringList{
                QStringLiteral("Operation|Amount|Note"),
                QStringLiteral("+|12.00|"),
                QStringLiteral("-|-12.50|"),
                QStringLiteral("ST|-0.50|"),
                QStringLiteral("*|12.00|"),
                QStringLiteral("*|3.00|"),
                QStringLiteral("=|36.00|"),
                QStringLiteral("/|1e+308|"),
                QStringLiteral("note, \"a\" b||"),
                QStringLiteral("GT|\u20ac 1|"),
                QStringLiteral("+||"),
            };
            break;
        case FileFormat::kPdf:
            expected = VisibleTexts(kTape);
            break;
    }
    return expected;
}

struct FormatCase {
    const char* name;
    FileFormat format;
    const char* file;
};

void PrintTo(const FormatCase& formatCase, std::ostream* out) {
    *out << formatCase.name;
}

class SaveFormatTest : public PrintTest, public ::testing::WithParamInterface<FormatCase> {};

// Saves kTape in one form under a name other than the suggested one, then checks the result, the
// suggestion, the contents and that nothing else was left in the folder.
TEST_P(SaveFormatTest, ReadsBackAsTheTapeStands) {
    const QString file = QDir(Home()).filePath(QString::fromLatin1(GetParam().file));
    QString suggested;
    QStringList failures;

    const auto saved =
        SaveTape(SheetOf(kTape), Home(), kNow,
                 {[&](const QString& offered) -> std::optional<TapeFile> {
                      suggested = offered;
                      // The answer a dialog would give. The format is passed along with the path
                      // and is not left to the extension.
                      return TapeFile{file, GetParam().format};
                  },
                  [&](const QString& reason) { failures.append(reason); }, WriteStubDocument});

    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->path, file);
    // The suggestion has the extension of the Tallivo form whichever form is chosen afterwards.
    EXPECT_EQ(suggested,
              QDir(Home()).filePath(QStringLiteral("Tallivo tape 2026-12-15 1430.tallivo")));
    EXPECT_EQ(ReadBack(GetParam().format, file), Expected(GetParam().format));
    // Only the file itself: the file being written took its name once complete.
    EXPECT_EQ(QDir(Home()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QString::fromLatin1(GetParam().file)});
}

INSTANTIATE_TEST_SUITE_P(Formats, SaveFormatTest,
                         ::testing::Values(FormatCase{"Tallivo", FileFormat::kTallivo,
                                                      "tape.tallivo"},
                                           FormatCase{"Text", FileFormat::kText, "tape.txt"},
                                           FormatCase{"Csv", FileFormat::kCsv, "tape.csv"},
                                           FormatCase{"Pdf", FileFormat::kPdf, "tape.pdf"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A corrected tape with notes, one of them with the quotes, comma and line break that the
// forms must carry safely.
const tapefile::TapeSheet kNotedTape{
    {" +   349.50", "invoice 4471, \"paid\"", true, engine::tape_line::LineKind::kAdd},
    {" ---------------", "checked\r\ntwice", false, engine::tape_line::LineKind::kSeparator},
    {" GT   349.50", "", false, engine::tape_line::LineKind::kGrandTotal},
    {"", "", false, engine::tape_line::LineKind::kEmpty},
};

// Here read is given in the terms of ReadBack(): lines for text and PDF, rows joined by bars for
// CSV.
struct NotedCase {
    const char* name;
    FileFormat format;
    const char* file;
    QStringList read;
};

void PrintTo(const NotedCase& notedCase, std::ostream* out) {
    *out << notedCase.name;
}

class SaveNotesTest : public PrintTest, public ::testing::WithParamInterface<NotedCase> {};

// Like the test above, but with notes, whose place differs from form to form, so each case carries
// its own expected reading.
TEST_P(SaveNotesTest, NotesReadBackWithTheirLines) {
    const QString file = QDir(Home()).filePath(QString::fromLatin1(GetParam().file));
    QStringList failures;
    const auto saved =
        SaveTape(kNotedTape, Home(), kNow,
                 {[&](const QString&) -> std::optional<TapeFile> {
                      return TapeFile{file, GetParam().format};
                  },
                  [&](const QString& reason) { failures.append(reason); }, WriteStubDocument});
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(ReadBack(GetParam().format, file), GetParam().read);
}

// In text and PDF a note follows its line, in text indented by four spaces; in CSV it is the third
// column, and a separator that has a note does get a row. The note's line break becomes one space
// per character, so "checked\r\ntwice" has two spaces in text and CSV; the PDF is read back with
// one. Only the PDF shows the mark of the corrected line, as a bullet. The text ends in two empty
// strings: the tape's empty line and what follows the last line feed.
INSTANTIATE_TEST_SUITE_P(
    Formats, SaveNotesTest,
    ::testing::Values(
        NotedCase{"Text",
                  FileFormat::kText,
                  "tape.txt",
                  {QStringLiteral(" +   349.50"), QStringLiteral("    invoice 4471, \"paid\""),
                   QStringLiteral(" ---------------"), QStringLiteral("    checked  twice"),
                   QStringLiteral(" GT   349.50"), QString(), QString()}},
        NotedCase{"Csv",
                  FileFormat::kCsv,
                  "tape.csv",
                  {QStringLiteral("Operation|Amount|Note"),
                   QStringLiteral("+|349.50|invoice 4471, \"paid\""),
                   QStringLiteral("||checked  twice"), QStringLiteral("GT|349.50|")}},
        NotedCase{"Pdf",
                  FileFormat::kPdf,
                  "tape.pdf",
                  {QStringLiteral("\u2022 + 349.50"), QStringLiteral("invoice 4471, \"paid\""),
                   QStringLiteral("---------------"), QStringLiteral("checked twice"),
                   QStringLiteral("GT 349.50")}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Takes the name that kNow leads to, then checks that the suggestion moves on to " (2)" and that
// the file already there is left alone.
TEST_F(PrintTest, TakenSuggestionGetsANumber) {
    const QString taken =
        QDir(Home()).filePath(QStringLiteral("Tallivo tape 2026-12-15 1430.tallivo"));
    QFile existing(taken);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    QString suggested;
    SaveTape(SheetOf(kTape), Home(), kNow,
             {[&](const QString& offered) -> std::optional<TapeFile> {
                  suggested = offered;
                  // No file chosen, as when the user cancels: the suggestion has been made by
                  // then, and nothing may be written.
                  return std::nullopt;
              },
              [](const QString&) {}, WriteStubDocument});
    EXPECT_EQ(suggested,
              QDir(Home()).filePath(QStringLiteral("Tallivo tape 2026-12-15 1430 (2).tallivo")));
    // The older file was created empty and must still be empty.
    EXPECT_EQ(ReadAll(taken), QByteArray());
}

// A folder in which no file can be made: a read-only file system where it can be mounted
// (root ignores a folder's own permissions), else a folder without write permission.
class ReadOnlyFolder {
  public:
    // Puts the older files in place first and only then takes away the right to write. Each way of
    // failing leaves usable_ false, so the owner has to ask Usable() before using the folder.
    explicit ReadOnlyFolder(const QByteArray& olderFile) {
        const QByteArray where = QFile::encodeName(folder_.path());
        if (geteuid() == 0) {
            // Covers the temporary folder with a small file system of its own, so that making it
            // read-only touches nothing else.
            if (mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                      "size=64k,mode=0700") != 0) {
                std::cout << "note: no tmpfs could be mounted (" << std::strerror(errno) << ")\n";
                return;
            }
            // Set before anything else can fail, so the destructor unmounts even when the remount
            // below does not succeed.
            mounted_ = true;
        }
        // Has to come after the mount, which would hide files written earlier, and before the
        // folder becomes read-only.
        WriteOlder(olderFile);
        if (mounted_) {
            // A remount replaces the mount's flags, so the two given at first are repeated beside
            // the read-only one.
            usable_ = mount(nullptr, where.constData(), nullptr,
                            MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
        } else {
            // Read and execute remain, so files can still be listed and opened, while new ones
            // cannot be created.
            usable_ = QFile::setPermissions(folder_.path(),
                                            QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
    }
    // Undoes the protection before folder_ is destroyed, since QTemporaryDir can delete its
    // contents only from a folder that can be written to. MNT_DETACH takes the mount out of the
    // tree even if something still holds it open.
    ~ReadOnlyFolder() {
        if (mounted_) {
            umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
        } else {
            QFile::setPermissions(folder_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner);
        }
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    [[nodiscard]] QString Path() const { return folder_.path(); }
    [[nodiscard]] bool Usable() const { return usable_; }

  private:
    void WriteOlder(const QByteArray& olderFile) const {
        // These are the file names the read-only cases use. A case with another name would need it
        // added here, because SaveAndCheck() could not create the older file itself in a read-only
        // folder.
        for (const char* name : {"tape.txt", "tape.csv", "tape.pdf"}) {
            QFile older(QDir(folder_.path()).filePath(QString::fromLatin1(name)));
            EXPECT_TRUE(older.open(QIODevice::WriteOnly));
            EXPECT_EQ(older.write(olderFile), olderFile.size());
        }
    }

    QTemporaryDir folder_;
    bool mounted_ = false;
    bool usable_ = false;
};

// Where the save is to fail: no room on the disk, a limit on how large a file may grow, or a
// folder in which none can be created.
enum class Folder { kFullDisk, kFileSizeLimit, kReadOnly };

struct FailureCase {
    const char* name;
    Folder folder;
    FileFormat format;
    const char* file;
};

void PrintTo(const FailureCase& failureCase, std::ostream* out) {
    *out << failureCase.name;
}

class SaveFailureTest : public PrintTest, public ::testing::WithParamInterface<FailureCase> {
  protected:
    // A tape far longer than the room left in the short folder, in every form.
    static tapefile::TapeSheet LongTape() {
        tapefile::TapeSheet tape;
        // As text this comes to 24,893 bytes: 2,000 lines of 9 to 12 characters, from " +   1.00"
        // to " +   2000.00", and a line feed each.
        for (int i = 1; i <= 2000; ++i) {
            tape.push_back({" +   " + std::to_string(i) + ".00", {}, false});
        }
        return tape;
    }

    // Saves LongTape() over an older file in `folder`, the failure reported in a real message
    // box; checks that one message says why and that the older file stays as it was.
    void SaveAndCheck(const QString& folder,
                      const std::function<void(const std::function<void()>&)>& limited) {
        const QString file = QDir(folder).filePath(QString::fromLatin1(GetParam().file));
        // Must equal the text given to ReadOnlyFolder, whose files are already in place and are
        // compared with this one at the end.
        const QByteArray older("an older tape");
        // Done outside of the limit, so that only the save itself runs short. In a read-only
        // folder the file exists and this is skipped.
        if (!QFileInfo::exists(file)) {
            QFile existing(file);
            ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
            ASSERT_EQ(existing.write(older), older.size());
        }
        // Taken after the older file was made. Hidden entries count too, so a half-written file
        // left under any name shows up as a difference.
        const QStringList before =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        std::optional<TapeFile> saved;
        // Dismisses the message box, which would otherwise block the save for good, and keeps its
        // text for the checks below.
        const ModalWatcher watcher(PressCancel);

        // The caller decides under which restriction the save runs, but must run it before
        // returning, as saved is read right afterwards. Everything after this call is free of the
        // restriction.
        limited([&] {
            saved = SaveTape(LongTape(), folder, kNow,
                             {[&](const QString&) -> std::optional<TapeFile> {
                                  return TapeFile{file, GetParam().format};
                              },
                              ReportSaveFailure(nullptr), WriteStubDocument});
        });

        EXPECT_FALSE(saved.has_value());
        // Stops the test unless there was exactly one window, since the first entry is read next.
        // A box that stayed open would count as a second.
        ASSERT_EQ(watcher.Seen().size(), 1) << watcher.Seen().join(u'\n').toStdString();
        const QString message = watcher.Seen()[0];
        EXPECT_TRUE(message.startsWith(
            QStringLiteral(
                "QMessageBox: The tape was not saved. The file %1 could not be written: ")
                .arg(file)))
            << message.toStdString();
        // Only the full disk has its reason checked word for word; for the other two the message
        // must merely begin as above.
        if (GetParam().folder == Folder::kFullDisk) {
            EXPECT_TRUE(message.endsWith(QStringLiteral("the disk is full.")))
                << message.toStdString();
        }
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  before);
        EXPECT_EQ(ReadAll(file), older);
    }
};

// Picks the folder for the case and hands it to SaveAndCheck(). Where the machine cannot provide
// such a folder the test is skipped, unless the root cases are required: then it fails, so that a
// run meant to cover them cannot pass without them.
TEST_P(SaveFailureTest, LeavesTheOlderFileWholeAndSaysWhyOnce) {
    if (GetParam().folder == Folder::kReadOnly) {
        const ReadOnlyFolder folder("an older tape");
        if (!folder.Usable()) {
            if (tallivo::test::RootCasesRequired()) {
                FAIL() << "no read-only folder could be made, though TALLIVO_REQUIRE_ROOT=1";
            }
            GTEST_SKIP() << "no read-only folder can be made here: root must mount one";
        }
        // Nothing to switch on here: the folder is read-only for as long as it lives, so the save
        // is simply run.
        SaveAndCheck(folder.Path(), [](const std::function<void()>& write) { write(); });
        return;
    }
    const ShortFolder folder(GetParam().folder == Folder::kFullDisk
                                 ? ShortFolder::Kind::kFullDisk
                                 : ShortFolder::Kind::kFileSizeLimit);
    if (!folder.Usable()) {
        if (tallivo::test::RootCasesRequired()) {
            FAIL() << folder.Unusable() << ", though TALLIVO_REQUIRE_ROOT=1";
        }
        GTEST_SKIP() << folder.Unusable();
    }
    // The folder's restriction applies only while Limited() runs the save, which lets
    // SaveAndCheck() create the older file before it and read it back after.
    SaveAndCheck(folder.Path(),
                 [&folder](const std::function<void()>& write) { folder.Limited(write); });
}

// The Tallivo form has no case: its stub writer is given only a path, so LongTape() could not make
// its output any longer. The file names must be among those that ReadOnlyFolder prepares.
INSTANTIATE_TEST_SUITE_P(
    Folders, SaveFailureTest,
    ::testing::Values(
        FailureCase{"FullDiskText", Folder::kFullDisk, FileFormat::kText, "tape.txt"},
        FailureCase{"FullDiskCsv", Folder::kFullDisk, FileFormat::kCsv, "tape.csv"},
        FailureCase{"FullDiskPdf", Folder::kFullDisk, FileFormat::kPdf, "tape.pdf"},
        FailureCase{"WriteStopsPartWayText", Folder::kFileSizeLimit, FileFormat::kText, "tape.txt"},
        FailureCase{"WriteStopsPartWayCsv", Folder::kFileSizeLimit, FileFormat::kCsv, "tape.csv"},
        FailureCase{"ReadOnlyFolderText", Folder::kReadOnly, FileFormat::kText, "tape.txt"},
        FailureCase{"ReadOnlyFolderCsv", Folder::kReadOnly, FileFormat::kCsv, "tape.csv"},
        FailureCase{"ReadOnlyFolderPdf", Folder::kReadOnly, FileFormat::kPdf, "tape.pdf"}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tallivo::print::test
