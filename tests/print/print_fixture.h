#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include "tapefile/tape_sheet.h"
#include "tests/print/pdf_reader.h"

class QWidget;

// Lets gtest show texts in failure messages; found by argument-dependent lookup.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tallivo::print::test {

// Gives each test a home folder of its own, so that no PDF lands in the real documents folder.
class PrintTest : public ::testing::Test {
  protected:
    PrintTest();
    ~PrintTest() override;
    PrintTest(const PrintTest&) = delete;
    PrintTest& operator=(const PrintTest&) = delete;

    [[nodiscard]] QString Home() const { return home_.path(); }
    [[nodiscard]] QString Documents() const;
    // The PDF files in `folder`, by name.
    [[nodiscard]] static QStringList PdfFiles(const QString& folder);

  private:
    QTemporaryDir home_;
    QByteArray savedHome_;
    QByteArray savedConfigHome_;
};

// A sheet of `lines` without notes or marks, as a tape brought back from a stored session
// gives it: each line with the kind its text shows.
tapefile::TapeSheet SheetOf(const std::vector<std::string>& lines);

// What PrintToFile printed: the PDF's pages, read back, and what went wrong.
struct FilePrint {
    std::vector<PdfPage> pages;
    QRectF printable;  // the printable area, in points from the page's top left
    QStringList failures;
};

// What the window writes as a Tallivo tape, here a marker of its own.
inline constexpr char kDocumentText[] = "a saved tape";
// Writes kDocumentText at `path`, as the window's document writer would write the tape;
// why not, on failure.
std::optional<QString> WriteStubDocument(const QString& path);

// Prints `sheet` to the PDF file `file` without a dialog, and reads it back.
FilePrint PrintToFile(const tapefile::TapeSheet& sheet, const QString& file);

// What of each tape line the PDF shows: words joined by single spaces; lines without a word
// leave no trace.
QStringList VisibleTexts(const std::vector<std::string>& tape);

// Answers every modal window that opens while it lives, from a timer, so that a test never
// hangs on one.  Each window is described in `Seen()` ("QPrintDialog", or "QMessageBox: " and
// its text) and then handed to `answer`; one still open seconds after its answer is closed
// and noted as "<class> stayed open".
class ModalWatcher {
  public:
    explicit ModalWatcher(std::function<void(QWidget*)> answer);
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;
    ~ModalWatcher();

    [[nodiscard]] const QStringList& Seen() const { return seen_; }

  private:
    void Poll();

    std::function<void(QWidget*)> answer_;
    QTimer timer_;
    QElapsedTimer answeredAt_;
    QStringList seen_;
};

// The answers a user gives: the dialog's own Print button (which runs the dialog's checks),
// its Cancel, and closing a message box.
void PressPrint(QWidget* modal);
void PressCancel(QWidget* modal);

}  // namespace tallivo::print::test
