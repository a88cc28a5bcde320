/*
 * Runs one print from set-up to failure report. The first overload prepares a printer and the real
 * dialogs; the second does the work with whatever steps it is given.
 */
#include "print/print_tape.h"

#include <QDateTime>
#include <QPrinter>
#include <QString>

#include "print/print_interaction.h"
#include "print/tape_document.h"
#include "print/tape_printer.h"

namespace tallivo::print {

void PrintTape(const tapefile::TapeSheet& sheet, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    const SuggestedFolder folder(DocumentsFolder());
    PrepareTapePrinter(printer, folder.Path(), QDateTime::currentDateTime());
    PrintTape(sheet, printer, {ConfirmWithPrintDialog(parent), ReportWithMessageBox(parent)});
}

void PrintTape(const tapefile::TapeSheet& sheet, QPrinter& printer, const PrintTapeSteps& steps) {
    // confirm works on this same printer, so the user's choices are in place when
    // PrintTapeDocument runs.
    if (!steps.confirm(printer)) {
        return;
    }
    if (const auto failure = PrintTapeDocument(printer, sheet)) {
        steps.reportFailure(*failure);
    }
}

}  // namespace tallivo::print
