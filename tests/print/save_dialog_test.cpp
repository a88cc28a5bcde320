// SaveTape as the window calls it: the save dialog, answered as a user would, the folder it
// opens in, and the form the chosen name and filter ask for.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWidget>

#include "print/save_tape.h"
#include "tests/print/print_fixture.h"

namespace tallivo::print::test {
namespace {

// Built before main() runs, and so before there is a QApplication.
const tapefile::TapeSheet kTape = SheetOf({" +   12.00", " ---------------", " GT   12.00", ""});

// What the recall function gives SaveTape(): an empty string, a folder that exists, or a path that
// was never made. The first and the last must both lead to the documents folder.
enum class StartIn { kDocuments, kRemembered, kRememberedButGone };

struct DialogCase {
    const char* name;
    StartIn start;
    const char* filter;  // chosen in the dialog; nullptr leaves the one offered
    const char* typed;   // typed as the file's name; nullptr leaves the suggestion
    bool cancel;
    const char* written;  // the file's name then, a regular expression; nullptr for none
    const char* begins;   // what the file begins with
};

void PrintTo(const DialogCase& dialogCase, std::ostream* out) {
    *out << dialogCase.name;
}

class SaveDialogTest : public PrintTest, public ::testing::WithParamInterface<DialogCase> {
  protected:
    [[nodiscard]] QString Remembered() const {
        return QDir(Home()).filePath(QStringLiteral("Saved"));
    }
};

// The user's answer: picks the filter, types the name, then saves or cancels.
void Answer(const DialogCase& param, QWidget* modal, QStringList& filters, QString& suggested) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    // A failed check here only leaves Answer(). The dialog then stays open until the watcher
    // closes it, and its "stayed open" entry fails the test as well.
    ASSERT_NE(dialog, nullptr);
    // The object names belong to the file dialog that Qt draws itself; a platform's native dialog
    // has no such child widgets to find.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(types, nullptr);
    for (int i = 0; i < types->count(); ++i) {
        filters.append(types->itemText(i));
    }
    // The name field holds no folder, so the dialog's directory is put in front to get the full
    // suggested path. Filters and suggestion are read before the cancel below, so cancelled cases
    // check them too.
    suggested = QDir(dialog->directory().absolutePath()).filePath(name->text());
    if (param.cancel) {
        dialog->reject();
        return;
    }
    if (param.filter != nullptr) {
        // Needs the entry's whole text, such as "CSV (*.csv)"; findText() gives -1 when there is
        // none.
        const int index = types->findText(QString::fromLatin1(param.filter));
        ASSERT_GE(index, 0);
        // What a click on the filter's entry sends.
        types->setCurrentIndex(index);
        // Setting the index from code does not emit these two signals, which a combo box sends
        // only for a user's choice, so they are sent by hand.
        Q_EMIT types->activated(index);
        Q_EMIT types->textActivated(types->itemText(index));
    }
    if (param.typed != nullptr) {
        // Set after the filter, so that nothing the filter change does to the name field can alter
        // the typed name.
        name->setText(QString::fromLatin1(param.typed));
    }
    // Through QDialog, where accept() is public; it runs the file dialog's own checks.
    static_cast<QDialog*>(dialog)->accept();
}

TEST_P(SaveDialogTest, SavesWhereAndHowTheUserChose) {
    const DialogCase& param = GetParam();
    // Stays empty for kDocuments, which stands for no folder remembered yet.
    QString recalled;
    if (param.start == StartIn::kRemembered) {
        ASSERT_TRUE(QDir().mkpath(Remembered()));
        recalled = Remembered();
    } else if (param.start == StartIn::kRememberedButGone) {
        // Only named, never created; the check further down makes sure that SaveTape() does not
        // create it either.
        recalled = QDir(Home()).filePath(QStringLiteral("gone"));
    }
    // Collects each folder that SaveTape() hands over to be remembered: one after a save, none
    // after a cancel.
    QStringList kept;
    QStringList filters;
    QString suggested;
    const ModalWatcher watcher([&](QWidget* modal) { Answer(param, modal, filters, suggested); });
    QWidget window;
    window.show();

    // Returns only once the dialog has been answered, so the values filled in by Answer() are
    // complete below.
    SaveTape(kTape, &window,
             {[&] { return recalled; }, [&](const QString& folder) { kept.append(folder); }},
             WriteStubDocument);

    EXPECT_EQ(watcher.Seen(), QStringList{QStringLiteral("QFileDialog")});
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Tallivo tape (*.tallivo)"),
                                    QStringLiteral("Text (*.txt)"), QStringLiteral("CSV (*.csv)"),
                                    QStringLiteral("PDF (*.pdf)")}));
    const QString folder = param.start == StartIn::kRemembered ? Remembered() : Documents();
    EXPECT_EQ(QFileInfo(suggested).absolutePath(), folder);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral(R"(^Tallivo tape \d{4}-\d\d-\d\d \d{4}\.tallivo$)"))
            .match(QFileInfo(suggested).fileName())
            .hasMatch())
        << suggested.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(Home()).filePath(QStringLiteral("gone"))));

    // Hidden files are listed too, so a leftover from writing would be seen. A folder that no
    // longer exists lists as empty, which suits the cancelled cases.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    if (param.written == nullptr) {
        EXPECT_TRUE(kept.isEmpty());
        EXPECT_TRUE(files.isEmpty()) << files.join(u' ').toStdString();
        // Made for the dialog's suggestion only, the documents folder is gone again.
        if (param.start != StartIn::kRemembered) {
            EXPECT_FALSE(QFileInfo::exists(Documents()));
        }
        return;
    }
    // The folder is remembered even when it is the documents folder that was offered by default.
    EXPECT_EQ(kept, QStringList{folder});
    // Must stop the test on failure, since files[0] is used from here on.
    ASSERT_EQ(files.size(), 1) << files.join(u' ').toStdString();
    EXPECT_TRUE(QRegularExpression(QString::fromLatin1(param.written)).match(files[0]).hasMatch())
        << files[0].toStdString();
    QFile file(QDir(folder).filePath(files[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares only the beginning: enough to tell the four forms apart, while the full contents
    // are checked in the tests that save without a dialog.
    EXPECT_TRUE(file.readAll().startsWith(param.begins)) << files[0].toStdString();
}

// The first line of kTape as each export writes it: text keeps the line as it stands and ends it
// with a line feed, CSV puts a header first and ends rows with a carriage return and line feed.
constexpr char kText[] = " +   12.00\n";
// Has to stay equal to kDocumentText, which WriteStubDocument() writes.
constexpr char kDocument[] = "a saved tape";
constexpr char kCsv[] = "Operation,Amount,Note\r\n+,12.00,\r\n";
constexpr char kPdf[] = "%PDF-";

// The name's extension decides when it is a known one, in either case: MONDAY.CSV under the PDF
// filter becomes CSV. With no extension the filter adds its own, so monday becomes monday.txt. An
// unknown one is kept and the filter decides the contents: monday.tape under the CSV filter holds
// CSV.
INSTANTIATE_TEST_SUITE_P(
    Answers, SaveDialogTest,
    ::testing::Values(DialogCase{"SuggestionTaken", StartIn::kDocuments, nullptr, nullptr, false,
                                 R"(^Tallivo tape \d{4}-\d\d-\d\d \d{4}\.tallivo$)", kDocument},
                      DialogCase{"TextFilterGivesItsExtension", StartIn::kDocuments, "Text (*.txt)",
                                 "monday", false, "^monday\\.txt$", kText},
                      DialogCase{"TypedTextExtensionIsAnExport", StartIn::kDocuments, nullptr,
                                 "monday.txt", false, "^monday\\.txt$", kText},
                      DialogCase{"Cancelled", StartIn::kDocuments, nullptr, nullptr, true, nullptr,
                                 ""},
                      DialogCase{"CsvFilterGivesItsExtension", StartIn::kDocuments, "CSV (*.csv)",
                                 "monday", false, "^monday\\.csv$", kCsv},
                      DialogCase{"PdfFilterGivesItsExtension", StartIn::kDocuments, "PDF (*.pdf)",
                                 "monday", false, "^monday\\.pdf$", kPdf},
                      DialogCase{"TypedExtensionWinsOverTheFilter", StartIn::kDocuments, nullptr,
                                 "monday.pdf", false, "^monday\\.pdf$", kPdf},
                      DialogCase{"TypedUpperCaseExtension", StartIn::kDocuments, "PDF (*.pdf)",
                                 "MONDAY.CSV", false, "^MONDAY\\.CSV$", kCsv},
                      DialogCase{"OtherExtensionTakesTheFilter", StartIn::kDocuments, "CSV (*.csv)",
                                 "monday.tape", false, "^monday\\.tape$", kCsv},
                      DialogCase{"OpensInTheRememberedFolder", StartIn::kRemembered, nullptr,
                                 nullptr, false, R"(^Tallivo tape .*\.tallivo$)", kDocument},
                      DialogCase{"CancelledInTheRememberedFolder", StartIn::kRemembered, nullptr,
                                 nullptr, true, nullptr, ""},
                      DialogCase{"RememberedFolderGone", StartIn::kRememberedButGone, nullptr,
                                 nullptr, false, R"(^Tallivo tape .*\.tallivo$)", kDocument}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tallivo::print::test
