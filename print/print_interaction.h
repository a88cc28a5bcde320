#pragma once

#include <functional>

class QPrinter;
class QString;
class QWidget;

namespace tallivo {

// Shows the platform's print dialog for `printer`, modal over `parent`; true when confirmed.
std::function<bool(QPrinter&)> ConfirmWithPrintDialog(QWidget* parent);

// Shows one short message box over `parent` saying the tape was not printed, and why.
std::function<void(const QString&)> ReportWithMessageBox(QWidget* parent);

}  // namespace tallivo
