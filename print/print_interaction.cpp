/*
 * Wraps Qt's print dialog and warning box in callbacks that a print or save run can call later.
 * Either callback blocks until its dialog closes, with an UnshownDialogGuard alive meanwhile. They
 * keep parent as a bare pointer, so that widget must outlive them.
 */
#include "print/print_interaction.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QString>

#include "print/unshown_dialog_guard.h"

namespace tallivo::print {

std::function<bool(QPrinter&)> ConfirmWithPrintDialog(QWidget* parent) {
    return [parent](QPrinter& printer) {
        QPrintDialog dialog(&printer, parent);
        // Also covers the dialogs opened from this one, such as the printer's properties.
        const UnshownDialogGuard guard(kDialogShowLimit);
        // exec() blocks, so the guard has to exist before it; declared after dialog, it is also
        // destroyed first.
        return dialog.exec() == QDialog::Accepted;
    };
}

namespace {

std::function<void(const QString&)> ReportInMessageBox(QWidget* parent, const QString& headline) {
    // headline is captured by copy, as the callers pass a temporary.
    return [parent, headline](const QString& reason) {
        const UnshownDialogGuard guard(kDialogShowLimit);
        QMessageBox::warning(parent, QStringLiteral("Tallivo"), headline + u' ' + reason);
    };
}

}  // namespace

std::function<void(const QString&)> ReportWithMessageBox(QWidget* parent) {
    return ReportInMessageBox(parent,
                              QCoreApplication::translate("Print", "The tape was not printed."));
}

std::function<void(const QString&)> ReportSaveFailure(QWidget* parent) {
    return ReportInMessageBox(parent,
                              QCoreApplication::translate("Print", "The tape was not saved."));
}

}  // namespace tallivo::print
