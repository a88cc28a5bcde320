// The printed tape, read back from a PDF file written through QPrinter's PDF output.
#include <signal.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>

#include "print/print_interaction.h"
#include "print/print_tape.h"
#include "tests/print/pdf_reader.h"
#include "tests/print/print_fixture.h"
#include "tests/print/short_folder.h"
#include "tests/support/without_root.h"

namespace tallivo::print::test {
namespace {

// Positions in a PDF are in points and carry rounding of a few hundredths.
constexpr double kTolerance = 0.3;

std::vector<std::string> NumberedTape(int count) {
    std::vector<std::string> tape;
    for (int i = 1; i <= count; ++i) {
        tape.push_back(" +   " + std::to_string(i) + ".00");
    }
    return tape;
}

// Where each visible line should sit: its row in the printed document (the empty first line
// is row 0, tape line i is row i + 1), counted from the top of its page.
std::vector<std::vector<int>> ExpectedSlots(const std::vector<std::string>& tape,
                                            const std::vector<PdfPage>& pages) {
    // Empty tape lines take up a row but leave no text to read back, so just the rows of visible
    // ones are kept: {"", "", " GT   15.00"} gives {3}.
    std::vector<int> rows;
    for (size_t i = 0; i < tape.size(); ++i) {
        if (!QString::fromStdString(tape[i]).simplified().isEmpty()) {
            rows.push_back(static_cast<int>(i) + 1);
        }
    }
    std::vector<std::vector<int>> places;
    size_t next = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        // The first page counts from row 0, the empty line above the tape. A later page counts
        // from the row of its first visible line, which thus gets slot 0. Once the rows are used
        // up, 0 stands in and no slot is added.
        const int pageTop = (p == 0 || next >= rows.size()) ? 0 : rows[next];
        places.emplace_back();
        for (size_t l = 0; l < pages[p].lines.size() && next < rows.size(); ++l, ++next) {
            places.back().push_back(rows[next] - pageTop);
        }
    }
    return places;
}

struct TapeCase {
    const char* name;
    std::vector<std::string> tape;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TapeCase; without it a failing case would be shown as raw bytes.
void PrintTo(const TapeCase& tapeCase, std::ostream* out) {
    *out << tapeCase.name;
}

class TapePdfTest : public PrintTest, public ::testing::WithParamInterface<TapeCase> {};

TEST_P(TapePdfTest, PrintsEveryLineInOrderBelowOneEmptyLine) {
    const std::vector<std::string>& lines = GetParam().tape;
    const FilePrint print =
        PrintToFile(SheetOf(lines), QDir(Home()).filePath(QStringLiteral("tape.pdf")));

    EXPECT_TRUE(print.failures.isEmpty()) << print.failures.join(u'\n').toStdString();
    ASSERT_FALSE(print.pages.empty());
    ASSERT_EQ(AllLineTexts(print.pages), VisibleTexts(lines));

    // Line tops follow top = printable top + slot * pitch; the pitch comes from the page with
    // the widest spread of lines, then every line must sit on its slot.
    const auto places = ExpectedSlots(lines, print.pages);  // one per line, as the texts match
    double pitch = 0;
    for (size_t p = 0; p < print.pages.size(); ++p) {
        const auto& page = print.pages[p].lines;
        // A page with one line has no distance to measure, and equal slots would divide by zero.
        // In EmptyLinesInside the lines have slots 1, 4 and 6, so the distance from the first top
        // to the last is divided by 5. The largest quotient of the pages is kept.
        if (page.size() >= 2 && places[p].back() > places[p].front()) {
            pitch = std::max(pitch, (page.back().Top() - page.front().Top()) /
                                        (places[p].back() - places[p].front()));
        }
    }
    // Times New Roman 14 point and its metric twin space their lines 1.149 em apart.
    constexpr double kKnownPitch = 14 * 1.149;
    // Reached by Empty, OneLine and OneLineBelowEmptyOnes, for which the pitch check below then
    // holds of itself. A single line is still held to its slot: slot 3 is 48.3 points below the
    // printable top.
    if (pitch == 0) {
        pitch = kKnownPitch;  // fewer than two lines to measure: they sit on the known pitch
    }
    EXPECT_NEAR(pitch, kKnownPitch, 0.1);
    for (size_t p = 0; p < print.pages.size(); ++p) {
        const auto& page = print.pages[p].lines;
        for (size_t l = 0; l < page.size(); ++l) {
            EXPECT_NEAR(page[l].Top(), print.printable.top() + places[p][l] * pitch, 1.0)
                << "page " << p + 1 << ", line " << page[l].Text().toStdString();
            // Four points leave room for the single leading space of lines such as " +   12.00",
            // which moves the text 3.5 points to the right.
            EXPECT_NEAR(page[l].Left(), print.printable.left(), 4.0);
            EXPECT_LE(page[l].Top() + pitch, print.printable.bottom() + kTolerance)
                << "cut at the foot of page " << p + 1;
        }
        if (p + 1 < print.pages.size()) {
            // One pitch below the last top is that line's foot; two pitches are the foot of a
            // further line, which must not have fitted. The last page is exempt, since it ends
            // where the tape does.
            EXPECT_GT(page.back().Top() + 2 * pitch, print.printable.bottom())
                << "page " << p + 1 << " ended with room for another line";
        }
    }
}

// TwoHundredLines is the case for page breaks: 200 rows of 16.1 points come to about 3200 points,
// while an A4 page is 842 high.
INSTANTIATE_TEST_SUITE_P(
    Tapes, TapePdfTest,
    ::testing::Values(TapeCase{"Empty", {}}, TapeCase{"OneLine", {" +   12.00"}},
                      TapeCase{"OneLineBelowEmptyOnes", {"", "", " GT   15.00"}},
                      TapeCase{"AmountSeparatorEmpty", {" +   12.00", " ---------------", ""}},
                      TapeCase{"TypicalRoad",
                               {" +   12.00", " +   3.00", " ---------------", " GT   15.00", ""}},
                      TapeCase{"EmptyLinesInside", {"1", "", "", "2", "", "3"}},
                      TapeCase{"TwoHundredLines", NumberedTape(200)}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PrintTest, EmptyTapePrintsOnePageWithoutText) {
    const FilePrint print = PrintToFile({}, QDir(Home()).filePath(QStringLiteral("tape.pdf")));
    EXPECT_TRUE(print.failures.isEmpty());
    ASSERT_EQ(print.pages.size(), 1U);
    EXPECT_TRUE(print.pages[0].lines.empty());
}

TEST_F(PrintTest, KeepsLeadingSpacesAndSpacesAfterTheSign) {
    const FilePrint print = PrintToFile(SheetOf({"12.00", " +   12.00", "    7"}),
                                        QDir(Home()).filePath(QStringLiteral("tape.pdf")));
    ASSERT_EQ(print.pages.size(), 1U);
    const auto& lines = print.pages[0].lines;
    ASSERT_EQ(lines.size(), 3U);
    // The first line has no leading space, so its left edge is the margin the others are measured
    // from. With a space of 3.5 points, the gap after the sign should be 10.5 points and the 7
    // should start 14 points in.
    const double margin = lines[0].Left();
    const double space = lines[1].Left() - margin;
    // A space is a quarter of an em in a Times face: 3.5 points at 14 point.
    EXPECT_NEAR(space, 3.5, 0.2);
    ASSERT_EQ(lines[1].words.size(), 2U);
    EXPECT_NEAR(lines[1].words[1].left - lines[1].words[0].right, 3 * space, kTolerance);
    EXPECT_NEAR(lines[2].Left() - margin, 4 * space, kTolerance);
}

TEST_F(PrintTest, PrintsInASerifFaceStandingInForTimesNewRoman) {
    const QString file = QDir(Home()).filePath(QStringLiteral("tape.pdf"));
    PrintToFile(SheetOf({" +   12.00"}), file);
    const QStringList fonts = ReadPdfFonts(file);
    ASSERT_FALSE(fonts.isEmpty());
    // The check covers each font listed for the file, so a glyph drawn from some other fallback
    // face fails it too.
    for (const QString& font : fonts) {
        EXPECT_TRUE(font.contains(QStringLiteral("TimesNewRoman")) ||
                    font.contains(QStringLiteral("LiberationSerif")))
            << font.toStdString();
    }
}

TEST_F(PrintTest, UnwritableFileIsReportedInOneMessage) {
    const tapefile::TapeSheet tape = SheetOf({" +   12.00"});
    const QString file = QDir(Home()).filePath(QStringLiteral("missing/tape.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    const ModalWatcher watcher(PressCancel);

    PrintTape(tape, printer, {[](QPrinter&) { return true; }, ReportWithMessageBox(nullptr)});

    ASSERT_EQ(watcher.Seen().size(), 1);
    EXPECT_TRUE(
        watcher.Seen()[0].startsWith(QStringLiteral("QMessageBox: The tape was not printed.")))
        << watcher.Seen()[0].toStdString();
    EXPECT_TRUE(watcher.Seen()[0].contains(file)) << watcher.Seen()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
}

// A PDF file that cannot be written to its end: nothing is left under its name (an older
// file of that name stays as it was), and one message says why.
struct WriteFailureCase {
    const char* name;
    ShortFolder::Kind folder;
    bool olderFile;
};

void PrintTo(const WriteFailureCase& failureCase, std::ostream* out) {
    *out << failureCase.name;
}

class PdfWriteFailureTest : public PrintTest,
                            public ::testing::WithParamInterface<WriteFailureCase> {};

TEST_P(PdfWriteFailureTest, LeavesNoPartialFileAndSaysWhy) {
    const ShortFolder folder(GetParam().folder);
    if (!folder.Usable()) {
        if (tallivo::test::RootCasesRequired()) {
            FAIL() << folder.Unusable() << ", though TALLIVO_REQUIRE_ROOT=1";
        }
        GTEST_SKIP() << folder.Unusable();
    }
    const QString file = QDir(folder.Path()).filePath(QStringLiteral("tape.pdf"));
    const QByteArray older("an older tape");
    // On the full disk, with 4 KiB pages, these 13 bytes take the last free page, so the print
    // then finds no room at all rather than one page.
    if (GetParam().olderFile) {
        QFile existing(file);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        ASSERT_EQ(existing.write(older), older.size());
    }
    // Taken once the older file is closed, so it lists that file and, on the full disk, `taken` as
    // well. Comparing it with the listing after the print also reveals a leftover temporary file,
    // hidden or not.
    const QStringList before = folder.Entries();
    const tapefile::TapeSheet tape =
        SheetOf({" +   12.00", " +   3.00", " ---------------", " GT   15.00", ""});
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    QStringList failures;

    // Nothing but the print runs under the limit, which binds the whole process; the checks come
    // afterwards, when test output can again go to a large file.
    folder.Limited([&] {
        PrintTape(tape, printer,
                  {[](QPrinter&) { return true; },
                   [&failures](const QString& reason) { failures.append(reason); }});
    });

    ASSERT_EQ(failures.size(), 1) << failures.join(u'\n').toStdString();
    EXPECT_TRUE(failures[0].contains(file)) << failures[0].toStdString();
    if (GetParam().folder == ShortFolder::Kind::kFullDisk) {
        EXPECT_TRUE(failures[0].contains(QStringLiteral("the disk is full")))
            << failures[0].toStdString();
    }
    EXPECT_EQ(folder.Entries(), before);
    if (GetParam().olderFile) {
        QFile existing(file);
        ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
        EXPECT_EQ(existing.readAll(), older);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, PdfWriteFailureTest,
    ::testing::Values(
        WriteFailureCase{"FullDisk", ShortFolder::Kind::kFullDisk, false},
        WriteFailureCase{"FullDiskOverAnOlderFile", ShortFolder::Kind::kFullDisk, true},
        WriteFailureCase{"WriteStopsPartWay", ShortFolder::Kind::kFileSizeLimit, false},
        WriteFailureCase{"WriteStopsPartWayOverAnOlderFile", ShortFolder::Kind::kFileSizeLimit,
                         true}),
    [](const auto& tested) { return std::string(tested.param.name); });

// How far process `pid` has written a file that it holds open in `folder`; -1 when it holds
// none there.  A file being made without a name yet shows as "<folder>/#<inode> (deleted)".
qint64 WrittenInFolder(qint64 pid, const std::filesystem::path& folder) {
    // Each entry is a link to what the process has open. If the process is already gone, the error
    // code takes the failure, the range is empty and -1 is returned.
    const std::filesystem::path fds = "/proc/" + std::to_string(pid) + "/fd";
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator(fds, error)) {
        const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
        // A descriptor may be closed between listing and reading, which sets the error. The slash
        // keeps a folder /tmp/a from matching files in /tmp/ab.
        if (error || !target.starts_with(folder.string() + '/')) {
            continue;
        }
        std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" +
                           fd.path().filename().string());
        std::string field;
        qint64 position = -1;
        // The file holds labels and values, such as "pos:" followed by 4096; words are skipped up
        // to that label. If the file cannot be read, both reads fail and position stays -1.
        while (info >> field && field != "pos:") {
        }
        info >> position;
        return position;
    }
    return -1;
}

TEST_F(PrintTest, InterruptedPrintLeavesTheOlderFileAsItWas) {
    const QString file = QDir(Home()).filePath(QStringLiteral("tape.pdf"));
    const QByteArray older("an older tape");
    {
        QFile existing(file);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        ASSERT_EQ(existing.write(older), older.size());
    }
    QProcess print;
    // Run as a separate program, because the signal sent below would otherwise end the test
    // itself.
    print.start(QStringLiteral(TALLIVO_LONG_TAPE_TO_PDF), {file, QStringLiteral("100000")});
    ASSERT_TRUE(print.waitForStarted());

    // Interrupted once the document is being written, well before its end.
    const std::filesystem::path folder = QFileInfo(Home()).canonicalFilePath().toStdString();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    qint64 written = -1;
    // Both -1 (no file open there) and 0 (open, nothing written) mean keep waiting. The loop also
    // ends when the program stops or a minute has passed; if nothing was seen written by then, the
    // assertion below fails.
    while (written <= 0 && print.state() == QProcess::Running &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // The folder is given in canonical form because /proc shows resolved paths; with a
        // symbolic link in the temporary path nothing would match otherwise.
        written = WrittenInFolder(print.processId(), folder);
    }
    ASSERT_GT(written, 0) << "the print was not seen writing; it ended with "
                          << print.readAllStandardError().toStdString();
    // The default action of SIGTERM ends the program on the spot, with no destructor run, so the
    // older file cannot owe its survival to cleanup code. The crash exit checked below confirms
    // this; a program that had finished first would report a normal exit.
    ASSERT_EQ(kill(static_cast<pid_t>(print.processId()), SIGTERM), 0);
    ASSERT_TRUE(print.waitForFinished(10'000));
    EXPECT_EQ(print.exitStatus(), QProcess::CrashExit);

    EXPECT_EQ(PdfFiles(Home()), QStringList{QStringLiteral("tape.pdf")});
    QFile existing(file);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), older);
}

}  // namespace
}  // namespace tallivo::print::test
