/*
 * Gathers written bytes in memory and passes them on to QSaveFile in larger blocks, keeping the
 * reason when one fails. Data runs from write() through writeData() into held_, which WriteHeld()
 * empties when it has grown to kHeldBytes and once more in Finish(), just before the commit.
 * Open() has to come first, and a file dropped without Finish() never takes its name.
 */
#include "print/whole_write_file.h"

#include <QCoreApplication>

namespace tallivo::print {

bool WholeWriteFile::WriteHeld() {
    for (qsizetype done = 0; done < held_.size();) {
        // The base class is named because a plain call would land in the override and append to
        // held_ again. If 40000 of 65536 bytes are taken, the next round offers the other 25536.
        const qint64 written = QSaveFile::writeData(held_.constData() + done, held_.size() - done);
        if (written <= 0) {
            return false;
        }
        done += written;
    }
    held_.clear();
    return true;
}

std::optional<QString> WholeWriteFile::Finish() {
    // The reason is read before commit(), which closes the file and clears it.
    if (!WriteHeld() || error() != QFileDevice::NoError || !commit()) {
        return UnwritableFile(fileName(), *this);
    }
    return std::nullopt;
}

qint64 WholeWriteFile::writeData(const char* data, qint64 length) {
    if (error() != QFileDevice::NoError) {
        return -1;
    }
    held_.append(data, length);
    if (held_.size() >= kHeldBytes && !WriteHeld()) {
        return -1;
    }
    return length;
}

QString UnwritableFile(const QString& file, const QFileDevice& device) {
    if (device.error() == QFileDevice::ResourceError) {
        return QCoreApplication::translate("Print",
                                           "The file %1 could not be written: the disk is full.")
            .arg(file);
    }
    return QCoreApplication::translate("Print", "The file %1 could not be written: %2.")
        .arg(file, device.errorString());
}

std::optional<QString> WriteWholeFile(const QString& name, const QByteArray& contents) {
    WholeWriteFile file(name);
    if (!file.Open()) {
        return UnwritableFile(name, file);
    }
    if (file.write(contents) != contents.size()) {
        return UnwritableFile(name, file);
    }
    return file.Finish();
}

}  // namespace tallivo::print
