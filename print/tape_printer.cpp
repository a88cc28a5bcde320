#include "print/tape_printer.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QStandardPaths>

namespace tallivo {

void PrepareTapePrinter(QPrinter& printer, const QDateTime& now) {
    printer.setDocName(QString::fromLatin1(kTapeDocumentName));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The dialog refuses a file in a folder that does not exist yet.
    QDir().mkpath(folder);
    // A ".pdf" name switches the printer to PDF output; switching back to the default printer
    // keeps the name as the dialog's suggestion for "Print to File".
    const QString defaultPrinter = printer.printerName();
    printer.setOutputFileName(SuggestedTapeFile(folder, now));
    if (!defaultPrinter.isEmpty()) {
        printer.setPrinterName(defaultPrinter);
    }
}

QString SuggestedTapeFile(const QString& folder, const QDateTime& now) {
    const QString stem = QDir(folder).filePath(QString::fromLatin1(kTapeDocumentName) + u' ' +
                                               now.toString(QStringLiteral("yyyy-MM-dd HHmm")));
    QString file = stem + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(file); ++n) {
        file = stem + QStringLiteral(" (%1).pdf").arg(n);
    }
    return file;
}

}  // namespace tallivo
