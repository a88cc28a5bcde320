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
    // The dialog still opens on the default printer when there is one; the file is what its
    // "Print to File" offers.
    printer.setOutputFileName(SuggestedTapeFile(folder, now));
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
