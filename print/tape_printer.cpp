#include "print/tape_printer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QStandardPaths>

namespace tallivo::print {

SuggestedFolder::SuggestedFolder(const QString& path) : path_(QDir::cleanPath(path)) {
    QStringList missing;
    for (QString folder = path_; !QFileInfo::exists(folder); folder = QFileInfo(folder).path()) {
        missing.append(folder);
        if (QFileInfo(folder).path() == folder) {
            break;
        }
    }
    // Made from the outside in; each one made is noted so that only those are removed.
    for (auto folder = missing.crbegin(); folder != missing.crend(); ++folder) {
        if (!QDir().mkdir(*folder)) {
            break;
        }
        made_.prepend(*folder);
    }
}

SuggestedFolder::~SuggestedFolder() {
    // rmdir removes only an empty folder: one that now holds a file stays, with its parents.
    for (const QString& folder : made_) {
        if (!QDir().rmdir(folder)) {
            break;
        }
    }
}

QString DocumentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void PrepareTapePrinter(QPrinter& printer, const QString& folder, const QDateTime& now) {
    printer.setDocName(QCoreApplication::translate("Print", kTapeDocumentName));
    // The dialog still opens on the default printer when there is one; the file is what its
    // "Print to File" offers.
    printer.setOutputFileName(SuggestedTapeFile(folder, now));
}

QString SuggestedTapeFile(const QString& folder, const QDateTime& now, const QString& extension) {
    const QString stem =
        QDir(folder).filePath(QCoreApplication::translate("Print", kTapeDocumentName) + u' ' +
                              now.toString(QStringLiteral("yyyy-MM-dd HHmm")));
    QString file = stem + u'.' + extension;
    for (int n = 2; QFileInfo::exists(file); ++n) {
        file = stem + QStringLiteral(" (%1).%2").arg(QString::number(n), extension);
    }
    return file;
}

}  // namespace tallivo::print
