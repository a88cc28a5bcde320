/*
 * Sends a tape sheet to a PDF file or to a printer, whichever the QPrinter's output format asks
 * for. Both ways draw through DrawTapePages and return the reason for a failure, or nothing on
 * success. For a PDF the QPrinter is only read for its settings, and the painting goes to a
 * QPdfWriter on top of a WholeWriteFile.
 */
#include "print/tape_document.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "print/print_service.h"
#include "print/tape_pages.h"
#include "print/whole_write_file.h"

namespace tallivo::print {
namespace {

// A PDF file takes its name only once it is complete (WholeWriteFile).
std::optional<QString> PrintToPdfFile(const QPrinter& printer, const tapefile::TapeSheet& sheet) {
    const QString name = printer.outputFileName();
    WholeWriteFile file(name);
    if (!file.Open()) {
        return UnwritableFile(name, file);
    }
    QPdfWriter writer(&file);
    writer.setPageLayout(printer.pageLayout());
    writer.setResolution(printer.resolution());
    writer.setPdfVersion(printer.pdfVersion());
    writer.setTitle(printer.docName());
    writer.setCreator(printer.creator());

    QPainter painter;
    if (!painter.begin(&writer)) {
        return UnwritableFile(name, file);
    }
    auto stopped = DrawTapePages(writer, painter, sheet);
    // Ended before either result is looked at, since the writer puts out the end of the document
    // here and Finish() must not commit without it.
    const bool ended = painter.end();
    if (stopped) {
        // Returning without Finish() leaves the file uncommitted, so its destructor discards what
        // was written.
        return stopped;
    }
    if (!ended) {
        return UnwritableFile(name, file);
    }
    return file.Finish();
}

std::optional<QString> PrintOnPrinter(QPrinter& printer, const tapefile::TapeSheet& sheet) {
    const QString unusable =
        QCoreApplication::translate("Print", "The printer %1 could not be used.")
            .arg(printer.printerName());
    const PrintServiceAnswer answer;
    QPainter painter;
    if (!painter.begin(&printer)) {
        return unusable;
    }
    if (auto stopped = DrawTapePages(printer, painter, sheet)) {
        // Aborted while the painter is still active, as end() would otherwise complete the job
        // with the pages drawn so far.
        printer.abort();
        painter.end();
        return stopped;
    }
    if (!painter.end()) {
        return unusable;
    }
    return answer.Refusal(printer.printerName());
}

}  // namespace

std::optional<QString> PrintTapeDocument(QPrinter& printer, const tapefile::TapeSheet& sheet) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        return PrintToPdfFile(printer, sheet);
    }
    return PrintOnPrinter(printer, sheet);
}

}  // namespace tallivo::print
