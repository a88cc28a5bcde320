/*
 * Maps file formats to extensions and back. FormatOfFile compares the end of a file's name with
 * what ExtensionOf gives for the formats in kFormats, so a format left out of that list would not
 * be recognised by name and the filter would decide.
 */
#include "tapefile/file_format.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tallivo::tapefile {
namespace {

constexpr std::array kFormats{FileFormat::kTallivo, FileFormat::kText, FileFormat::kCsv,
                              FileFormat::kPdf};

bool SameLetters(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // tolower is undefined for most negative values, which a plain char can hold for bytes
        // above 0x7f.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::string_view ExtensionOf(FileFormat format) {
    switch (format) {
        case FileFormat::kCsv:
            return "csv";
        case FileFormat::kPdf:
            return "pdf";
        case FileFormat::kTallivo:
            return "tallivo";
        case FileFormat::kText:
            break;
    }
    return "txt";
}

FileFormat FormatOfFile(std::string_view path, FileFormat filter) {
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name. The cut keeps the dot
    // in "a.b/tape" from starting an extension.
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    // A leading dot starts a hidden file's name, not an extension.
    if (dot == std::string_view::npos || dot == 0) {
        return filter;
    }
    const std::string_view extension = name.substr(dot + 1);
    for (const FileFormat format : kFormats) {
        if (SameLetters(extension, ExtensionOf(format))) {
            return format;
        }
    }
    return filter;
}

}  // namespace tallivo::tapefile
