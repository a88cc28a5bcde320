/*
 * Asks where to save the tape and returns the path with a format, or nothing on a cancel. The
 * table kFilters drives the filter list, the default extension and the way back from a chosen
 * filter to its format. Its first row is both the suggested filter and the fallback, so the order
 * of rows matters.
 */
#include "print/save_dialog.h"

#include <array>

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "print/tape_printer.h"
#include "print/unshown_dialog_guard.h"

namespace tallivo::print {
namespace {

using tapefile::FileFormat;

// label holds the source text; FilterText translates it at each call, in the language then in use.
struct FilterOf {
    FileFormat format;
    const char* label;
};

// In the order the dialog offers them; the first is the one suggested.
constexpr std::array<FilterOf, 4> kFilters{{
    {FileFormat::kTallivo, kTapeDocumentName},
    {FileFormat::kText, QT_TRANSLATE_NOOP("Print", "Text")},
    {FileFormat::kCsv, "CSV"},
    {FileFormat::kPdf, "PDF"},
}};

QString Extension(FileFormat format) {
    return QString::fromLatin1(tapefile::ExtensionOf(format));
}

// "Text (*.txt)"
QString FilterText(const FilterOf& filter) {
    return QStringLiteral("%1 (*.%2)")
        .arg(QCoreApplication::translate("Print", filter.label), Extension(filter.format));
}

// Compares whole filter texts, so the dialog's filters must come from FilterText in the same
// language; an unknown text gives the first row's format.
FileFormat FormatOfFilter(const QString& text) {
    for (const FilterOf& filter : kFilters) {
        if (text == FilterText(filter)) {
            return filter.format;
        }
    }
    return kFilters.front().format;
}

}  // namespace

std::function<std::optional<TapeFile>(const QString&)> ChooseWithSaveDialog(QWidget* parent) {
    return [parent](const QString& suggested) -> std::optional<TapeFile> {
        QFileDialog dialog(parent, QCoreApplication::translate("Print", "Save Tape As"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        QStringList filters;
        for (const FilterOf& filter : kFilters) {
            filters.append(FilterText(filter));
        }
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.constFirst());
        // The signal is connected only below, so the first filter's suffix is set here. Once the
        // text filter is chosen, a typed "march" becomes "march.txt".
        dialog.setDefaultSuffix(Extension(kFilters.front().format));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString& filter) {
                             dialog.setDefaultSuffix(Extension(FormatOfFilter(filter)));
                         });
        dialog.setDirectory(QFileInfo(suggested).absolutePath());
        dialog.selectFile(QFileInfo(suggested).fileName());

        const UnshownDialogGuard guard(kDialogShowLimit);
        // An accepted dialog without a file counts as a cancel, which also keeps constFirst()
        // below off an empty list.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        const QString path = dialog.selectedFiles().constFirst();
        return TapeFile{path, tapefile::FormatOfFile(path.toStdString(),
                                                     FormatOfFilter(dialog.selectedNameFilter()))};
    };
}

}  // namespace tallivo::print
