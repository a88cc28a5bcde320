// PrintTape as the window calls it, on a machine without any printer: the print dialog then
// offers only a PDF file, suggested in the documents folder.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWidget>

#include "print/print_tape.h"
#include "print/tape_printer.h"
#include "tests/print/pdf_reader.h"
#include "tests/print/print_fixture.h"

namespace tallivo::print::test {
namespace {

enum class Answer { kPrint, kCancel };

struct DialogCase {
    const char* name;
    std::vector<std::string> tape;
    Answer answer;
};

// Gives gtest the case's name for its messages instead of a dump of the object's bytes. It is
// found by argument-dependent lookup, so it has to stay in the namespace of DialogCase.
void PrintTo(const DialogCase& dialogCase, std::ostream* out) {
    *out << dialogCase.name;
}

class PrintDialogTest : public PrintTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(PrintDialogTest, PrintsToTheSuggestedFileOrNothingAtAll) {
    const DialogCase& param = GetParam();
    const tapefile::TapeSheet tape = SheetOf(param.tape);
    QStringList offered;
    QString suggested;
    // Declared after the variables it writes to, since the function holds them by reference. It
    // runs while PrintTape() below is still waiting in the dialog, so both values are read before
    // the answer closes it.
    const ModalWatcher watcher([&](QWidget* modal) {
        // The printer list and the file name are looked up by their object names inside Qt's
        // dialog. A name that is not found leaves its variable empty, which the checks after the
        // call then report.
        if (const auto* printers = modal->findChild<QComboBox*>(QStringLiteral("printers"))) {
            for (int i = 0; i < printers->count(); ++i) {
                offered.append(printers->itemText(i));
            }
        }
        if (const auto* file = modal->findChild<QLineEdit*>(QStringLiteral("filename"))) {
            suggested = file->text();
        }
        param.answer == Answer::kPrint ? PressPrint(modal) : PressCancel(modal);
    });
    QWidget window;
    window.show();

    PrintTape(tape, &window);

    // One entry means one window: a message box after the dialog, or a dialog that had to be
    // closed for staying open, would add a second entry and fail here.
    EXPECT_EQ(watcher.Seen(), QStringList{QStringLiteral("QPrintDialog")});
    EXPECT_EQ(offered, QStringList{QStringLiteral("Print to File (PDF)")});
    // No time is passed in, so only the shape of the name can be checked. "Tallivo tape 2026-12-15
    // 1430.pdf" matches; a name numbered " (2)" does not, and none is due in a new home folder.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^Tallivo tape \d{4}-\d\d-\d\d \d{4}\.pdf$)"))
                    .match(QFileInfo(suggested).fileName())
                    .hasMatch())
        << suggested.toStdString();
    EXPECT_EQ(QFileInfo(suggested).absolutePath(), Documents());

    if (param.answer == Answer::kCancel) {
        // Made for the dialog's suggestion only, the documents folder is gone again.
        EXPECT_FALSE(QFileInfo::exists(Documents()));
        return;
    }
    const QStringList written = PdfFiles(Documents());
    ASSERT_EQ(written, QStringList{QFileInfo(suggested).fileName()});
    // For kTypicalRoad both sides are "+ 12.00", "+ 3.00", "---------------" and "GT 15.00". An
    // empty tape must still give a PDF, but one without any text.
    EXPECT_EQ(AllLineTexts(ReadPdfPages(suggested)), VisibleTexts(param.tape));
}

const std::vector<std::string> kTypicalRoad{" +   12.00", " +   3.00", " ---------------",
                                            " GT   15.00", ""};

INSTANTIATE_TEST_SUITE_P(Answers, PrintDialogTest,
                         ::testing::Values(DialogCase{"PrintTape", kTypicalRoad, Answer::kPrint},
                                           DialogCase{"PrintEmptyTape", {}, Answer::kPrint},
                                           DialogCase{"CancelTape", kTypicalRoad, Answer::kCancel},
                                           DialogCase{"CancelEmptyTape", {}, Answer::kCancel}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PrintTest, SuggestedFileTakesTheNextFreeName) {
    // The 59 seconds must be dropped, not rounded up: the name says 1430, not 1431.
    const QDateTime now(QDate(2026, 12, 15), QTime(14, 30, 59));
    const QString first = SuggestedTapeFile(Home(), now);
    EXPECT_EQ(first, QDir(Home()).filePath(QStringLiteral("Tallivo tape 2026-12-15 1430.pdf")));
    // An empty file is enough to take the name. The same time must then yield " (2)", placed
    // before the extension.
    QFile(first).open(QIODevice::WriteOnly);
    EXPECT_EQ(SuggestedTapeFile(Home(), now),
              QDir(Home()).filePath(QStringLiteral("Tallivo tape 2026-12-15 1430 (2).pdf")));
}

// The folder for the suggestion: made while needed, removed again while still empty, and
// never one that was there before or has a file in it by then.  Paths are relative to the
// home folder; "" means none.
struct FolderCase {
    const char* name;
    const char* existing;  // made before
    const char* wanted;    // the suggested folder
    const char* fileLeft;  // a file put in it while it lives
    const char* kept;      // must exist afterwards
    const char* gone;      // must not exist afterwards
};

void PrintTo(const FolderCase& folderCase, std::ostream* out) {
    *out << folderCase.name;
}

class SuggestedFolderTest : public PrintTest, public ::testing::WithParamInterface<FolderCase> {
  protected:
    // Callers rule out "" first, because it would name the home folder itself.
    [[nodiscard]] QString InHome(const char* path) const {
        return QDir(Home()).filePath(QString::fromLatin1(path));
    }
};

TEST_P(SuggestedFolderTest, LeavesBehindOnlyWhatHoldsAFile) {
    const FolderCase& param = GetParam();
    if (*param.existing != '\0') {
        ASSERT_TRUE(QDir().mkpath(InHome(param.existing)));
    }
    {
        // Lives only to the end of this block, so that the checks below see what its destructor
        // left behind.
        const SuggestedFolder folder(InHome(param.wanted));
        EXPECT_EQ(folder.Path(), InHome(param.wanted));
        ASSERT_TRUE(QFileInfo(folder.Path()).isDir());
        if (*param.fileLeft != '\0') {
            // Closed at the end of this inner block, so the file is complete before the folder's
            // destructor runs.
            QFile file(QDir(folder.Path()).filePath(QString::fromLatin1(param.fileLeft)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    if (*param.kept != '\0') {
        EXPECT_TRUE(QFileInfo::exists(InHome(param.kept)));
    }
    if (*param.gone != '\0') {
        EXPECT_FALSE(QFileInfo::exists(InHome(param.gone)));
    }
}

// One path can vouch for several: when a/b/Documents was made from nothing, "a" being gone means
// all three are gone, and a/Documents/tape.pdf being kept means both folders above it stayed.
INSTANTIATE_TEST_SUITE_P(
    Folders, SuggestedFolderTest,
    ::testing::Values(FolderCase{"Missing", "", "Documents", "", "", "Documents"},
                      FolderCase{"MissingWithParents", "", "a/b/Documents", "", "", "a"},
                      FolderCase{"ThereBefore", "Documents", "Documents", "", "Documents", ""},
                      FolderCase{"ParentThereBefore", "a", "a/Documents", "", "a", "a/Documents"},
                      FolderCase{"GotAFile", "", "a/Documents", "tape.pdf", "a/Documents/tape.pdf",
                                 ""}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tallivo::print::test
