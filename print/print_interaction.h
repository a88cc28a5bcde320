#pragma once

#include <functional>

class QPrinter;
class QString;
class QWidget;

namespace tallivo::print {

// Shows the platform's print dialog for `printer`, modal over `parent`; true when confirmed.
// A dialog that does not reach the screen within kDialogShowLimit counts as cancelled.
std::function<bool(QPrinter&)> ConfirmWithPrintDialog(QWidget* parent);

// Shows one short message box over `parent` saying the tape was not printed, and why; one
// that does not reach the screen within kDialogShowLimit is closed.
std::function<void(const QString&)> ReportWithMessageBox(QWidget* parent);

// The same, saying the tape was not saved.
std::function<void(const QString&)> ReportSaveFailure(QWidget* parent);

}  // namespace tallivo::print
