#pragma once

#include <optional>

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace tallivo::print {

// A file that takes each write whole, or fails with the system's reason.  The PDF writer
// ignores failed writes, and a write that stops part-way sets no error, so QFileDevice's
// buffer loses the reason (a full disk, a file size limit).  This file keeps a buffer of its
// own instead, and writes the rest of a write that stopped part-way once more, which then
// fails with the reason.  After a failure it takes nothing more.
//
// It is written beside its name and takes the name only at commit(), once complete, so a
// failed or interrupted write leaves no partial file, and an older file of that name stays
// as it was.
class WholeWriteFile final : public QSaveFile {
  public:
    explicit WholeWriteFile(const QString& name) : QSaveFile(name) {}

    // Opened unbuffered: every write comes through writeData() below.
    bool Open() { return open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    // Writes out what is still held and gives the file its name.  Returns why that failed.
    std::optional<QString> Finish();

  protected:
    qint64 writeData(const char* data, qint64 length) override;

  private:
    bool WriteHeld();

    static constexpr qsizetype kHeldBytes = 64 * 1024;
    QByteArray held_;
};

// Why `file` could not be written, from the error `device` holds: "The file ... could not be
// written: the disk is full." and the like.
QString UnwritableFile(const QString& file, const QFileDevice& device);

// Writes `contents` as the file `name`, whole or not at all.  Returns why it was not written.
std::optional<QString> WriteWholeFile(const QString& name, const QByteArray& contents);

}  // namespace tallivo::print
