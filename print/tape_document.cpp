#include "print/tape_document.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "print/print_service.h"
#include "print/whole_write_file.h"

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
                    return QCoreApplication::translate("Print", "A new page could not be started.");
                }
                top = 0;
            }
            painter.drawText(QPointF(0, top + metrics.ascent()), line);
        }
        top += lineHeight;
    }
    return std::nullopt;
}

// A PDF file takes its name only once it is complete (WholeWriteFile).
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
    if (!ended) {
        return UnwritableFile(name, file);
    }
    return file.Finish();
}

std::optional<QString> PrintOnPrinter(QPrinter& printer, const QStringList& tapeLines) {
    const QString unusable =
        QCoreApplication::translate("Print", "The printer %1 could not be used.")
            .arg(printer.printerName());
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
