#include "print/tape_document.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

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

QString UnusableDestination(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        return QStringLiteral("The file %1 could not be written.").arg(printer.outputFileName());
    }
    return QStringLiteral("The printer %1 could not be used.").arg(printer.printerName());
}

}  // namespace

std::optional<QString> PrintTapeDocument(QPrinter& printer, const QStringList& tapeLines) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return UnusableDestination(printer);
    }
    painter.setFont(PrintFont());
    const QFontMetricsF metrics(painter.font(), &printer);
    const qreal lineHeight = metrics.lineSpacing();
    const qreal pageHeight = printer.height();

    const QStringList printed =
        QStringList{QString()} + tapeLines + QStringList{QString(), QString()};
    qreal top = 0;
    for (const QString& line : printed) {
        // Empty lines only move down: a page of nothing but empty lines would waste a sheet.
        if (!line.isEmpty()) {
            if (top > 0 && top + lineHeight > pageHeight) {
                if (!printer.newPage()) {
                    printer.abort();
                    painter.end();
                    return QStringLiteral("A new page could not be started.");
                }
                top = 0;
            }
            painter.drawText(QPointF(0, top + metrics.ascent()), line);
        }
        top += lineHeight;
    }
    if (!painter.end()) {
        return UnusableDestination(printer);
    }
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        return PrintServiceRefusal(printer.printerName());
    }
    return std::nullopt;
}

}  // namespace tallivo
