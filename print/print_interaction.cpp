#include "print/print_interaction.h"

#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QString>

#include "print/unshown_dialog_guard.h"

namespace tallivo {

std::function<bool(QPrinter&)> ConfirmWithPrintDialog(QWidget* parent) {
    return [parent](QPrinter& printer) {
        QPrintDialog dialog(&printer, parent);
        // Also covers the dialogs opened from this one, such as the printer's properties.
        const UnshownDialogGuard guard(kDialogShowLimit);
        return dialog.exec() == QDialog::Accepted;
    };
}

std::function<void(const QString&)> ReportWithMessageBox(QWidget* parent) {
    return [parent](const QString& reason) {
        const UnshownDialogGuard guard(kDialogShowLimit);
        QMessageBox::warning(parent, QStringLiteral("Tallivo"),
                             QStringLiteral("The tape was not printed. %1").arg(reason));
    };
}

}  // namespace tallivo
