#pragma once

#include <string_view>

namespace tallivo::tapefile {

// The forms in which the tape can be saved: a Tallivo tape (the document the window opens
// again), or an export of its lines.
enum class FileFormat { kTallivo, kText, kCsv, kPdf };

// The extension that names a file of `format`, without the dot: "tallivo", "txt", "csv" or
// "pdf".
[[nodiscard]] std::string_view ExtensionOf(FileFormat format);

// The format of the file named `path` when the user chose `filter` in the save dialog.  An
// extension the program writes (".txt", ".csv", ".pdf", in any case) decides, as a name
// typed in full says what the user wants; any other name is written as the filter says.
[[nodiscard]] FileFormat FormatOfFile(std::string_view path, FileFormat filter);

}  // namespace tallivo::tapefile
