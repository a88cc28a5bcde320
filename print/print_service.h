#pragma once

#include <optional>

#include <QString>

namespace tallivo {

// Whether the print service refused the job just handed to `printerName`, and why.  Qt passes
// the finished document to CUPS and drops CUPS's answer; libcups keeps the answer to the last
// request made on this thread, so this asks straight after the document has ended.
std::optional<QString> PrintServiceRefusal(const QString& printerName);

}  // namespace tallivo
