/*
 * Saves a tape to a file the user picks. The overload with a parent widget fills in the folder,
 * the clock, the dialog and the failure report for the other one, which suggests a name, asks for
 * the file and hands the choice to WriteTapeFile. That writes the chosen form and returns a reason
 * on failure, so an empty optional there means success, while an empty one from SaveTape means
 * nothing was saved.
 */
#include "print/save_tape.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPrinter>

#include "print/print_interaction.h"
#include "print/save_dialog.h"
#include "print/tape_document.h"
#include "print/tape_printer.h"
#include "print/whole_write_file.h"
#include "tapefile/tape_text.h"

namespace tallivo::print {
namespace {

// The printed document, written as a PDF file without a print dialog.
std::optional<QString> WriteTapePdf(const QString& path, const tapefile::TapeSheet& sheet) {
    // The printer only carries settings here: PrintTapeDocument sees the PDF format and writes the
    // output file itself, through a QPdfWriter.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setDocName(QCoreApplication::translate("Print", kTapeDocumentName));
    printer.setOutputFileName(path);
    return PrintTapeDocument(printer, sheet);
}

}  // namespace

void SaveTape(const tapefile::TapeSheet& sheet, QWidget* parent, const SaveFolderMemory& folders,
              const DocumentWriter& writeDocument) {
    const QString remembered = folders.recall();
    // A remembered folder that has gone since is not made again.
    const SuggestedFolder folder(
        !remembered.isEmpty() && QFileInfo(remembered).isDir() ? remembered : DocumentsFolder());
    // `folder` must live until this call returns, because its destructor removes the folders it
    // made that are still empty.
    const auto saved =
        SaveTape(sheet, folder.Path(), QDateTime::currentDateTime(),
                 {ChooseWithSaveDialog(parent), ReportSaveFailure(parent), writeDocument});
    if (saved) {
        // Not reached after a cancel or a failed write, so the remembered folder then stays as it
        // was.
        folders.keep(QFileInfo(saved->path).absolutePath());
    }
}

std::optional<TapeFile> SaveTape(const tapefile::TapeSheet& sheet, const QString& folder,
                                 const QDateTime& now, const SaveTapeSteps& steps) {
    const QString suggested = SuggestedTapeFile(
        folder, now, QString::fromLatin1(tapefile::ExtensionOf(tapefile::FileFormat::kTallivo)));
    std::optional<TapeFile> chosen = steps.choose(suggested);
    if (!chosen) {
        return std::nullopt;
    }
    if (const auto failure = WriteTapeFile(*chosen, sheet, steps.writeDocument)) {
        steps.reportFailure(*failure);
        return std::nullopt;
    }
    return chosen;
}

std::optional<QString> WriteTapeFile(const TapeFile& file, const tapefile::TapeSheet& sheet,
                                     const DocumentWriter& writeDocument) {
    switch (file.format) {
        case tapefile::FileFormat::kTallivo:
            return writeDocument(file.path);
        case tapefile::FileFormat::kCsv:
            return WriteWholeFile(file.path, QByteArray::fromStdString(tapefile::TapeCsv(sheet)));
        case tapefile::FileFormat::kPdf:
            return WriteTapePdf(file.path, sheet);
        case tapefile::FileFormat::kText:
            // Leads to the return below the switch, which also takes a value that matches no case.
            break;
    }
    return WriteWholeFile(file.path, QByteArray::fromStdString(tapefile::TapeText(sheet)));
}

}  // namespace tallivo::print
