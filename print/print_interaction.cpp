#include "print/print_interaction.h"

#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QString>

namespace tallivo {

std::function<bool(QPrinter&)> ConfirmWithPrintDialog(QWidget* parent) {
    return [parent](QPrinter& printer) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
}

std::function<void(const QString&)> ReportWithMessageBox(QWidget* parent) {
    return [parent](const QString& reason) {
        QMessageBox::warning(parent, QStringLiteral("Tallivo"),
                             QStringLiteral("The tape was not printed. %1").arg(reason));
    };
}

}  // namespace tallivo
