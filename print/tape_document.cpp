#include "print/tape_document.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include "print/print_service.h"

namespace tallivo {
namespace {

QFont PrintFont() {
    QFont font(QStringLiteral("Times New Roman"));
    // Where Times New Roman is missing, fontconfig picks its metric twin; the hint keeps any
    // other replacement a serif face.
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(14);
    return font;
}

// Draws the document on `device`, on which `painter` is active.  Returns why it stopped early.
std::optional<QString> DrawTape(QPagedPaintDevice& device, QPainter& painter,
                                const QStringList& tapeLines) {
    painter.setFont(PrintFont());
    const QFontMetricsF metrics(painter.font(), &device);
    const qreal lineHeight = metrics.lineSpacing();
    const qreal pageHeight = device.height();

    const QStringList printed =
        QStringList{QString()} + tapeLines + QStringList{QString(), QString()};
    qreal top = 0;
    for (const QString& line : printed) {
        // Empty lines only move down: a page of nothing but empty lines would waste a sheet.
        if (!line.isEmpty()) {
            if (top > 0 && top + lineHeight > pageHeight) {
                if (!device.newPage()) {
                    return QStringLiteral("A new page could not be started.");
                }
                top = 0;
            }
            painter.drawText(QPointF(0, top + metrics.ascent()), line);
        }
        top += lineHeight;
    }
    return std::nullopt;
}

QString UnwritableFile(const QString& file, const QFileDevice& device) {
    if (device.error() == QFileDevice::ResourceError) {
        return QStringLiteral("The file %1 could not be written: the disk is full.").arg(file);
    }
    return QStringLiteral("The file %1 could not be written: %2.").arg(file, device.errorString());
}

// A file that takes each write whole, or fails with the system's reason.  The PDF writer
// ignores failed writes, and a write that stops part-way sets no error, so QFileDevice's
// buffer loses the reason (a full disk, a file size limit).  This file keeps a buffer of its
// own instead, and writes the rest of a write that stopped part-way once more, which then
// fails with the reason.  After a failure it takes nothing more.
class WholeWriteFile final : public QSaveFile {
  public:
    explicit WholeWriteFile(const QString& name) : QSaveFile(name) {}

    // Opened unbuffered: every write comes through writeData() below.
    bool Open() { return open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    // Writes out what is still held; false when that fails.
    bool WriteHeld() {
        for (qsizetype done = 0; done < held_.size();) {
            const qint64 written =
                QSaveFile::writeData(held_.constData() + done, held_.size() - done);
            if (written <= 0) {
                return false;
            }
            done += written;
        }
        held_.clear();
        return true;
    }

  protected:
    qint64 writeData(const char* data, qint64 length) override {
        if (error() != QFileDevice::NoError) {
            return -1;
        }
        held_.append(data, length);
        if (held_.size() >= kHeldBytes && !WriteHeld()) {
            return -1;
        }
        return length;
    }

  private:
    static constexpr qsizetype kHeldBytes = 64 * 1024;
    QByteArray held_;
};

// A PDF file is written beside its name and takes the name only once it is complete, so a
// failed or interrupted print leaves no partial file, and an older file of that name stays
// as it was.
std::optional<QString> PrintToPdfFile(const QPrinter& printer, const QStringList& tapeLines) {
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
    const auto stopped = DrawTape(writer, painter, tapeLines);
    const bool ended = painter.end();
    if (stopped) {
        return stopped;
    }
    // The reason is read before commit(), which closes the file and clears it.
    if (!ended || !file.WriteHeld() || file.error() != QFileDevice::NoError) {
        return UnwritableFile(name, file);
    }
    if (!file.commit()) {
        return UnwritableFile(name, file);
    }
    return std::nullopt;
}

std::optional<QString> PrintOnPrinter(QPrinter& printer, const QStringList& tapeLines) {
    const QString unusable =
        QStringLiteral("The printer %1 could not be used.").arg(printer.printerName());
    const PrintServiceAnswer answer;
    QPainter painter;
    if (!painter.begin(&printer)) {
        return unusable;
    }
    if (const auto stopped = DrawTape(printer, painter, tapeLines)) {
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

std::optional<QString> PrintTapeDocument(QPrinter& printer, const QStringList& tapeLines) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        return PrintToPdfFile(printer, tapeLines);
    }
    return PrintOnPrinter(printer, tapeLines);
}

}  // namespace tallivo
