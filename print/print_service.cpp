#include "print/print_service.h"

#include <cups/cups.h>

namespace tallivo {

std::optional<QString> PrintServiceRefusal(const QString& printerName) {
    // Qt's CUPS engine drops the result of handing the job over; libcups still has it.
    // IPP status codes below the first error code are successes and redirections.
    if (cupsLastError() < IPP_STATUS_ERROR_BAD_REQUEST) {
        return std::nullopt;
    }
    return QStringLiteral("The printer %1 refused the job: %2")
        .arg(printerName, QString::fromUtf8(cupsLastErrorString()));
}

}  // namespace tallivo
