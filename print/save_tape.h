#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "tapefile/file_format.h"
#include "tapefile/tape_sheet.h"

class QDateTime;
class QWidget;

namespace tallivo::print {

// A file the user chose to save the tape in, and the form to write it in.
struct TapeFile {
    QString path;
    tapefile::FileFormat format = tapefile::FileFormat::kText;
};

// Where the save dialog opens: the folder of the last tape saved, kept by the caller.
struct SaveFolderMemory {
    // The folder last saved in, or "" when there is none.
    std::function<QString()> recall;
    std::function<void(const QString& folder)> keep;
};

// Writes the tape as a Tallivo tape at `path`, which the window then holds as its document;
// returns why it was not written.
using DocumentWriter = std::function<std::optional<QString>(const QString& path)>;

// Lets the user choose a file in the platform's save dialog, modal over `parent`, and writes
// the tape there: as a Tallivo tape through `writeDocument`, or the tape's `sheet` as an
// export.  The dialog opens in the folder last saved in, or else the documents folder (made for
// the dialog when missing, and removed again when it stays empty), and suggests
// "Tallivo tape <date> <time>.tallivo".  A cancel ends it silently; a failure shows one message.
void SaveTape(const tapefile::TapeSheet& sheet, QWidget* parent, const SaveFolderMemory& folders,
              const DocumentWriter& writeDocument);

// The two places where saving meets the user; tests put in their own.
struct SaveTapeSteps {
    // Lets the user choose the file, starting from `suggested`; nothing when the user cancels.
    std::function<std::optional<TapeFile>(const QString& suggested)> choose;
    // Tells the user that the tape was not saved, and why.
    std::function<void(const QString& reason)> reportFailure;
    // Writes a Tallivo tape.
    DocumentWriter writeDocument;
};

// Lets `steps.choose` pick a file, suggested in `folder` under the name of `now`, and writes
// `sheet` there.  Returns the file written, or nothing after a cancel or a failure (which goes
// to `steps.reportFailure`, once).
std::optional<TapeFile> SaveTape(const tapefile::TapeSheet& sheet, const QString& folder,
                                 const QDateTime& now, const SaveTapeSteps& steps);

// Writes `sheet` as the file `path` in `format`, or the tape through `writeDocument` for a
// Tallivo tape, whole or not at all: an older file of that name stays as it was unless the new
// one is complete.  Returns why it was not written.
std::optional<QString> WriteTapeFile(const TapeFile& file, const tapefile::TapeSheet& sheet,
                                     const DocumentWriter& writeDocument);

}  // namespace tallivo::print
