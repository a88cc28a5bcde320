#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QDateTime;
class QPrinter;

namespace tallivo::print {

inline constexpr char kTapeDocumentName[] = QT_TRANSLATE_NOOP("Print", "Tallivo tape");

// The folder in which the print dialog suggests a PDF file.  The dialog refuses a file in a
// folder that does not exist, so a missing folder is made while this object lives, and
// removed again at its end if it is still empty: a cancelled dialog, or a print on paper,
// leaves no new folder behind.
class SuggestedFolder {
  public:
    explicit SuggestedFolder(const QString& path);
    ~SuggestedFolder();
    SuggestedFolder(const SuggestedFolder&) = delete;
    SuggestedFolder& operator=(const SuggestedFolder&) = delete;

    [[nodiscard]] const QString& Path() const { return path_; }

  private:
    QString path_;
    QStringList made_;  // the folders made here, deepest first
};

// The user's documents folder.
QString DocumentsFolder();

// Names the document and suggests a PDF file in `folder`, named after `now`, so that the
// print dialog's "Print to File" writes there when left as it is.
void PrepareTapePrinter(QPrinter& printer, const QString& folder, const QDateTime& now);

// "<folder>/Tallivo tape 2026-12-15 1430.pdf", or with " (2)", " (3)"... when taken; another
// `extension` in place of "pdf" when given.
QString SuggestedTapeFile(const QString& folder, const QDateTime& now,
                          const QString& extension = QStringLiteral("pdf"));

}  // namespace tallivo::print
