#include "print/print_service.h"

#include <dlfcn.h>

#include <QCoreApplication>

#include <cups/cups.h>

namespace tallivo::print {
namespace {

// libcups's own setter of the thread's last answer.  It is exported for CUPS's filters and
// tools, though no public header declares it.
using SetLastError = void (*)(ipp_status_t status, const char* message, int localize);

struct LoadedCups {
    decltype(&cupsLastError) lastError = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
    SetLastError setLastError = nullptr;
};

// The libcups already in the process, if any: looked up at the time of asking, as Qt loads
// its print support (and libcups with it) only when the first printer is made.
LoadedCups FindLoadedCups() {
    LoadedCups cups;
    void* library = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) {
        return cups;
    }
    cups.lastError = reinterpret_cast<decltype(&cupsLastError)>(dlsym(library, "cupsLastError"));
    cups.lastErrorString =
        reinterpret_cast<decltype(&cupsLastErrorString)>(dlsym(library, "cupsLastErrorString"));
    cups.setLastError = reinterpret_cast<SetLastError>(dlsym(library, "_cupsSetError"));
    // The process keeps libcups loaded either way; this only gives back the extra reference.
    dlclose(library);
    return cups;
}

}  // namespace

PrintServiceAnswer::PrintServiceAnswer() {
    const LoadedCups cups = FindLoadedCups();
    if (cups.setLastError != nullptr && cups.lastError != nullptr &&
        cups.lastErrorString != nullptr) {
        cups.setLastError(IPP_STATUS_OK, nullptr, 0);
        cleared_ = true;
    }
}

std::optional<QString> PrintServiceAnswer::Refusal(const QString& printerName) const {
    if (!cleared_) {
        return std::nullopt;
    }
    const LoadedCups cups = FindLoadedCups();
    // IPP status codes below the first error code are successes and redirections.
    if (cups.lastError == nullptr || cups.lastError() < IPP_STATUS_ERROR_BAD_REQUEST) {
        return std::nullopt;
    }
    const char* message = cups.lastErrorString != nullptr ? cups.lastErrorString() : nullptr;
    return QCoreApplication::translate("Print", "The printer %1 refused the job: %2")
        .arg(printerName, QString::fromUtf8(message != nullptr ? message : ""));
}

}  // namespace tallivo::print
