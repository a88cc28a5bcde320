#include "print/print_service.h"

// libcups is already loaded by Qt's print support; only these two calls are needed, so they
// are declared here rather than pulling in the CUPS development headers.
extern "C" {
int cupsLastError();
const char* cupsLastErrorString();
}

namespace tallivo {
namespace {

// IPP status codes from 0x0400 up are errors; below are successes and redirections.
constexpr int kFirstIppError = 0x0400;

}  // namespace

std::optional<QString> PrintServiceRefusal(const QString& printerName) {
    if (cupsLastError() < kFirstIppError) {
        return std::nullopt;
    }
    return QStringLiteral("The printer %1 refused the job: %2")
        .arg(printerName, QString::fromUtf8(cupsLastErrorString()));
}

}  // namespace tallivo
