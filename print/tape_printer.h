#pragma once

#include <QString>

class QDateTime;
class QPrinter;

namespace tallivo {

inline constexpr char kTapeDocumentName[] = "Tallivo tape";

// Names the document and suggests a PDF file in the user's documents folder, named after
// `now`, so that the print dialog's "Print to File" writes there when left as it is.
void PrepareTapePrinter(QPrinter& printer, const QDateTime& now);

// "<folder>/Tallivo tape 2026-12-15 1430.pdf", or with " (2)", " (3)"... when taken.
QString SuggestedTapeFile(const QString& folder, const QDateTime& now);

}  // namespace tallivo
