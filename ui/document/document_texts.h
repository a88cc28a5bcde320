#pragma once

#include <QString>

#include "document/document_file.h"
#include "document/document_format.h"
#include "tape/tape_record.h"
#include "tapefile/amount_import.h"

// Why a tape file was not opened or saved, in the user's language.
namespace tallivo::ui {

[[nodiscard]] QString FileErrorText(const document::FileError& error);
// With the line at fault, where there is one.
[[nodiscard]] QString DocumentErrorText(const document::DocumentError& error);
[[nodiscard]] QString OpenRefusalText(const tape::OpenRefusal& refusal);
[[nodiscard]] QString ImportRefusalText(const tapefile::ImportRefusal& refusal);
// Whether every English text of the document layer is among those translated here.
[[nodiscard]] bool TranslatesEveryDocumentText();

}  // namespace tallivo::ui
