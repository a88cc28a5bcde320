#include "print/print_tape.h"

#include <QDateTime>
#include <QPrinter>
#include <QString>

#include "print/print_interaction.h"
#include "print/tape_document.h"
#include "print/tape_lines.h"
#include "print/tape_printer.h"

namespace tallivo {

void PrintTape(Panel& tape, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    const SuggestedFolder folder(DocumentsFolder());
    PrepareTapePrinter(printer, folder.path(), QDateTime::currentDateTime());
    PrintTape(tape, printer, {ConfirmWithPrintDialog(parent), ReportWithMessageBox(parent)});
}

void PrintTape(Panel& tape, QPrinter& printer, const PrintTapeSteps& steps) {
    const QStringList lines = CollectTapeLines(tape);
    if (!steps.confirm(printer)) {
        return;
    }
    if (const auto failure = PrintTapeDocument(printer, lines)) {
        steps.reportFailure(*failure);
    }
}

}  // namespace tallivo
