#pragma once

#include <vector>

#include <QString>

namespace tallivo::print::test {

struct PdfWord {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    QString text;
};

// The words that share one baseline, left to right.
struct PdfLine {
    std::vector<PdfWord> words;

    [[nodiscard]] double Top() const { return words.front().top; }
    [[nodiscard]] double Left() const { return words.front().left; }
    // The words joined by single spaces: the PDF keeps positions, not runs of spaces.
    [[nodiscard]] QString Text() const;
};

struct PdfPage {
    double width = 0;
    double height = 0;
    std::vector<PdfLine> lines;  // top to bottom
};

// Reads a PDF back with poppler's pdftotext -bbox, which keeps each word's box in points from
// the top left of its page.  Fails the calling test on a file poppler cannot read.
std::vector<PdfPage> ReadPdfPages(const QString& file);

// The names of the fonts the PDF embeds, as pdffonts lists them.
QStringList ReadPdfFonts(const QString& file);

// The visible lines of all pages, in reading order.
QStringList AllLineTexts(const std::vector<PdfPage>& pages);

}  // namespace tallivo::print::test
