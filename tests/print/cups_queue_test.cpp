// Printing through a real CUPS queue whose PDF printer (cups-pdf) writes each job to a folder.
// tools/cups-pdf-server.sh starts such a server and prints the variables read here.  Without
// it the tests skip, unless TALLIVO_REQUIRE_CUPS=1 says that it must be there (as in CI).
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <cups/cups.h>

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include "print/print_interaction.h"
#include "print/print_service.h"
#include "print/print_tape.h"
#include "print/tape_printer.h"
#include "tests/print/pdf_reader.h"
#include "tests/print/print_fixture.h"

namespace tallivo::print::test {
namespace {

constexpr auto kJobTimeout = std::chrono::seconds(30);

class CupsQueueTest : public PrintTest {
  protected:
    void SetUp() override {
        queue_ = qEnvironmentVariable("TALLIVO_CUPS_QUEUE");
        refusingQueue_ = qEnvironmentVariable("TALLIVO_CUPS_REFUSING_QUEUE");
        pdfFolder_ = qEnvironmentVariable("TALLIVO_CUPS_PDF_DIR");
        const QString socket = qEnvironmentVariable("CUPS_SERVER");
        const bool ready = !queue_.isEmpty() && QFileInfo::exists(socket) &&
                           QPrinterInfo::availablePrinterNames().contains(queue_);
        if (ready) {
            return;
        }
        if (qEnvironmentVariable("TALLIVO_REQUIRE_CUPS") == u"1") {
            FAIL() << "the private CUPS server is not running (socket '" << socket.toStdString()
                   << "', queue '" << queue_.toStdString() << "')";
        }
        GTEST_SKIP() << "no private CUPS server: start one with tools/cups-pdf-server.sh";
    }

    // Waits for a PDF that was not in `before` to be complete in the queue's output folder.
    [[nodiscard]] QString WaitForNewPdf(const QStringList& before) const {
        const auto deadline = std::chrono::steady_clock::now() + kJobTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            for (const QString& name : PdfFiles(pdfFolder_)) {
                QString file = QDir(pdfFolder_).filePath(name);
                if (!before.contains(name) && IsComplete(file)) {
                    return file;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return {};
    }

    QString queue_;
    QString refusingQueue_;
    QString pdfFolder_;

  private:
    // A PDF ends with its end-of-file marker; until then ghostscript is still writing it.
    static bool IsComplete(const QString& file) {
        QFile pdf(file);
        return pdf.open(QIODevice::ReadOnly) && pdf.size() > 0 && pdf.seek(pdf.size() - 32) &&
               pdf.readAll().contains("%%EOF");
    }
};

TEST_F(CupsQueueTest, PrintsOnTheQueueChosenInTheDialog) {
    const std::vector<std::string> lines{" +   12.00", " +   3.00", " ---------------",
                                         " GT   15.00", ""};
    const tapefile::TapeSheet tape = SheetOf(lines);
    QString openedOn;
    QString suggested;
    const ModalWatcher watcher([&](QWidget* modal) {
        auto* printers = modal->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        openedOn = printers->currentText();
        if (const auto* file = modal->findChild<QLineEdit*>(QStringLiteral("filename"))) {
            suggested = file->text();
        }
        printers->setCurrentIndex(printers->findText(queue_));
        PressPrint(modal);
    });
    QWidget window;
    window.show();
    const QStringList before = PdfFiles(pdfFolder_);

    PrintTape(tape, &window);

    EXPECT_EQ(watcher.Seen(), QStringList{QStringLiteral("QPrintDialog")});
    // The server's default printer stays the dialog's first choice; the suggested file waits
    // behind "Print to File".
    EXPECT_EQ(openedOn, QPrinterInfo::defaultPrinterName());
    EXPECT_EQ(QFileInfo(suggested).absolutePath(), Documents());
    const QString pdf = WaitForNewPdf(before);
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF from the queue within " << kJobTimeout.count() << " s";
    EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(QStringLiteral("Tallivo_tape")))
        << pdf.toStdString();
    const auto pages = ReadPdfPages(pdf);
    EXPECT_EQ(AllLineTexts(pages), VisibleTexts(lines));
    // The empty first line: the first tape line sits one line below the top of the printable
    // area.  The queue's renderer embeds the font again with a smaller glyph box, which moves
    // the tops that poppler reports by a fraction of a line.
    ASSERT_EQ(pages.size(), 1U);
    ASSERT_GE(pages[0].lines.size(), 2U);
    const double pitch = pages[0].lines[1].Top() - pages[0].lines[0].Top();
    EXPECT_NEAR(pitch, 14 * 1.149, 0.1);
    const QPrinter queuePrinter(QPrinterInfo::printerInfo(queue_), QPrinter::HighResolution);
    const double printableTop = queuePrinter.pageLayout().paintRect(QPageLayout::Point).top();
    EXPECT_NEAR((pages[0].lines[0].Top() - printableTop) / pitch, 1.0, 0.3);
    // The documents folder was made only for the dialog's suggestion, and is gone again.
    EXPECT_FALSE(QFileInfo::exists(Documents())) << "printed to the suggested file instead?";
}

TEST_F(CupsQueueTest, RefusedJobIsReportedOnceEachTime) {
    const tapefile::TapeSheet tape = SheetOf({" +   12.00"});
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(refusingQueue_);
    ASSERT_EQ(printer.printerName(), refusingQueue_);
    QStringList failures;
    const PrintTapeSteps steps{[](QPrinter&) { return true; },
                               [&failures](const QString& reason) { failures.append(reason); }};

    PrintTape(tape, printer, steps);
    PrintTape(tape, printer, steps);

    ASSERT_EQ(failures.size(), 2);
    for (const QString& failure : failures) {
        EXPECT_TRUE(failure.contains(refusingQueue_)) << failure.toStdString();
        EXPECT_TRUE(failure.contains(QStringLiteral("not accepting"))) << failure.toStdString();
    }
}

// libcups keeps the answer to the last request of the thread until the next request.  Asking
// for an unknown printer leaves "The printer or class does not exist." behind, while Qt
// keeps the printer it had: that answer must not be read as the fate of a later job.
TEST_F(CupsQueueTest, EarlierFailedRequestIsNoRefusal) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue_);
    printer.setPrinterName(QStringLiteral("No_Such_Queue"));
    ASSERT_EQ(printer.printerName(), queue_);
    ASSERT_GE(cupsLastError(), IPP_STATUS_ERROR_BAD_REQUEST)
        << "the unknown printer left no failed request behind";

    // No request since: nothing was refused.
    EXPECT_EQ(PrintServiceAnswer().Refusal(queue_), std::nullopt);

    const std::vector<std::string> lines{" +   12.00"};
    const tapefile::TapeSheet tape = SheetOf(lines);
    QStringList failures;
    const QStringList before = PdfFiles(pdfFolder_);
    PrintTape(tape, printer,
              {[](QPrinter&) { return true; },
               [&failures](const QString& reason) { failures.append(reason); }});

    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    const QString pdf = WaitForNewPdf(before);
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF from the queue within " << kJobTimeout.count() << " s";
    EXPECT_EQ(AllLineTexts(ReadPdfPages(pdf)), VisibleTexts(lines));
}

}  // namespace
}  // namespace tallivo::print::test
