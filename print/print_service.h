#pragma once

#include <optional>

#include <QString>

namespace tallivo::print {

// Whether the print service refused a job handed over while this object lived, and why.
//
// Qt passes a finished document to CUPS and drops CUPS's answer; libcups keeps the answer to
// the last request made on this thread.  The answer is read from the libcups that Qt's print
// support has loaded: the program does not link libcups, which would load it and its
// libraries at every start.  Creating the object clears any answer left by an earlier
// request, so that only a request made after it can read as a refusal.  Where that answer
// cannot be cleared, or no libcups is loaded, no refusal is reported.
class PrintServiceAnswer {
  public:
    PrintServiceAnswer();

    // Why `printerName` refused the job, or nothing when it took it.
    [[nodiscard]] std::optional<QString> Refusal(const QString& printerName) const;

  private:
    bool cleared_ = false;
};

}  // namespace tallivo::print
